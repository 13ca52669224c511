/*
 * Keeps records as JSON objects of named texts behind reference-counted record interfaces, and
 * gathers them in lists addressed by index. The item and group lists hold references, so a record
 * fetched from them and edited changes in the list too. The ratio list holds plain JSON and hands
 * out detached copies. A group owns one item list, which it shares through GetItems and writes out
 * with its own fields. Lookups and deletions accept an index outside the list and answer null, an
 * empty text or nothing done.
 */
#include "host/scripted/ptqy_items.h"

#include <cmath>
#include <cstdio>

#include "host/scripted/scenario_member.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

// Answers null for an index outside the list. The result is a further reference, so a record the
// caller holds survives a later Delete or Clear of the list.
template <class T>
rtl::ComPtr<T> At(const std::vector<rtl::ComPtr<T>>& list, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)];
}

// An index outside the list is ignored. Later entries move down by one, so a caller deleting
// several indexes has to go from the highest to the lowest.
template <class T>
void EraseAt(std::vector<T>& list, int32_t index) {
  if (index >= 0 && static_cast<size_t>(index) < list.size()) list.erase(list.begin() + index);
}

// Named members kept as texts.
void SetText(nlohmann::json& fields, const std::string& name, const std::string& text) { fields[name] = text; }

// Wraps its own copy of a ratio entry: SetField here does not reach the list the entry came from.
class BaseRatioRecord : public rtl::InterfacedObject<IFpsbRecord> {
public:
  explicit BaseRatioRecord(nlohmann::json fields) : fields_(std::move(fields)) {}
  void GetField(const std::string& name, std::string& text) override { text = rtl::JsonMemberText(fields_, name.c_str()); }
  void SetField(const std::string& name, const std::string& text) override { SetText(fields_, name, text); }
  void ToJson(nlohmann::json& record) override { record = fields_; }

private:
  nlohmann::json fields_;
};

}  // namespace

std::string PtqyField(IFpsbRecord& record, const char* name) {
  std::string text;
  record.GetField(name, text);
  return text;
}

// The separator after each value keeps neighbouring fields apart: "1" then "23" and "12" then "3"
// would otherwise both join to "123" and count as the same kind.
std::string PtqyItemKey(IFpsbRecord& item) {
  std::string key;
  for (const char* name : {"dwbh", "sbjbjgDm", "zsxmDm", "zspmDm", "zszmDm"}) key += PtqyField(item, name) + '\x1f';
  return key;
}

void PtqySbItem::GetField(const std::string& name, std::string& text) { text = rtl::JsonMemberText(fields_, name.c_str()); }
void PtqySbItem::SetField(const std::string& name, const std::string& text) { SetText(fields_, name, text); }

rtl::ComPtr<IFpsbRecord> PtqySbItemList::GetRecord(int32_t index) { return At(items_, index); }

int32_t PtqySbItemList::Add(IFpsbRecord* record) {
  rtl::ComPtr<IPtqySbItem> item;
  if (!rtl::Supports(record, item)) return -1;
  return AddItem(item.Get());
}

rtl::ComPtr<IPtqySbItem> PtqySbItemList::GetItem(int32_t index) { return At(items_, index); }

// The list keeps a reference and answers the new item's index. FindDuplicate and the group's
// ToJson dereference the entries, so item must not be null.
int32_t PtqySbItemList::AddItem(IPtqySbItem* item) {
  items_.emplace_back(item);
  return static_cast<int32_t>(items_.size()) - 1;
}

void PtqySbItemList::Delete(int32_t index) { EraseAt(items_, index); }

// Answers the later index of the first repeated key, or -1. With keys A, B, B, A, item 1 matches
// nothing before it, then item 2 matches item 1, so the answer is 2 and item 3 is not looked at.
int32_t PtqySbItemList::FindDuplicate() {
  for (size_t later = 1; later < items_.size(); ++later) {
    const std::string key = PtqyItemKey(*items_[later]);
    for (size_t earlier = 0; earlier < later; ++earlier) {
      if (PtqyItemKey(*items_[earlier]) == key) return static_cast<int32_t>(later);
    }
  }
  return -1;
}

