#pragma once
// What the lists of the insurance-registration service share: typed access, finds from the front or the
// back, selections of clones, deletion by a test, counts, and putting failed submissions first.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/key_order.h"
#include "common/typed_items.h"
#include "rtl/com_ptr.h"
#include "rtl/interfaced_object.h"

namespace carravel {

// "Y" in either letter case.
bool IsValidFlag(const std::string& yxbz);
// The outcome code of a successful submission, exactly.
bool IsSuccessCode(const std::string& code);
// text occurs somewhere in value; an empty text never does.
bool Contains(const std::string& value, const std::string& text);
// Both non-empty parts contained in their values, or the one non-empty part in its value; no match when
// both parts are empty.
bool MatchesParts(const std::string& id, const std::string& idPart, const std::string& name,
                  const std::string& namePart);

// Self is the list class itself, so that selections come back as new lists of the same class.
template <class ListIntf, class ItemIntf, class Self>
class CbjfxxglItems : public common::TypedItems<ListIntf, ItemIntf> {
protected:
  template <class Test>
  rtl::ComPtr<ItemIntf> First(Test test) {
    for (int32_t i = 0; i < this->GetCount(); ++i) {
      if (rtl::ComPtr<ItemIntf> item = this->Typed(i); item != nullptr && test(*item)) return item;
    }
    return nullptr;
  }
  template <class Test>
  rtl::ComPtr<ItemIntf> Last(Test test) {
    for (int32_t i = this->GetCount() - 1; i >= 0; --i) {
      if (rtl::ComPtr<ItemIntf> item = this->Typed(i); item != nullptr && test(*item)) return item;
    }
    return nullptr;
  }
  template <class Test>
  int32_t CountWhere(Test test) {
    int32_t count = 0;
    for (int32_t i = 0; i < this->GetCount(); ++i) {
      if (rtl::ComPtr<ItemIntf> item = this->Typed(i); item != nullptr && test(*item)) ++count;
    }
    return count;
  }
  // A new list of clones of the entries that pass, in order.
  template <class Test>
  rtl::ComPtr<ListIntf> ClonesWhere(Test test) {
    auto list = rtl::MakeCom<Self>();
    for (int32_t i = 0; i < this->GetCount(); ++i) {
      if (rtl::ComPtr<ItemIntf> item = this->Typed(i); item != nullptr && test(*item)) list->Add(item->Clone().Get());
    }
    return list;
  }
  // From the last entry to the first, so that adjacent matches all go.
  template <class Test>
  void DeleteWhere(Test test) {
    for (int32_t i = this->GetCount() - 1; i >= 0; --i) {
      if (rtl::ComPtr<ItemIntf> item = this->Typed(i); item != nullptr && test(*item)) this->Delete(i);
    }
  }
  // Entries whose outcome code is not the success code first, by the lists' quicksort over the two
  // groups: within a group the entries end where the partitions leave them, as the views show them.
  template <class CodeOf>
  void FailuresFirst(CodeOf codeOf) {
    std::vector<rtl::ComPtr<ItemIntf>> entries;
    std::vector<std::string_view> groups;
    for (int32_t i = 0; i < this->GetCount(); ++i) {
      entries.push_back(this->Typed(i));
      const bool succeeded = entries.back() != nullptr && IsSuccessCode(codeOf(*entries.back()));
      groups.push_back(succeeded ? "1" : "0");
    }
    const std::vector<size_t> order = common::QuickSortOrder(std::move(groups), true);
    for (int32_t i = 0; i < this->GetCount(); ++i) {
      common::TItems::SetItem(i, entries[order[static_cast<size_t>(i)]].Get());
    }
  }
};

}  // namespace carravel
