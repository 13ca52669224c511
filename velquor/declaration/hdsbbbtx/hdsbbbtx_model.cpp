/*
 * Holds the state behind a declaration list and decides what may be declared together. A fill
 * needs StartFill first, then ShowsOffsets for each row before AddToTotals, because the automatic
 * offsets share one map of remaining balances and the totals depend on the flag that ShowsOffsets
 * returns. SelectForDeclaration then turns the ticked items into one group per tax office. The
 * refusal methods test each of those groups by itself and answer with a message, or with an empty
 * text when the rule holds.
 */
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_model.h"

#include <algorithm>
#include <set>

#include "host/rcsb_mx_items.h"
#include "velquor/core/row_names.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_rows.h"
#include "velquor/declaration/offset_amount.h"

namespace velquor {

namespace {

constexpr char kOneSourceText[] = "单次只能申报一个数据来源的社保费，请核对后重新提交。";
constexpr char kOnePeriodText[] = "单笔只能申报同一属期的社保费，请核对后重新提交。";
constexpr char kOneNoticeText[] = "单笔只能申报一个征集通知流水号的社保费，请核对后重新提交。";
constexpr char kCrossingPeriodsText[] =
    "本次提交的社保费存在跨属期，单次只能提交一个费款所属期的社保费，请核对后重新提交。";
constexpr char kOneAgencyText[] =
    "根据人社和医保部门相关规定，不同社保经办机构的社保费应缴信息需要分开申报，请选择社保经办机构查询条件，分开提交申报。";
constexpr char kOldPeriodText[] = "不可申报费款所属期起≤2021年12月的未申报数据，请核对后再提交！";

std::string Sjly(host::IRcsbMx& item) { return ItemText(item, &host::IRcsbMx::GetSjly); }
// Both ends count: "2024-01|2024-01" and "2024-01|2024-03" are different periods although they
// start alike.
std::string ItemPeriodKey(host::IRcsbMx& item) {
  return ItemText(item, &host::IRcsbMx::GetSsqq) + "|" + ItemText(item, &host::IRcsbMx::GetSsqz);
}
std::string Notice(host::IRcsbMx& item) { return ItemText(item, &host::IRcsbMx::GetZjtzlsh); }
std::string Agency(host::IRcsbMx& item) { return ItemText(item, &host::IRcsbMx::GetSbjbjgDm); }

// Whether every item of the group (of the data source, when one is given) has the first such item's value.
bool AllAlike(host::IRcsbMxItems& group, std::string (*value)(host::IRcsbMx&), const char* sjly = nullptr) {
  // A flag of its own marks the first match, because an empty value is a valid first value that
  // later items must still equal.
  bool seen = false;
  std::string first;
  for (int32_t i = 0; i < group.GetCount(); ++i) {
    rtl::ComPtr<host::IRcsbMx> item = group.GetItem(i);
    if (sjly != nullptr && Sjly(*item) != sjly) continue;
    if (!seen) {
      first = value(*item);
      seen = true;
    } else if (value(*item) != first) {
      return false;
    }
  }
  // Also reached when the group is empty or holds no item of the given source, so such a group
  // passes.
  return true;
}

bool EveryGroupAlike(const HdsbSelection& selection, std::string (*value)(host::IRcsbMx&),
                     const char* sjly = nullptr) {
  // Each group is compared only within itself; two groups may hold different values and still
  // pass.
  return std::all_of(selection.groups.begin(), selection.groups.end(),
                     [&](const auto& group) { return AllAlike(*group, value, sjly); });
}

int DistinctNotices(host::IRcsbMxItems& group) {
  // An empty notice number counts as a value too, so the notices "A", "" and "A" make two.
  std::set<std::string> notices;
  for (int32_t i = 0; i < group.GetCount(); ++i) notices.insert(Notice(*group.GetItem(i)));
  return static_cast<int>(notices.size());
}

bool CrossesPeriods(host::IRcsbMxItems& group) {
  rtl::ComPtr<host::IRcsbMx> first = FirstItem(group);
  // The first item's source picks the rule for the whole group, while the comparisons below run
  // over all its items.
  const std::string sjly = first != nullptr ? Sjly(*first) : std::string();
  if (sjly == "01") return !AllAlike(group, ItemPeriodKey);
  // Notices N1 and N2 with the same period pass, and so does N1 alone with two periods; only
  // several notices with differing periods cross.
  if (sjly == "03") return DistinctNotices(group) > 1 && !AllAlike(group, ItemPeriodKey);
  return false;
}

// The group of the item's tax office, made at its first item.
void AddToOfficeGroup(HdsbSelection& selection, std::vector<std::string>& offices, host::IRcsbMx& item) {
  const std::string office = ItemText(item, &host::IRcsbMx::GetSwjgDm);
  // offices and selection.groups grow in step, so an office's index is also the index of its
  // group.
  auto found = std::find(offices.begin(), offices.end(), office);
  if (found == offices.end()) {
    offices.push_back(office);
    selection.groups.push_back(rtl::MakeCom<host::RcsbMxItems>());
    // push_back may move the vector's storage and invalidate the iterator, so it is taken anew
    // from the end.
    found = offices.end() - 1;
  }
  selection.groups[static_cast<size_t>(found - offices.begin())]->Add(&item);
}

}  // namespace

void HdsbbbtxModel::StartFill() {
  totals_ = {};
  remainingBalances_ = balances_.All();
}

bool HdsbbbtxModel::ShowsOffsets(const HdsbShownRow& shown) {
  // A stored record returns before the automatic offset runs, which leaves its items' marks and
  // amounts as they were loaded.
  if (!DeclarationMode()) return true;
  const bool shows = OffsetAutomatically(*shown.item, shown.balanceKey, shown.ownSource, OffsetsOn(), balances_,
                                         remainingBalances_);
  // LeftoverBalance later reads this mark to tell which items draw on a balance.
  shown.item->SetKdj(shows ? "Y" : "N");
  return shows;
}

void HdsbbbtxModel::AddToTotals(const HdsbShownRow& shown, bool offsetShown, ChosenTotals& chosen) {
  const double djje = offsetShown ? AmountOfText(ItemText(*shown.item, &host::IRcsbMx::GetDjje)) : 0;
  const double sjjnfe = offsetShown ? AmountOfText(ItemText(*shown.item, &host::IRcsbMx::GetSjjnfe)) : 0;
  totals_.jfjs += shown.jfjs;
  totals_.zje += shown.zje;
  totals_.jmfe += shown.jmfe;
  totals_.ybtfe += shown.ybtfe;
  totals_.djje += djje;
  totals_.sjjnfe += sjjnfe;
  ++chosen.count;
  chosen.jfjs += shown.jfjs;
  chosen.zje += shown.zje;
  chosen.jmfe += shown.jmfe;
  chosen.ybtfe += shown.ybtfe;
  // Derived here instead of read from the item: with 100 payable and 30 offset it adds 70. When
  // the offset columns are hidden it adds the full 100, while totals_.sjjnfe gets 0.
  chosen.sjjnfe += shown.ybtfe - djje;
}

void HdsbbbtxModel::ChooseAll(bool chosen) {
  for (int i = 0; i < ItemCount(); ++i) items_->GetItem(i)->SetSelected(chosen);
}

ChosenTotals HdsbbbtxModel::SumOfChosen() const { return items_ != nullptr ? SumChosen(*items_) : ChosenTotals{}; }

bool HdsbbbtxModel::OffsetsOn() const { return IsYes(offsetSwitch_) || offsetSwitch_ == "1"; }

void HdsbbbtxModel::ClearBalances() {
  balances_.Clear();
  remainingBalances_.clear();
}

void HdsbbbtxModel::EditOffset(host::IRcsbMx& item, const std::string& text) {
  // The items must be set before an edit, since the offsets of the others are gathered from them.
  ApplyOffsetEdit(item, text, OtherOffsets(*items_, item, BalanceKey(item), false), balances_);
}

Cents HdsbbbtxModel::LeftoverBalance(const HdsbSelection& selection) const {
  Cents used = 0;
  // A set, so that a balance shared by several items is counted once. Two items of one key with
  // offsets of 30.00 and 50.00 against a balance of 100.00 give used 8000, available 10000 and a
  // result of 2000 cents.
  std::set<std::string> keys;
  EveryGroupItem(selection.groups, [&](host::IRcsbMx& item) {
    if (ItemText(item, &host::IRcsbMx::GetKdj) != "Y") return true;
    used += CentsOfText(ItemText(item, &host::IRcsbMx::GetDjje)).value_or(0);
    keys.insert(BalanceKey(item));
    return true;
  });
  Cents available = 0;
  for (const std::string& key : keys) available += balances_.Full(key);
  return std::max<Cents>(available - used, 0);
}

// Beside the groups: how many are chosen, whether one is not current or offset, whether one is of this
// month, and whether a tax-generated item left unchosen is of an earlier period than one chosen.
HdsbSelection HdsbbbtxModel::SelectForDeclaration(const std::string& month, const LevyPeriodControl& control) {
  HdsbSelection s;
  dayWindows_.clear();
  // The periods compare as "yyyy-mm" text. These start values lie beyond real months, so
  // historyLeft stays false when no own-source item is left open or none is chosen.
  std::string earliestOpen = "9999-99", latestChosen = "0000-00";
  std::vector<std::string> offices;
  for (int32_t i = 0; i < ItemCount(); ++i) {
    rtl::ComPtr<host::IRcsbMx> item = items_->GetItem(i);
    const std::string ssqq = ItemText(*item, &host::IRcsbMx::GetSsqq);
    const bool ownSource = Sjly(*item) == "01";
    if (!item->GetSelected()) {
      if (ownSource && ssqq < earliestOpen) earliestOpen = ssqq;
      continue;
    }
    if (ownSource && ssqq > latestChosen) latestChosen = ssqq;
    if (!item->GetIsCurrent()) s.notCurrent = true;
    if (AmountOfText(ItemText(*item, &host::IRcsbMx::GetDjje)) > 0) s.offsetUsed = true;
    ++s.count;
    AddToOfficeGroup(s, offices, *item);
    if (ssqq == month || ItemText(*item, &host::IRcsbMx::GetSsqz) == month) s.currentMonth = true;
    // The control runs after the item is counted and grouped. On failure the selection comes back
    // partial, with historyLeft not yet worked out, so failed must be looked at first.
    if (!control(*item, s.error)) {
      s.failed = true;
      return s;
    }
  }
  // An open "2024-01" beside a chosen "2024-03" sets it; an open item of the same month as the
  // latest chosen does not.
  s.historyLeft = earliestOpen < latestChosen;
  return s;
}

void HdsbbbtxModel::KeepDayWindow(const std::string& agency, const std::string& window) {
  // The first window kept for an agency stays; later ones for the same agency are ignored until
  // the next selection empties the list.
  const bool known = std::any_of(dayWindows_.begin(), dayWindows_.end(), [&](const auto& w) { return w.first == agency; });
  if (!known) dayWindows_.emplace_back(agency, window);
}

std::string HdsbbbtxModel::SourceAndPeriodRefusal(const HdsbSelection& selection) const {
  // One source per group is required in every area; the finer rules below apply only to area "31"
  // with sbms_ 0.
  if (!EveryGroupAlike(selection, Sjly)) return kOneSourceText;
  if (area_ != "31" || sbms_ != 0) return "";
  for (const auto& group : selection.groups) {
    if (!AllAlike(*group, ItemPeriodKey, "01")) return kOnePeriodText;
    if (!AllAlike(*group, Notice, "03")) return kOneNoticeText;
  }
  return "";
}

std::string HdsbbbtxModel::NoticeRefusal(const HdsbSelection& selection) const {
  // Unlike the check in SourceAndPeriodRefusal, this one filters by neither source nor sbms_, so
  // every item of a group is compared.
  const bool oneNotice = area_ == "63" || area_ == "31" || area_ == "4403";
  return oneNotice && !EveryGroupAlike(selection, Notice) ? kOneNoticeText : "";
}

std::string HdsbbbtxModel::PeriodCrossingRefusal(const HdsbSelection& selection) {
  const bool crosses = std::any_of(selection.groups.begin(), selection.groups.end(),
                                   [](const auto& group) { return CrossesPeriods(*group); });
  return crosses ? kCrossingPeriodsText : "";
}

std::string HdsbbbtxModel::AreaRuleRefusal(const HdsbSelection& selection) const {
  if (sbms_ != 0) return "";
  if (area_ == "54") {
    for (const auto& group : selection.groups) {
      rtl::ComPtr<host::IRcsbMx> first = FirstItem(*group);
      if (first != nullptr && Sjly(*first) == "01" && !AllAlike(*group, Agency)) return kOneAgencyText;
    }
  }
  if (area_ == "33") {
    // The lambda answers true for an item that may be declared, hence the negation. For sources
    // "01" and "03" a start of "2021-12" is refused and "2022-01" passes; other sources pass
    // whatever their period.
    const bool old = !EveryGroupItem(selection.groups, [](host::IRcsbMx& item) {
      const std::string sjly = Sjly(item);
      return !((sjly == "01" || sjly == "03") && ItemText(item, &host::IRcsbMx::GetSsqq) <= "2021-12");
    });
    if (old) return kOldPeriodText;
  }
  return "";
}

}  // namespace velquor
