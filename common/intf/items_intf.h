#pragma once
// The generic containers that services and views pass across interfaces: item lists, code/name pairs
// and their lists, and error details. Service interfaces derive their own item and list interfaces from
// IItem and IItems.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "common/intf/business_object_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/format_arg.h"

namespace common {

class TItems;

// The marker of list items.
struct IItem : IBusinessObject {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{4E3C2F53-3086-4987-A233-7B0DB91E06CC}");
  using BaseInterface = IBusinessObject;
};

enum class ItemsChange { Added, Extracted, Deleted };
// Called after the list has changed: with the item added, or with null for an entry removed (its item
// is already released by then).
using ItemsChangeEvent = std::function<void(IItem* item, ItemsChange change)>;

struct IItems : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{0D9245BA-BE8E-4BD3-A675-9062D92C523F}");

  // Null for an index outside 0 .. count-1.
  virtual rtl::ComPtr<IItem> GetItem(int32_t index) = 0;
  virtual int32_t GetCount() = 0;
  virtual ItemsChangeEvent GetOnChange() = 0;
  virtual void SetOnChange(ItemsChangeEvent onChange) = 0;
  // Replaces the item held at index (the old one is released); no change event. rtl::EOutOfRange for
  // an index outside the list.
  virtual void SetItem(int32_t index, IItem* item) = 0;
  virtual TItems* GetObject() = 0;
  virtual void Clear() = 0;
  // rtl::EOutOfRange for an index outside the list.
  virtual void Delete(int32_t index) = 0;
  // Swaps two entries; no change event.
  virtual void Exchange(int32_t index1, int32_t index2) = 0;
  // Appends the item and returns its index.
  virtual int32_t Add(IItem* item) = 0;
};

struct ICode_Name_Item : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{3CBEDEFA-C63B-4137-86CA-D27912567474}");
  using BaseInterface = IItem;

  virtual std::string GetCode() = 0;
  virtual std::string GetCodeName() = 0;
  virtual void SetCode(const std::string& code) = 0;
  virtual void SetCodeName(const std::string& name) = 0;
  // A new item with the same code and name.
  virtual rtl::ComPtr<ICode_Name_Item> Clone() = 0;
  virtual void AssignCodeName(ICode_Name_Item* source) = 0;
};

struct ICode_Name_Items : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{874A9784-9C69-4ED9-AF33-75B513A8F77F}");
  using BaseInterface = IItems;
  using IItems::SetItem;

  // The first item whose code equals code exactly (letter case counts), or null.
  virtual rtl::ComPtr<ICode_Name_Item> FindByCode(const std::string& code) = 0;
  virtual rtl::ComPtr<ICode_Name_Item> GetCodeNameItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, ICode_Name_Item* item) = 0;
  virtual void AddCodeName(const std::string& code, const std::string& name) = 0;
  // The name of the item FindByCode finds, "" when none.
  virtual std::string GetNameOfCode(const std::string& code) = 0;
  // A new list of clones of every item, in order.
  virtual rtl::ComPtr<ICode_Name_Items> Clone() = 0;
  // Copies code and name from the source's item at each index of this list into this list's item;
  // rtl::EOutOfRange when the source holds fewer items.
  virtual void AssignCodeNames(ICode_Name_Items* source) = 0;
};

struct IErrorInfo : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{47E59546-745A-4695-BB19-1B2166794D00}");

  virtual int32_t GetCode() = 0;
  virtual std::string GetMessage() = 0;
  virtual void SetCode(int32_t code) = 0;
  virtual void SetMessage(const std::string& message) = 0;
  virtual TBusinessObject* GetObject() = 0;
  virtual void Assign(IErrorInfo* source) = 0;
  // Code 1, empty message.
  virtual void Reset() = 0;
  // Stores both; a non-empty message is logged as "UpdateError:" + message.
  virtual void SetError(int32_t code, const std::string& message) = 0;
  virtual void SetErrorFmt(int32_t code, const std::string& pattern, std::initializer_list<rtl::FormatArg> args) = 0;
};

}  // namespace common
