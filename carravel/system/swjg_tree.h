#pragma once
// The tax offices of the "swjgGz" dictionary as a tree: indexed once by code and by parent code (a
// parent "" or "null" is the top level "000000"), so that a name or a parent's children are found
// without a scan and a filter walks only the subtree below the parent asked, each office once even
// where codes name each other as parents.

#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/business_object.h"
#include "common/intf/base_dict_intf.h"

namespace carravel {

class TSwjgTreeImpl : public common::BusinessObject<common::ISwjgTreeIntf, common::IBusinessObject> {
public:
  // rows: the "gzLb" array of "swjgGz" (anything else counts as none).
  explicit TSwjgTreeImpl(const nlohmann::json& rows);

  void GetSwjgMc(const std::string& code, std::string& name) override;
  bool GetSwjgTree(const std::string& filter, nlohmann::json& offices) override;
  bool GetSwjgChildren(const std::string& parent, const std::string& filter, nlohmann::json& offices) override;

private:
  struct Office {
    std::string dm;
    std::string mc;
    std::string upperMc;  // ASCII letters upper-cased
    std::string parent;   // its parent's code, "000000" at the top
  };

  // Per row: below the parent asked, and whether the row or one below it has the filter in its name.
  enum class Reach : char { Outside, Below, LeadsToMatch };

  // The rows below the parent, its children first; each row once.
  std::vector<size_t> RowsBelow(const std::string& parent) const;
  // Marks LeadsToMatch, from each row below whose name has the (upper-cased) filter up through its parents.
  void MarkAncestorsOfMatches(const std::vector<size_t>& below, const std::string& upperFilter,
                              std::vector<Reach>& reach) const;
  const std::vector<size_t>* ChildrenOf(const std::string& parent) const;

  nlohmann::json rows_;
  std::vector<Office> offices_;
  std::unordered_map<std::string, std::vector<size_t>> byCode_;  // the rows of each code, in their order
  std::unordered_map<std::string, std::vector<size_t>> children_;
};

}  // namespace carravel
