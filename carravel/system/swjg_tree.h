#pragma once
// The tax offices of the "swjgGz" dictionary as a tree: indexed once by code and by parent code (a
// parent "" or "null" is the top level "000000"), so that a name or a parent's children are found
// without a scan and a filter walks only the subtree below the parent asked.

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
  };

  // The office or one below it has the (upper-cased) filter in its name.
  bool SubtreeMatches(size_t row, const std::string& upperFilter, size_t depth) const;
  const std::vector<size_t>* ChildrenOf(const std::string& parent) const;

  nlohmann::json rows_;
  std::vector<Office> offices_;
  std::unordered_map<std::string, size_t> byCode_;  // first row of each code
  std::unordered_map<std::string, std::vector<size_t>> children_;
};

}  // namespace carravel
