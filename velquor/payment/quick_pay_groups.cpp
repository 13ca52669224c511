/*
 * Gathers undeclared items in two ways: into cards for display and into groups that are each
 * submitted as one declaration. Both read an item's values through the same key record and add up
 * period, amount and units with the same widening step. Cards ignore the period when matching,
 * while groups require it to be equal, so one card can lead to several declarations. The
 * declaration data is then built from a finished group.
 */
#include "velquor/payment/quick_pay_groups.h"

#include "common/common_utils.h"
#include "host/rcsb_mx_items.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "velquor/core/row_names.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

struct ItemKeys {
  std::string swjgDm, sjly, ssqq, ssqz, dwbh, xzlxDm;
  double zje = 0;
};

// Fills the record by position, so the order here must follow the fields of ItemKeys; two swapped
// strings would still compile.
ItemKeys KeysOf(host::IRcsbMx& item) {
  return {ItemText(item, &host::IRcsbMx::GetSwjgDm), ItemText(item, &host::IRcsbMx::GetSjly),
          ItemText(item, &host::IRcsbMx::GetSsqq),   ItemText(item, &host::IRcsbMx::GetSsqz),
          ItemText(item, &host::IRcsbMx::GetDwbh),   ItemText(item, &host::IRcsbMx::GetXzlxDm),
          item.GetZje()};
}

// Compares periods as text, which gives the order in time as long as they share one fixed-width
// form such as yyyy-mm.
bool Before(const std::string& a, const std::string& b) { return rtl::CompareText(a, b) < 0; }

// Widens the period and adds the item's amount and unit.
void WidenCard(nlohmann::json& target, const ItemKeys& keys, const char* zjeKey) {
  if (Before(keys.ssqq, rtl::JsonMemberText(target, "ssqq"))) target["ssqq"] = keys.ssqq;
  if (Before(rtl::JsonMemberText(target, "ssqz"), keys.ssqz)) target["ssqz"] = keys.ssqz;
  target[zjeKey] = target.value(zjeKey, 0.0) + keys.zje;
  target["dwbh"] = AddUnit(rtl::JsonMemberText(target, "dwbh"), keys.dwbh);
}

}  // namespace

// Compares whole entries between commas, so DW001 is still added to a list that holds only DW0010.
// With A1,B2 and B2, the second entry starts at 3, matches, and the list comes back unchanged.
std::string AddUnit(const std::string& units, const std::string& unit) {
  if (units.empty()) return unit;
  size_t start = 0;
  while (true) {
    const size_t comma = units.find(',', start);
    if (units.substr(start, comma == std::string::npos ? std::string::npos : comma - start) == unit) return units;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return units + "," + unit;
}

nlohmann::json BuildYclxxCards(host::IRcsbMxItems& items, const std::string& gsbxKinds,
                               const std::function<std::string()>& newId) {
  nlohmann::json cards = nlohmann::json::array();
  for (int32_t i = 0; i < items.GetCount(); ++i) {
    const ItemKeys keys = KeysOf(*items.GetItem(i));
    // The empty check is needed because find reports an empty string at position 0 of any text.
    const bool gsbx = !keys.xzlxDm.empty() && gsbxKinds.find(keys.xzlxDm) != std::string::npos;
    nlohmann::json* card = nullptr;
    for (auto& existing : cards) {
      if (rtl::SameText(rtl::JsonMemberText(existing, "swjgDm"), keys.swjgDm) &&
          rtl::SameText(rtl::JsonMemberText(existing, "sjly"), keys.sjly) && existing.value("isGsbx", false) == gsbx) {
        card = &existing;
        break;
      }
    }
    if (card == nullptr) {
      // Amount and units start empty because WidenCard adds the first item too; filling them here
      // would count it twice.
      cards.push_back({{"swjgDm", keys.swjgDm}, {"sjly", keys.sjly}, {"ssqq", keys.ssqq}, {"ssqz", keys.ssqz},
                       {"dwbh", ""}, {"zje", 0.0}, {"id", newId()}, {"isGsbx", gsbx},
                       {"hdList", nlohmann::json::array()}});
      // Taken after the insertion, which may move the array's elements. For the same reason the
      // pointer is looked up anew for each item.
      card = &cards.back();
    }
    WidenCard(*card, keys, "zje");
    (*card)["hdList"].push_back(i);
  }
  // Sorted last, since any item may still move a card's start. hdList is unaffected, as it holds
  // positions in items.
  common::TCommonUtils::SortJsonArray(cards, {"ssqq"}, true);
  return cards;
}

ChosenGroups GroupChosenItems(host::IRcsbMxItems& items) {
  ChosenGroups chosen;
  std::vector<ItemKeys> firsts;
  for (int32_t i = 0; i < items.GetCount(); ++i) {
    rtl::ComPtr<host::IRcsbMx> item = items.GetItem(i);
    if (!item->GetSelected()) continue;
    const ItemKeys keys = KeysOf(*item);
    chosen.total += keys.zje;
    size_t n = 0;
    // Stops at the first match or at firsts.size(), which means a new group. firsts and groups
    // grow together, so n is valid for both.
    while (n < firsts.size() &&
           !(rtl::SameText(firsts[n].swjgDm, keys.swjgDm) && rtl::SameText(firsts[n].sjly, keys.sjly) &&
             rtl::SameText(firsts[n].ssqq, keys.ssqq) && rtl::SameText(firsts[n].ssqz, keys.ssqz))) {
      ++n;
    }
    if (n == firsts.size()) {
      firsts.push_back(keys);
      chosen.groups.push_back(rtl::MakeCom<host::RcsbMxItems>());
    }
    chosen.groups[n]->Add(item.Get());
  }
  return chosen;
}

nlohmann::json DeclarationOf(host::IRcsbMxItems& group) {
  // The limits are reversed on purpose: any real month lies below 9999-99 and above 0000-00, so
  // the first item sets both ends.
  nlohmann::json declaration = {{"zje", 0.0}, {"ssqq", "9999-99"}, {"ssqz", "0000-00"},
                                {"yclxxCount", group.GetCount()}, {"dwbh", ""}};
  for (int32_t i = 0; i < group.GetCount(); ++i) {
    const ItemKeys keys = KeysOf(*group.GetItem(i));
    if (i == 0) {
      // Source and office can be taken from the first item, because GroupChosenItems puts only
      // items that agree in them into one group.
      declaration["sbms"] = keys.sjly == "01" || keys.sjly == "03" ? 0 : 1;
      declaration["swjgdm"] = keys.swjgDm;
      declaration["sjly"] = keys.sjly;
    }
    WidenCard(declaration, keys, "zje");
  }
  return declaration;
}

}  // namespace velquor
