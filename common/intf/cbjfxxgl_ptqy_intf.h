/*
 * Declares the abstract interfaces of a three-level tree and holds no behaviour of its own. A
 * registration item hands out a list of IPtqycbxxItem, and each of those hands out a list of
 * IPtqycbxzItem, the bottom level. Every level pairs an item interface with a list interface that
 * adds typed access on top of IItems. Getters return items and lists as rtl::ComPtr, so a caller
 * holds a reference while it walks down, whereas setters take plain pointers.
 */
#pragma once
// The items of the insurance-registration service: a platform enterprise's occupational-injury registrations: tax offices, insurance registrations and types. An item declares
// its getters, then its setters in the same order; a list its typed access, then its own operations.

#include <cstdint>
#include <string>

#include "common/intf/cbjfxxgl_djxx_intf.h"
#include "rtl/com_ptr.h"

namespace common {

// Needed ahead of the definitions because item methods name list types defined further down; an
// incomplete type is enough for a pure virtual declaration.
struct IPtqydjxxItem;
struct IPtqycbxxItem;
struct IPtqycbxzItem;
struct IPtqydjxxItems;
struct IPtqycbxxItems;
struct IPtqycbxzItems;

struct IPtqydjxxItem : IDjxxItem {
  // Evaluated at compile time. An interface copied from this one needs its own identifier, or
  // QueryInterface cannot tell the two apart.
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{0E39BFF2-3B39-425A-8C63-BB7ECE372263}");
  using BaseInterface = IDjxxItem;
  virtual rtl::ComPtr<IPtqycbxxItems> GetPtqyCbxxList() = 0;
  virtual void SetPtqyCbxxList(IPtqycbxxItems* value) = 0;
};

struct IPtqycbxxItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{7277313B-ED89-4BC9-BD8D-F65820AFC6FD}");
  using BaseInterface = IItem;
  virtual rtl::ComPtr<IPtqycbxzItems> GetPtqyCbxzList() = 0;
  virtual std::string GetDwbh() = 0;
  virtual std::string GetDwclrq() = 0;
  virtual std::string GetDwdz() = 0;
  virtual std::string GetLxdhhm() = 0;
  virtual std::string GetLxrxm() = 0;
  virtual std::string GetSbjbjgDm() = 0;
  virtual std::string GetSbjbjgMc() = 0;
  virtual std::string GetSsxzqhDm() = 0;
  virtual std::string GetSsxzqhMc() = 0;
  virtual std::string GetTsdwlbDm() = 0;
  virtual std::string GetTsdwlbMc() = 0;
  virtual std::string GetYxbz() = 0;
  virtual std::string GetZgbm() = 0;
  // The setters follow the fourteen getters in the same order, so each sits fourteen places after
  // its getter: GetDwbh is second here and SetDwbh sixteenth. Inserting a method in between shifts
  // the virtual table, so implementers and callers must then be rebuilt together.
  virtual void SetPtqyCbxzList(IPtqycbxzItems* value) = 0;
  virtual void SetDwbh(const std::string& value) = 0;
  virtual void SetDwclrq(const std::string& value) = 0;
  virtual void SetDwdz(const std::string& value) = 0;
  virtual void SetLxdhhm(const std::string& value) = 0;
  virtual void SetLxrxm(const std::string& value) = 0;
  virtual void SetSbjbjgDm(const std::string& value) = 0;
  virtual void SetSbjbjgMc(const std::string& value) = 0;
  virtual void SetSsxzqhDm(const std::string& value) = 0;
  virtual void SetSsxzqhMc(const std::string& value) = 0;
  virtual void SetTsdwlbDm(const std::string& value) = 0;
  virtual void SetTsdwlbMc(const std::string& value) = 0;
  virtual void SetYxbz(const std::string& value) = 0;
  virtual void SetZgbm(const std::string& value) = 0;
};

struct IPtqycbxzItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{5BA2C7CA-51C9-4C42-ACAF-10C46FAA6DA3}");
  using BaseInterface = IItem;
  virtual std::string GetXzlxDm() = 0;
  // Independent of GetYxbz in IPtqycbxxItem: the two item types share only IItem, so each level
  // declares its own accessor.
  virtual std::string GetYxbz() = 0;
  virtual void SetXzlxDm(const std::string& value) = 0;
  virtual void SetYxbz(const std::string& value) = 0;
};

struct IPtqydjxxItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{B6672D34-0D99-41CE-B0F0-1D5D427CE319}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  // GetItem of the list, typed; null outside 0 .. count-1.
  virtual rtl::ComPtr<IPtqydjxxItem> GetPtqydjxxItem(int32_t index) = 0;
  // On its own this overload would hide the SetItem inherited from IItems; the using declaration
  // above keeps both callable.
  virtual void SetItem(int32_t index, IPtqydjxxItem* item) = 0;
};

struct IPtqycbxxItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{D7E00E77-8FCD-43C4-94A5-CD281CE138F7}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  // GetItem of the list, typed; null outside 0 .. count-1.
  virtual rtl::ComPtr<IPtqycbxxItem> GetPtqycbxxItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IPtqycbxxItem* item) = 0;
};

struct IPtqycbxzItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{B835BAD6-83A9-4A3E-BEAE-2A99CF077466}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  // GetItem of the list, typed; null outside 0 .. count-1.
  virtual rtl::ComPtr<IPtqycbxzItem> GetPtqycbxzItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IPtqycbxzItem* item) = 0;
};

}  // namespace common
