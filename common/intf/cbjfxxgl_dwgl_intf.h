#pragma once
// The items of the insurance-registration service: an employing unit's unassociated records and its association and release submissions. An item declares
// its getters, then its setters in the same order; a list its typed access, then its own operations.

#include <cstdint>
#include <string>

#include "common/intf/items_intf.h"
#include "rtl/com_ptr.h"

namespace common {

struct IDwwgljcxxItem;
struct IDwwglcbxxItem;
struct IDwgltjItem;
struct IDwjcgltjItem;
struct IDwwgljcxxItems;
struct IDwwglcbxxItems;
struct IDwgltjItems;
struct IDwjcgltjItems;

struct IDwwgljcxxItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{59D6DC98-005C-4768-962B-0EF747C11626}");
  using BaseInterface = IItem;
  virtual std::string GetCbuuid() = 0;
  virtual rtl::ComPtr<IDwwglcbxxItems> GetDwCbxxList() = 0;
  virtual std::string GetDjxh() = 0;
  virtual std::string GetDwbh() = 0;
  virtual std::string GetDwMc() = 0;
  virtual std::string GetLxdh() = 0;
  virtual std::string GetLxdz() = 0;
  virtual std::string GetLxrxm() = 0;
  virtual std::string GetPplx() = 0;
  virtual std::string GetSbjbjgDm() = 0;
  virtual std::string GetSbywxtbm() = 0;
  virtual std::string GetShxyDm() = 0;
  virtual std::string GetTsdwlbDm() = 0;
  virtual std::string GetTsdwlbMc() = 0;
  virtual std::string GetXzqhDm() = 0;
  virtual std::string GetXzqhMc() = 0;
  virtual std::string GetYzbm() = 0;
  virtual std::string GetZzjgDm() = 0;
  virtual void SetCbuuid(const std::string& value) = 0;
  virtual void SetDwCbxxList(IDwwglcbxxItems* value) = 0;
  virtual void SetDjxh(const std::string& value) = 0;
  virtual void SetDwbh(const std::string& value) = 0;
  virtual void SetDwMc(const std::string& value) = 0;
  virtual void SetLxdh(const std::string& value) = 0;
  virtual void SetLxdz(const std::string& value) = 0;
  virtual void SetLxrxm(const std::string& value) = 0;
  virtual void SetPplx(const std::string& value) = 0;
  virtual void SetSbjbjgDm(const std::string& value) = 0;
  virtual void SetSbywxtbm(const std::string& value) = 0;
  virtual void SetShxyDm(const std::string& value) = 0;
  virtual void SetTsdwlbDm(const std::string& value) = 0;
  virtual void SetTsdwlbMc(const std::string& value) = 0;
  virtual void SetXzqhDm(const std::string& value) = 0;
  virtual void SetXzqhMc(const std::string& value) = 0;
  virtual void SetYzbm(const std::string& value) = 0;
  virtual void SetZzjgDm(const std::string& value) = 0;
};

struct IDwwglcbxxItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{43C44D01-AAAF-489A-BC10-43F933E482A2}");
  using BaseInterface = IItem;
  virtual std::string GetDwcbjfztDm() = 0;
  virtual std::string GetDwcbrq() = 0;
  virtual std::string GetSbjbjgDm() = 0;
  virtual std::string GetSbjbjgMc() = 0;
  virtual std::string GetTcqbm() = 0;
  virtual std::string GetTcqMc() = 0;
  virtual std::string GetXzlxDm() = 0;
  virtual std::string GetXzlxMc() = 0;
  virtual void SetDwcbjfztDm(const std::string& value) = 0;
  virtual void SetDwcbrq(const std::string& value) = 0;
  virtual void SetSbjbjgDm(const std::string& value) = 0;
  virtual void SetSbjbjgMc(const std::string& value) = 0;
  virtual void SetTcqbm(const std::string& value) = 0;
  virtual void SetTcqMc(const std::string& value) = 0;
  virtual void SetXzlxDm(const std::string& value) = 0;
  virtual void SetXzlxMc(const std::string& value) = 0;
};

