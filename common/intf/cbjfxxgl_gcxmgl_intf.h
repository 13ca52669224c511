#pragma once
// The items of the insurance-registration service: a construction project's unassociated records and its association and release submissions. An item declares
// its getters, then its setters in the same order; a list its typed access, then its own operations.

#include <cstdint>
#include <string>

#include "common/intf/items_intf.h"
#include "rtl/com_ptr.h"

namespace common {

struct IGcxmwgljcxxItem;
struct IGcxmgltjItem;
struct IGcxmjcgltjItem;
struct IGcxmwgljcxxItems;
struct IGcxmgltjItems;
struct IGcxmjcgltjItems;

struct IGcxmwgljcxxItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{C402362D-3F21-4781-8E0D-29BC21418DDB}");
  using BaseInterface = IItem;
  virtual rtl::ComPtr<IGcxmwgljcxxItem> Clone() = 0;
  virtual std::string GetDjxh() = 0;
  virtual std::string GetDwbh() = 0;
  virtual std::string GetDwmc() = 0;
  virtual std::string GetGcxmid() = 0;
  virtual std::string GetGcxmmc() = 0;
  virtual std::string GetHtje() = 0;
  virtual std::string GetJfbl() = 0;
  virtual std::string GetJsjfje() = 0;
  virtual std::string GetLxdh() = 0;
  virtual std::string GetLxdz() = 0;
  virtual std::string GetLxrxm() = 0;
  virtual std::string GetPplx() = 0;
  virtual std::string GetSbjbjgDm() = 0;
  virtual std::string GetSbywxtbm() = 0;
  virtual std::string GetShxydm() = 0;
  virtual std::string GetXmdz() = 0;
  virtual std::string GetXmhtbh() = 0;
  virtual std::string GetXmjsrq() = 0;
  virtual std::string GetXmksrq() = 0;
  virtual std::string GetXmszdxzqhDm() = 0;
  virtual std::string GetXmszdxzqhMc() = 0;
  virtual std::string GetZzjgdm() = 0;
  virtual void SetDjxh(const std::string& value) = 0;
  virtual void SetDwbh(const std::string& value) = 0;
  virtual void SetDwmc(const std::string& value) = 0;
  virtual void SetGcxmid(const std::string& value) = 0;
  virtual void SetGcxmmc(const std::string& value) = 0;
  virtual void SetHtje(const std::string& value) = 0;
  virtual void SetJfbl(const std::string& value) = 0;
  virtual void SetJsjfje(const std::string& value) = 0;
  virtual void SetLxdh(const std::string& value) = 0;
  virtual void SetLxdz(const std::string& value) = 0;
  virtual void SetLxrxm(const std::string& value) = 0;
  virtual void SetPplx(const std::string& value) = 0;
  virtual void SetSbjbjgDm(const std::string& value) = 0;
  virtual void SetSbywxtbm(const std::string& value) = 0;
  virtual void SetShxydm(const std::string& value) = 0;
  virtual void SetXmdz(const std::string& value) = 0;
  virtual void SetXmhtbh(const std::string& value) = 0;
  virtual void SetXmjsrq(const std::string& value) = 0;
  virtual void SetXmksrq(const std::string& value) = 0;
  virtual void SetXmszdxzqhDm(const std::string& value) = 0;
  virtual void SetXmszdxzqhMc(const std::string& value) = 0;
  virtual void SetZzjgdm(const std::string& value) = 0;
};

struct IGcxmgltjItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{4CE16185-961F-4680-8FEF-DA4A4A7D4932}");
  using BaseInterface = IItem;
  virtual std::string GetDwbh() = 0;
  virtual std::string GetCljgDm() = 0;
  virtual std::string GetSbyy() = 0;
  virtual std::string GetGcxmId() = 0;
  virtual std::string GetSbjbjgDm() = 0;
  virtual std::string GetSbywxtbm() = 0;
  virtual std::string GetZgswjgDm() = 0;
  virtual std::string GetZgswksDm() = 0;
  virtual void SetDwbh(const std::string& value) = 0;
  virtual void SetCljgDm(const std::string& value) = 0;
  virtual void SetSbyy(const std::string& value) = 0;
  virtual void SetGcxmId(const std::string& value) = 0;
  virtual void SetSbjbjgDm(const std::string& value) = 0;
  virtual void SetSbywxtbm(const std::string& value) = 0;
  virtual void SetZgswjgDm(const std::string& value) = 0;
  virtual void SetZgswksDm(const std::string& value) = 0;
  virtual rtl::ComPtr<IGcxmgltjItem> Clone() = 0;
};

struct IGcxmjcgltjItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{0DB28E01-2F2A-4A11-BC90-66B9CA2D1F8F}");
  using BaseInterface = IItem;
  virtual std::string GetDwbh() = 0;
  virtual std::string GetCljgDm() = 0;
  virtual std::string GetSbyy() = 0;
  virtual std::string GetGcxmid() = 0;
  virtual std::string GetSbjbjgDm() = 0;
  virtual std::string GetSbywxtbm() = 0;
  virtual void SetDwbh(const std::string& value) = 0;
  virtual void SetCljgDm(const std::string& value) = 0;
  virtual void SetSbyy(const std::string& value) = 0;
  virtual void SetGcxmid(const std::string& value) = 0;
  virtual void SetSbjbjgDm(const std::string& value) = 0;
  virtual void SetSbywxtbm(const std::string& value) = 0;
};

struct IGcxmwgljcxxItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{625BD191-EB39-4A91-BBEA-71DF974213BC}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  // GetItem of the list, typed; null outside 0 .. count-1.
  virtual rtl::ComPtr<IGcxmwgljcxxItem> GetGcxmwgljcxxItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IGcxmwgljcxxItem* item) = 0;
  // The first entry with the three values equal, else null.
  virtual rtl::ComPtr<IGcxmwgljcxxItem> FindByKeys(const std::string& dwbh, const std::string& sbjbjgDm, const std::string& gcxmid) = 0;
};

struct IGcxmgltjItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{15220753-E8BB-4E6E-934C-0404505D26DB}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  // GetItem of the list, typed; null outside 0 .. count-1.
  virtual rtl::ComPtr<IGcxmgltjItem> GetGcxmgltjItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IGcxmgltjItem* item) = 0;
  // A new list of clones of every entry, in order.
  virtual rtl::ComPtr<IGcxmgltjItems> Clone() = 0;
  // Entries whose cljgDm is not "00000" before the others.
  virtual void SortFailuresFirst() = 0;
  // The first entry with the four values equal, else null.
  virtual rtl::ComPtr<IGcxmgltjItem> FindByKeys(const std::string& sbywxtbm, const std::string& dwbh, const std::string& sbjbjgDm, const std::string& gcxmId) = 0;
};

struct IGcxmjcgltjItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{8CF3503A-8CBA-4D97-80E4-A1E9EFB25F0B}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  // GetItem of the list, typed; null outside 0 .. count-1.
  virtual rtl::ComPtr<IGcxmjcgltjItem> GetGcxmjcgltjItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IGcxmjcgltjItem* item) = 0;
  // Entries whose cljgDm is not "00000" before the others.
  virtual void SortFailuresFirst() = 0;
  // The first entry with the four values equal, else null.
  virtual rtl::ComPtr<IGcxmjcgltjItem> FindByKeys(const std::string& sbywxtbm, const std::string& dwbh, const std::string& sbjbjgDm, const std::string& gcxmid) = 0;
  // Entries whose cljgDm is not exactly "00000" (never submitted included).
  virtual int32_t CountFailed() = 0;
};

}  // namespace common
