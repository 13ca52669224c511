#include "carravel/system/swjg_tree.h"

#include "carravel/core/ascii_upper_text.h"
#include "carravel/system/base_dict_items.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr char kTopLevel[] = "000000";
constexpr size_t kExpectedOffices = 5000;

}  // namespace

TSwjgTreeImpl::TSwjgTreeImpl(const nlohmann::json& rows) : rows_(rows.is_array() ? rows : nlohmann::json::array()) {
  byCode_.reserve(kExpectedOffices);
  children_.reserve(kExpectedOffices);
  offices_.reserve(rows_.size());
  for (size_t row = 0; row < rows_.size(); ++row) {
    const nlohmann::json& office = rows_[row];
    Office entry{RowText(office, "dm"), RowText(office, "mc"), ""};
    entry.upperMc = AsciiUpperText(entry.mc);
    byCode_.try_emplace(entry.dm, row);
    std::string parent = RowText(office, "sjdm");
    if (parent.empty() || rtl::SameText(parent, "null")) parent = kTopLevel;
    children_[parent].push_back(row);
    offices_.push_back(std::move(entry));
  }
}

void TSwjgTreeImpl::GetSwjgMc(const std::string& code, std::string& name) {
  name.clear();
  if (code.empty()) return;
  auto found = byCode_.find(code);
  if (found != byCode_.end()) name = offices_[found->second].mc;
}

bool TSwjgTreeImpl::GetSwjgTree(const std::string& filter, nlohmann::json& offices) {
  return GetSwjgChildren(kTopLevel, filter, offices);
}

const std::vector<size_t>* TSwjgTreeImpl::ChildrenOf(const std::string& parent) const {
  auto found = children_.find(parent);
  return found == children_.end() ? nullptr : &found->second;
}

bool TSwjgTreeImpl::SubtreeMatches(size_t row, const std::string& upperFilter, size_t depth) const {
  // Deeper than there are offices: codes that name each other as parents.
  if (depth > offices_.size()) return false;
  if (offices_[row].upperMc.find(upperFilter) != std::string::npos) return true;
  const std::vector<size_t>* children = ChildrenOf(offices_[row].dm);
  if (children == nullptr) return false;
  for (size_t child : *children) {
    if (SubtreeMatches(child, upperFilter, depth + 1)) return true;
  }
  return false;
}

bool TSwjgTreeImpl::GetSwjgChildren(const std::string& parent, const std::string& filter, nlohmann::json& offices) {
  offices = nullptr;
  const std::vector<size_t>* children = ChildrenOf(parent);
  if (children == nullptr) return false;
  nlohmann::json selected = nlohmann::json::array();
  const std::string upperFilter = AsciiUpperText(filter);
  for (size_t child : *children) {
    if (filter.empty() || SubtreeMatches(child, upperFilter, 0)) selected.push_back(rows_[child]);
  }
  if (!filter.empty() && selected.empty()) return false;
  offices = std::move(selected);
  return true;
}

}  // namespace carravel
