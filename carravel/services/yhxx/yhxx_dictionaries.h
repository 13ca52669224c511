#pragma once
// The bank dictionaries in memory, built from the gateway's three code lists: bank kinds ("yhhbLb"),
// branches with their regions ("yhyywdList") and currencies ("bzList"). Every region, branch and bank
// kind is owned here once; the lists inside them only point.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "common/intf/yhxx_service_intf.h"

namespace carravel {

// Lines of code "=" name with a hashed lookup; codes match without regard to ASCII case and the first
// line of a code answers.
class CodeNames {
public:
  void Clear();
  void Add(const std::string& code, const std::string& name);
  // The name of the code's first line, "" when no line has it, written into name: its buffer is reused,
  // so a caller looking up many codes allocates nothing per lookup.
  void Name(std::string_view code, std::string& name) const;
  int Count() const { return count_; }

private:
  // Looked up by a view: a code already in lower case (most are digits) needs no folded copy.
  struct ViewHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, std::string, ViewHash, std::equal_to<>> firstByCode_;
  int count_ = 0;
};

// The padded area code: the area code with "0" added on the right up to six characters.
std::string PaddedAreaCode(const std::string& areaCode);

// 0 for the area's own region, the code's value for a region of the same province, the value of "1" +
// code for the others. A code that is no decimal number raises rtl::EConvertError.
int64_t RegionSortKey(const std::string& xzqhDm, const std::string& paddedArea);

// The bank kinds by "yhhbDm" without regard to case, by exchange: element i changes places with each
// later element that compares lower.
void SortBankKinds(nlohmann::json& yhhbLb);

struct YhxxDictionaries {
  CodeNames yhhbNames;
  CodeNames xzqhNames;
  CodeNames hbNames;
  std::vector<const common::TXzqhInfo*> xzqhs;  // by sort key
  std::vector<const common::TYhhbInfo*> yhhbs;  // in the order of the raw bank kinds
  std::vector<const common::TBankInfo*> banks;  // in the order of the raw branches
  // A branch by its exact code, with a view of its name's characters: a name lookup reads no more than a
  // plain map of names would (the branches stay where the store put them, so the view holds).
  struct IndexedBranch {
    const common::TBankInfo* bank;
    std::string_view name;
  };
  std::unordered_map<std::string, IndexedBranch> branchIndex;

  // Empties every list and frees every object.
  void Clear();
  // Fills the lists from the raw arrays (each an array); a region code that is no number raises.
  void Build(const nlohmann::json& yhhbLb, const nlohmann::json& yhyywdList, const nlohmann::json& bzList,
             const std::string& areaCode);

private:
  void BuildBankKinds(const nlohmann::json& yhhbLb, std::unordered_map<std::string, common::TYhhbInfo*>& byCode);
  void BuildRegionsAndBranches(const nlohmann::json& yhyywdList, const std::string& paddedArea,
                               const std::unordered_map<std::string, common::TYhhbInfo*>& yhhbByCode);
  void BuildCurrencies(const nlohmann::json& bzList);

  std::deque<common::TXzqhInfo> xzqhStore_;
  std::deque<common::TYhhbInfo> yhhbStore_;
  std::deque<common::TBankInfo> bankStore_;
};

}  // namespace carravel
