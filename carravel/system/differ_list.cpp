/*
 * Loads regional switches from JSON and answers which value a switch has in an area. LoadFromText
 * fills topAreas_ and table_; Value then shortens the area code step by step and asks
 * FindAreaValue at each level, with TopLength setting where to stop. Loading does not clear
 * table_, so a switch held from an earlier text stands.
 */
#include "carravel/system/differ_list.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/number_text.h"
#include "rtl/text_split.h"

namespace carravel {

namespace {

constexpr size_t kLevelDigits = 2;

// Blanks separate entries too and double quotes group, as the lists are written by hand.
std::vector<std::string> SplitAreaList(const std::string& list) {
  std::vector<std::string> codes;
  for (std::string& code : rtl::SplitDelimited(list, {',', '"', false})) {
    if (!code.empty()) codes.push_back(std::move(code));
  }
  return codes;
}

// Takes the type as a number or as numeric text: 3 and "3" both give 3. A missing member or text
// that is no number gives 0.
int32_t TypeOf(const nlohmann::json& element) {
  auto found = element.find("type");
  if (found == element.end()) return 0;
  if (found->is_number_integer()) return found->get<int32_t>();
  return rtl::StrToIntDef(rtl::JsonStringValue(*found), 0);
}

}  // namespace

bool TDifferItem::FindAreaValue(const std::string& areaCode, std::string& value) const {
  for (const TDifferData& entry : areas) {
    // Whole codes only: "4413" must not answer for the province "13".
    std::vector<std::string> codes = SplitAreaList(entry.area);
    if (std::find(codes.begin(), codes.end(), areaCode) != codes.end()) {
      value = entry.value;
      return true;
    }
  }
  return false;
}

void TDifferList::LoadFromText(const std::string& text) {
  nlohmann::json document = rtl::ParseJsonOrDiscarded(text);
  if (!document.is_object()) return;
  topAreas_ = SplitAreaList(rtl::JsonMemberText(document, "topAreaCode"));
  auto differs = document.find("differs");
  if (differs == document.end() || !differs->is_array()) return;
  for (const nlohmann::json& element : *differs) {
    if (!element.is_object()) continue;
    auto item = std::make_unique<TDifferItem>();
    item->code = rtl::JsonMemberText(element, "code");
    // Checked before the rest is read, so a repeated switch is dropped whole and its areas are not
    // merged into the first.
    if (table_.Contains(item->code)) continue;
    item->type = TypeOf(element);
    item->defaultValue = rtl::JsonMemberText(element, "default");
    auto areas = element.find("areas");
    if (areas != element.end() && areas->is_array()) {
      for (const nlohmann::json& area : *areas) {
        if (area.is_object()) item->areas.push_back({rtl::JsonMemberText(area, "area"), rtl::JsonMemberText(area, "value")});
      }
    }
    // Copied out first, because item may already be moved from, and so null, by the time an
    // argument reading item->code is evaluated.
    const std::string code = item->code;
    table_.Add(code, std::move(item));
  }
}

const TDifferItem* TDifferList::Find(const std::string& code) { return table_.GetObject(code); }

size_t TDifferList::TopLength(const std::string& areaCode) const {
  for (const std::string& top : topAreas_) {
    // The first match in file order wins, not the longest: with "44" listed before "4403", the
    // code "440300" gives 2.
    if (areaCode.starts_with(top)) return top.size();
  }
  return 0;
}

std::string TDifferList::Value(const std::string& code, const std::string& areaCode) {
  const TDifferItem* item = Find(code);
  if (item == nullptr) return "";
  const size_t topLength = TopLength(areaCode);
  std::string candidate = areaCode;
  std::string value;
  while (!candidate.empty()) {
    if (item->FindAreaValue(candidate, value)) return value;
    // Tested after the lookup, so the top level itself is still asked. "440305" tries "440305",
    // "4403" and "44", but with "4403" as its top prefix it stops there and takes the default.
    if (candidate.size() == topLength || candidate.size() == kLevelDigits) break;
    // A code of odd length ends through the empty string: "443" becomes "4" and then "".
    candidate.resize(candidate.size() > kLevelDigits ? candidate.size() - kLevelDigits : 0);
  }
  return item->defaultValue;
}

}  // namespace carravel
