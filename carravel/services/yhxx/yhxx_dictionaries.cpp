/*
 * Turns the raw code lists into linked objects and name lookups. Build takes the bank kinds first,
 * then walks the branches, creating each region at its first branch and linking branch, region and
 * bank kind by pointer, and ends with the currencies. The objects live in deques, whose elements
 * stay in place as more are appended, so the pointers and name views hold until the stores are
 * cleared. An exception from a region code leaves the lists partly filled, so the caller has to
 * call Clear before anyone reads them.
 */
#include "carravel/services/yhxx/yhxx_dictionaries.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include <nlohmann/json.hpp>

#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace carravel {

void CodeNames::Clear() {
  firstByCode_.clear();
  count_ = 0;
}

void CodeNames::Add(const std::string& code, const std::string& name) {
  // try_emplace leaves an existing entry alone, which makes the first line of a code win. The
  // count still grows: "102" added twice gives one entry and a Count of 2.
  firstByCode_.try_emplace(rtl::LowerCase(code), name);
  ++count_;
}

void CodeNames::Name(std::string_view code, std::string& name) const {
  // The keys are stored in lower case, so only a code with a capital A to Z pays for a folded
  // copy.
  const bool folded = std::none_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  auto found = folded ? firstByCode_.find(code) : firstByCode_.find(rtl::LowerCase(code));
  if (found == firstByCode_.end()) {
    name.clear();
  } else {
    name = found->second;
  }
}

// "4403" becomes "440300" and an empty code "000000"; a code of six or more characters is returned
// unchanged.
std::string PaddedAreaCode(const std::string& areaCode) {
  std::string padded = areaCode;
  if (padded.size() < 6) padded.append(6 - padded.size(), '0');
  return padded;
}

namespace {

int64_t DecimalValue(const std::string& text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that does not fit, so "44A1" would pass as 44 without
  // the test on stop. A value too large for 64 bits raises as well.
  if (text.empty() || error != std::errc() || stop != end) {
    throw rtl::EConvertError("'" + text + "' is not a valid integer value");
  }
  return value;
}

}  // namespace

int64_t RegionSortKey(const std::string& xzqhDm, const std::string& paddedArea) {
  if (rtl::SameText(xzqhDm, paddedArea)) return 0;
  if (rtl::Copy(xzqhDm, 1, 2) == rtl::Copy(paddedArea, 1, 2)) return DecimalValue(xzqhDm);
  // The leading "1" adds a digit: 110101 becomes 1110101, above any six-digit code of the own
  // province. An empty code does not raise here but gets the key 1.
  return DecimalValue("1" + xzqhDm);
}

void SortBankKinds(nlohmann::json& yhhbLb) {
  if (!yhhbLb.is_array()) return;
  std::vector<std::string> codes;
  codes.reserve(yhhbLb.size());
  // Codes are read once and then swapped in step with the elements, so that the nested loops need
  // no JSON access to compare. Equal codes can change their relative order when a lower one is
  // exchanged past them.
  for (const nlohmann::json& kind : yhhbLb) codes.push_back(rtl::JsonMemberText(kind, "yhhbDm"));
  for (size_t i = 0; i < codes.size(); ++i) {
    for (size_t j = i + 1; j < codes.size(); ++j) {
      if (rtl::CompareText(codes[j], codes[i]) < 0) {
        std::swap(codes[i], codes[j]);
        std::swap(yhhbLb[i], yhhbLb[j]);
      }
    }
  }
}

// The names in branchIndex are views into bankStore_ and the lists point into the stores, so none
// of them may be kept once the stores are emptied.
void YhxxDictionaries::Clear() {
  yhhbNames.Clear();
  xzqhNames.Clear();
  hbNames.Clear();
  xzqhs.clear();
  yhhbs.clear();
  banks.clear();
  branchIndex.clear();
  xzqhStore_.clear();
  yhhbStore_.clear();
  bankStore_.clear();
}

void YhxxDictionaries::Build(const nlohmann::json& yhhbLb, const nlohmann::json& yhyywdList,
                             const nlohmann::json& bzList, const std::string& areaCode) {
  // Needed only while building: it gives the branch step writable access to the bank kinds, which
  // the public list exposes as const.
  std::unordered_map<std::string, common::TYhhbInfo*> yhhbByCode;
  BuildBankKinds(yhhbLb, yhhbByCode);
  BuildRegionsAndBranches(yhyywdList, PaddedAreaCode(areaCode), yhhbByCode);
  BuildCurrencies(bzList);
}

