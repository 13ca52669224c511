// The code tree's levels: rows indexed once by their parent's code, and for a filter the set of rows that
// hold it or lie above one that does, kept for the last filter asked (a search asks level after level).

#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/dict_table.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

// Walks from a matching row up to the top marks no more than this many ancestors (a loop of parents).
constexpr int kMaxAncestors = 64;

}  // namespace

class CodeTreeIndex {
public:
  explicit CodeTreeIndex(const nlohmann::json& rows) : rows_(rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
      const std::string code = rtl::JsonMemberText(rows[i], "dm");
      std::string parent = rtl::JsonMemberText(rows[i], "sjdm");
      if (parent == code) parent.clear();
      byCode_.emplace(code, i);
      children_[parent].push_back(i);
    }
  }

  void Level(const std::string& parentDm, const std::string& filter, nlohmann::json& nodes) {
    nodes = nlohmann::json::array();
    const auto found = children_.find(parentDm);
    if (found == children_.end()) return;
    if (!filter.empty()) Mark(filter);
    for (size_t i : found->second) {
      if (!filter.empty() && !marked_[i]) continue;
      nodes.push_back({{"dm", rtl::JsonMemberText(rows_[i], "dm")}, {"mc", rtl::JsonMemberText(rows_[i], "mc")}});
    }
  }

private:
  void Mark(const std::string& filter) {
    if (filter == markedFor_ && !marked_.empty()) return;
    markedFor_ = filter;
    marked_.assign(rows_.size(), false);
    for (size_t i = 0; i < rows_.size(); ++i) {
      if (rtl::JsonMemberText(rows_[i], "dm").find(filter) == std::string::npos &&
          rtl::JsonMemberText(rows_[i], "mc").find(filter) == std::string::npos) {
        continue;
      }
      MarkUpwards(i);
    }
  }

  void MarkUpwards(size_t row) {
    for (int step = 0; step <= kMaxAncestors && !marked_[row]; ++step) {
      marked_[row] = true;
      const std::string code = rtl::JsonMemberText(rows_[row], "dm");
      const std::string parent = rtl::JsonMemberText(rows_[row], "sjdm");
      if (parent.empty() || parent == code) return;
      const auto up = byCode_.find(parent);
      if (up == byCode_.end()) return;
      row = up->second;
    }
  }

  const nlohmann::json& rows_;
  std::unordered_map<std::string, size_t> byCode_;
  std::unordered_map<std::string, std::vector<size_t>> children_;
  std::string markedFor_;
  std::vector<bool> marked_;
};

DictTable::DictTable(nlohmann::json rows) : rows_(std::move(rows)) {}
DictTable::~DictTable() = default;

void DictTable::GetLevel(const std::string& parentDm, const std::string& filter, nlohmann::json& nodes) {
  if (!tree_) tree_ = std::make_unique<CodeTreeIndex>(rows_);
  tree_->Level(parentDm, filter, nodes);
}

}  // namespace host
