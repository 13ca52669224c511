// The declaration manager's sort by the items' own sort keys, over an index range of the list.

#include <algorithm>
#include <charconv>
#include <vector>

#include "host/scripted/item_text.h"
#include "host/scripted/scripted_hdsb_mgr.h"

namespace host {

namespace {

// The index the text names, or fallback when it names none.
int32_t IndexOf(const std::string& text, int32_t fallback) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

}  // namespace

// A range outside the list is cut to it; equal keys keep their order.
void ScriptedHdsbMgr::SortWsbxx(IRcsbMxItems* items, const std::string& first, bool ascending,
                                const std::string& last) {
  script_.Answer("SortWsbxx", {items == nullptr ? nlohmann::json() : nlohmann::json(items->GetCount()), first,
                               ascending, last});
  if (items == nullptr || items->GetCount() == 0) return;
  const int32_t from = std::max(IndexOf(first, 0), 0);
  const int32_t to = std::min(IndexOf(last, items->GetCount() - 1), items->GetCount() - 1);
  if (from >= to) return;
  std::vector<rtl::ComPtr<IRcsbMx>> all;
  std::vector<std::string> keys;
  for (int32_t i = 0; i < items->GetCount(); ++i) {
    all.push_back(items->GetItem(i));
    keys.push_back(MxText(*all.back(), &IRcsbMx::GetSortKey));
  }
  std::vector<size_t> order(all.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin() + from, order.begin() + to + 1, [&](size_t left, size_t right) {
    return ascending ? keys[left] < keys[right] : keys[right] < keys[left];
  });
  items->Clear();
  for (size_t index : order) items->Add(all[index].Get());
}

}  // namespace host