void YhxxDictionaries::BuildBankKinds(const nlohmann::json& yhhbLb,
                                      std::unordered_map<std::string, common::TYhhbInfo*>& byCode) {
  yhhbNames.Clear();
  yhhbs.clear();
  yhhbStore_.clear();
  byCode.reserve(256);
  for (const nlohmann::json& kind : yhhbLb) {
    std::string code = rtl::JsonMemberText(kind, "yhhbDm");
    std::string name = rtl::JsonMemberText(kind, "yhhbMc");
    yhhbNames.Add(code, name);
    // Compares exactly, unlike yhhbNames: "AB1" and "ab1" become two objects but share the first
    // one's name in the lookup. The name is added before this test, so repeated lines count there.
    if (byCode.contains(code)) continue;
    common::TYhhbInfo& info = yhhbStore_.emplace_back();
    info.yhhbDm = code;
    info.yhhbMc = std::move(name);
    byCode.emplace(std::move(code), &info);
    yhhbs.push_back(&info);
  }
}

namespace {

common::TBankInfo BranchOf(const nlohmann::json& element) {
  return {.yhyywdDm = rtl::JsonMemberText(element, "yhyywdDm"),
          .yhyywdMc = rtl::JsonMemberText(element, "yhyywdMc"),
          .yhhbDm = rtl::JsonMemberText(element, "yhhbDm"),
          .qsyhhhDm = rtl::JsonMemberText(element, "qsyhhhDm"),
          .khyhhhDm = rtl::JsonMemberText(element, "khyhhhDm"),
          .sfzctrdq = rtl::SameText(rtl::JsonMemberText(element, "sfzctrdq"), "Y"),
          .xzqhDm = rtl::JsonMemberText(element, "xzqhDm")};
}

bool BySortKey(const common::TXzqhInfo* a, const common::TXzqhInfo* b) { return a->sortKey < b->sortKey; }

}  // namespace

void YhxxDictionaries::BuildRegionsAndBranches(const nlohmann::json& yhyywdList, const std::string& paddedArea,
                                               const std::unordered_map<std::string, common::TYhhbInfo*>& yhhbByCode) {
  xzqhNames.Clear();
  xzqhs.clear();
  xzqhStore_.clear();
  banks.clear();
  bankStore_.clear();
  // A new map drops the old bucket table too, so the reserve below sizes it for this list alone.
  branchIndex = {};
  branchIndex.reserve(yhyywdList.size() * 2);
  std::unordered_map<std::string, common::TXzqhInfo*> xzqhByCode;
  xzqhByCode.reserve(256);
  for (const nlohmann::json& element : yhyywdList) {
    common::TBankInfo& bank = bankStore_.emplace_back(BranchOf(element));
    // Finds or reserves the region's slot in one lookup; the null is replaced as soon as the
    // region has been built. The region's name therefore comes from its first branch, and later
    // spellings are ignored.
    auto [at, isNew] = xzqhByCode.try_emplace(bank.xzqhDm, nullptr);
    if (isNew) {
      common::TXzqhInfo& region = xzqhStore_.emplace_back();
      region.xzqhDm = bank.xzqhDm;
      region.xzqhMc = rtl::JsonMemberText(element, "xzqhMc");
      region.sortKey = RegionSortKey(region.xzqhDm, paddedArea);
      xzqhNames.Add(region.xzqhDm, region.xzqhMc);
      xzqhs.push_back(&region);
      at->second = &region;
    }
    common::TXzqhInfo& region = *at->second;
    region.banks.push_back(&bank);
    // The set answers whether the bank code was seen, the vector keeps the order of first
    // appearance.
    if (region.yhhbDmSet.insert(bank.yhhbDm).second) region.yhhbDms.push_back(bank.yhhbDm);
    // A repeated branch code makes the last branch answer lookups, while banks and the region list
    // keep both. The view must be taken from the stored bank, not from a temporary.
    branchIndex[bank.yhyywdDm] = {&bank, bank.yhyywdMc};
    banks.push_back(&bank);
    auto kind = yhhbByCode.find(bank.yhhbDm);
    // A branch with an unknown bank kind is skipped only here. The set insert succeeds once per
    // region, so a bank with several branches in a region lists it once.
    if (kind != yhhbByCode.end() && kind->second->xzqhDmSet.insert(region.xzqhDm).second) {
      kind->second->xzqhs.push_back(&region);
    }
  }
  // Has to wait until all branches are read, since regions appear in arrival order. The stable
  // sort keeps that order for equal keys.
  std::stable_sort(xzqhs.begin(), xzqhs.end(), BySortKey);
  for (common::TYhhbInfo& kind : yhhbStore_) std::stable_sort(kind.xzqhs.begin(), kind.xzqhs.end(), BySortKey);
}

void YhxxDictionaries::BuildCurrencies(const nlohmann::json& bzList) {
  hbNames.Clear();
  // Anything but an array leaves the currency names empty instead of raising.
  if (!bzList.is_array()) return;
  for (const nlohmann::json& currency : bzList) hbNames.Add(rtl::JsonMemberText(currency, "hbszDm"), rtl::JsonMemberText(currency, "hbMc"));
}

}  // namespace carravel