struct IDwgltjItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{D8D0B56B-18E0-44C3-8E7D-49D87ABCC187}");
  using BaseInterface = IItem;
  virtual std::string GetCbuuid() = 0;
  virtual std::string GetCljgDm() = 0;
  virtual std::string GetSbyy() = 0;
  virtual std::string GetZgswjgDm() = 0;
  virtual std::string GetZgswksDm() = 0;
  virtual void SetCbuuid(const std::string& value) = 0;
  virtual void SetCljgDm(const std::string& value) = 0;
  virtual void SetSbyy(const std::string& value) = 0;
  virtual void SetZgswjgDm(const std::string& value) = 0;
  virtual void SetZgswksDm(const std::string& value) = 0;
  virtual rtl::ComPtr<IDwgltjItem> Clone() = 0;
};

struct IDwjcgltjItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{C76BE346-6F5E-46FD-A973-B4322AF203FD}");
  using BaseInterface = IItem;
  virtual std::string GetDwbh() = 0;
  virtual std::string GetCode() = 0;
  virtual std::string GetMessage() = 0;
  virtual std::string GetSbjbjgDm() = 0;
  virtual std::string GetSbywxtbm() = 0;
  virtual void SetDwbh(const std::string& value) = 0;
  virtual void SetCode(const std::string& value) = 0;
  virtual void SetMessage(const std::string& value) = 0;
  virtual void SetSbjbjgDm(const std::string& value) = 0;
  virtual void SetSbywxtbm(const std::string& value) = 0;
};

struct IDwwgljcxxItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{78A293AB-F3BE-4502-A725-F6724581C66E}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  // GetItem of the list, typed; null outside 0 .. count-1.
  virtual rtl::ComPtr<IDwwgljcxxItem> GetDwwgljcxxItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IDwwgljcxxItem* item) = 0;
  // The first entry of the id, else null.
  virtual rtl::ComPtr<IDwwgljcxxItem> FindByCbuuid(const std::string& cbuuid) = 0;
};

struct IDwwglcbxxItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{50A0B429-CB26-47CB-A803-FA353D084A75}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  // GetItem of the list, typed; null outside 0 .. count-1.
  virtual rtl::ComPtr<IDwwglcbxxItem> GetDwwglcbxxItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IDwwglcbxxItem* item) = 0;
};

struct IDwgltjItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{1A4A0AE7-E422-4393-B011-B99277D39F2D}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  // GetItem of the list, typed; null outside 0 .. count-1.
  virtual rtl::ComPtr<IDwgltjItem> GetDwgltjItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IDwgltjItem* item) = 0;
  // A new list of clones of every entry, in order.
  virtual rtl::ComPtr<IDwgltjItems> Clone() = 0;
  // Entries whose cljgDm is not "00000" before the others.
  virtual void SortFailuresFirst() = 0;
  // The first entry of the id, else null.
  virtual rtl::ComPtr<IDwgltjItem> FindByCbuuid(const std::string& cbuuid) = 0;
};

struct IDwjcgltjItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{01D9827D-AA45-434A-851E-51FE1C61894B}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  // GetItem of the list, typed; null outside 0 .. count-1.
  virtual rtl::ComPtr<IDwjcgltjItem> GetDwjcgltjItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IDwjcgltjItem* item) = 0;
  // Entries whose code is not "00000" before the others.
  virtual void SortFailuresFirst() = 0;
  // The first entry with the three values equal, else null.
  virtual rtl::ComPtr<IDwjcgltjItem> FindByKeys(const std::string& sbywxtbm, const std::string& dwbh, const std::string& sbjbjgDm) = 0;
  // Entries whose code is not exactly "00000" (never submitted included).
  virtual int32_t CountFailed() = 0;
};

}  // namespace common
