/*
 * Indexes a JSON array of offices in the constructor and answers name and tree queries from those
 * indexes, which stay unchanged afterwards. A row number means the same office in rows_ and
 * offices_, so an index entry leads both to the JSON that is handed out and to the texts that are
 * compared. A filtered query collects the rows below the parent, marks upwards from those whose
 * name matches, and then returns the marked direct children.
 */
#include "carravel/system/swjg_tree.h"

#include <string_view>
#include <unordered_set>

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
    Office entry{RowText(office, "dm"), RowText(office, "mc"), "", RowText(office, "sjdm")};
    entry.upperMc = AsciiUpperText(entry.mc);
    // Done before children_ is filled, so that the index and the stored parent agree: a row with
    // parent "NULL" is listed under "000000" and also climbs to it.
    if (entry.parent.empty() || rtl::SameText(entry.parent, "null")) entry.parent = kTopLevel;
    byCode_[entry.dm].push_back(row);
    children_[entry.parent].push_back(row);
    offices_.push_back(std::move(entry));
  }
}

void TSwjgTreeImpl::GetSwjgMc(const std::string& code, std::string& name) {
  name.clear();
  if (code.empty()) return;
  auto found = byCode_.find(code);
  // Where several rows share the code, the first one in array order gives the name.
  if (found != byCode_.end()) name = offices_[found->second.front()].mc;
}

bool TSwjgTreeImpl::GetSwjgTree(const std::string& filter, nlohmann::json& offices) {
  return GetSwjgChildren(kTopLevel, filter, offices);
}

const std::vector<size_t>* TSwjgTreeImpl::ChildrenOf(const std::string& parent) const {
  auto found = children_.find(parent);
  return found == children_.end() ? nullptr : &found->second;
}

std::vector<size_t> TSwjgTreeImpl::RowsBelow(const std::string& parent) const {
  std::vector<size_t> below;
  // The parent itself counts as listed from the start, which ends cycles. If A and B name each
  // other as parent, asking for A gives B, then A, and A's children are not added again.
  std::unordered_set<std::string_view> listed{parent};  // codes whose children are in below
  if (const std::vector<size_t>* children = ChildrenOf(parent)) below = *children;
  // Each row has one parent code, listed once: the walk ends however the codes name each other.
  for (size_t next = 0; next < below.size(); ++next) {
    // This refers into offices_ and not into below, so it stays valid when the insert makes below
    // reallocate.
    const std::string& code = offices_[below[next]].dm;
    if (!listed.insert(code).second) continue;
    if (const std::vector<size_t>* children = ChildrenOf(code)) {
      below.insert(below.end(), children->begin(), children->end());
    }
  }
  return below;
}

void TSwjgTreeImpl::MarkAncestorsOfMatches(const std::vector<size_t>& below, const std::string& upperFilter,
                                           std::vector<Reach>& reach) const {
  std::vector<size_t> pending;
  for (size_t row : below) {
    if (offices_[row].upperMc.find(upperFilter) == std::string::npos) continue;
    reach[row] = Reach::LeadsToMatch;
    pending.push_back(row);
  }
  std::unordered_set<std::string_view> climbed;  // parent codes whose rows are marked already
  while (!pending.empty()) {
    const std::string& parent = offices_[pending.back()].parent;
    pending.pop_back();
    if (!climbed.insert(parent).second) continue;
    auto parents = byCode_.find(parent);
    if (parents == byCode_.end()) continue;
    for (size_t row : parents->second) {
      // Rows marked Outside stop the climb at the subtree's edge, and rows already marked are
      // pending or done.
      if (reach[row] != Reach::Below) continue;
      reach[row] = Reach::LeadsToMatch;
      pending.push_back(row);
    }
  }
}

bool TSwjgTreeImpl::GetSwjgChildren(const std::string& parent, const std::string& filter, nlohmann::json& offices) {
  offices = nullptr;
  const std::vector<size_t>* children = ChildrenOf(parent);
  if (children == nullptr) return false;
  nlohmann::json selected = nlohmann::json::array();
  std::vector<Reach> reach;
  if (!filter.empty()) {
    const std::vector<size_t> below = RowsBelow(parent);
    // Sized for the whole table because row numbers index it. Without a filter it stays empty, so
    // the selection must test the filter first.
    reach.assign(offices_.size(), Reach::Outside);
    for (size_t row : below) reach[row] = Reach::Below;
    MarkAncestorsOfMatches(below, AsciiUpperText(filter), reach);
  }
  for (size_t child : *children) {
    if (filter.empty() || reach[child] == Reach::LeadsToMatch) selected.push_back(rows_[child]);
  }
  // A filter without a match gives the same answer as an unknown parent: false, with offices left
  // null.
  if (!filter.empty() && selected.empty()) return false;
  offices = std::move(selected);
  return true;
}

}  // namespace carravel