void PtqySbbcItem::GetField(const std::string& name, std::string& text) { text = rtl::JsonMemberText(fields_, name.c_str()); }
void PtqySbbcItem::SetField(const std::string& name, const std::string& text) { SetText(fields_, name, text); }

void PtqySbbcItem::ToJson(nlohmann::json& record) {
  record = fields_;
  // Set after the fields are copied, so a field that is itself named "items" gives way to the
  // list. A group without items gets an empty array, not null.
  record["items"] = nlohmann::json::array();
  for (int32_t i = 0; i < items_->GetCount(); ++i) {
    nlohmann::json item;
    items_->GetItem(i)->ToJson(item);
    record["items"].push_back(std::move(item));
  }
}

int32_t PtqySbbcItemList::Add(IFpsbRecord* record) {
  rtl::ComPtr<IPtqySbbcItem> group;
  if (!rtl::Supports(record, group)) return -1;
  return AddGroup(group.Get());
}

rtl::ComPtr<IPtqySbbcItem> PtqySbbcItemList::GetGroup(int32_t index) { return At(groups_, index); }

int32_t PtqySbbcItemList::AddGroup(IPtqySbbcItem* group) {
  groups_.emplace_back(group);
  return static_cast<int32_t>(groups_.size()) - 1;
}

void PtqySbbcItemList::Delete(int32_t index) { EraseAt(groups_, index); }

int32_t PtqySbbcItemList::ItemCount() {
  int32_t count = 0;
  for (const auto& group : groups_) count += group->GetItems()->GetCount();
  return count;
}

// Each call builds a new record from a copy of the entry; to change the list itself, a caller has
// to add the edited record again.
rtl::ComPtr<IFpsbRecord> PtqyBaseRatioList::GetRecord(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return nullptr;
  return rtl::MakeCom<BaseRatioRecord>(entries_[static_cast<size_t>(index)]);
}

// Takes any kind of record by its JSON at this moment; later edits of the record do not show here.
// The loaded mark stays as it was.
int32_t PtqyBaseRatioList::Add(IFpsbRecord* record) {
  if (record == nullptr) return -1;
  nlohmann::json fields;
  record->ToJson(fields);
  entries_.push_back(std::move(fields));
  return static_cast<int32_t>(entries_.size()) - 1;
}

// Also drops the loaded mark, so GetLoaded tells a cleared list from one that was filled with no
// entries.
void PtqyBaseRatioList::Clear() {
  entries_.clear();
  loaded_ = false;
}

void PtqyBaseRatioList::Delete(int32_t index) { EraseAt(entries_, index); }

// All four codes have to match exactly; of several matching entries the first one wins.
int32_t PtqyBaseRatioList::Find(const std::string& sbjbjgDm, const std::string& zsxmDm, const std::string& zspmDm,
                                const std::string& zszmDm) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    const nlohmann::json& entry = entries_[i];
    if (rtl::JsonMemberText(entry, "sbjbjgDm") == sbjbjgDm && rtl::JsonMemberText(entry, "zsxmDm") == zsxmDm &&
        rtl::JsonMemberText(entry, "zspmDm") == zspmDm && rtl::JsonMemberText(entry, "zszmDm") == zszmDm) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

void PtqyBaseRatioList::GetStandard(int32_t index, std::string& text) {
  text.clear();
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return;
  const nlohmann::json& entry = entries_[static_cast<size_t>(index)];
  const double base = RowNumber(entry, "jfjze"), ratio = RowNumber(entry, "fdbl");
  // The negated comparisons also turn away NaN, which a plain "base <= 0" would let through. The
  // text then stays empty.
  if (!(base > 0) || !(ratio > 0) || !std::isfinite(base * ratio)) return;
  char buffer[64];
  // Rounded to the cent before printing: 5000.5 at a ratio of 0.016 is 80.008, times 100 is 800.8
  // rounded in hundredths to 8001, which prints as "80.01".
  std::snprintf(buffer, sizeof buffer, "%.2f", std::round(base * ratio * 100) / 100);
  text = buffer;
}

// Replaces the former entries and marks the list loaded, even when entries is empty.
void PtqyBaseRatioList::Fill(const nlohmann::json& entries) {
  entries_.clear();
  for (const auto& entry : entries) entries_.push_back(entry);
  loaded_ = true;
}

}  // namespace host
