#pragma once
// The items of the insurance-registration service: a construction project's registrations: tax offices, insured projects, insurance types and amount records. An item declares
// its getters, then its setters in the same order; a list its typed access, then its own operations.

#include <cstdint>
#include <string>

#include "common/intf/cbjfxxgl_djxx_intf.h"
#include "rtl/com_ptr.h"

namespace common {

struct IGcxmdjxxItem;
struct IGcxmcbxxItem;
struct IGcxmcbxzItem;
struct IGcxmcbxzjeItem;
struct IGcxmdjxxItems;
struct IGcxmcbxxItems;
struct IGcxmcbxzItems;
struct IGcxmcbxzjeItems;

struct IGcxmdjxxItem : IDjxxItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{AB9AAF8E-5E99-47B3-B816-174D7178D4ED}");
  using BaseInterface = IDjxxItem;
  virtual rtl::ComPtr<IGcxmcbxxItems> GetGcxmCbxxList() = 0;
  virtual void SetGcxmCbxxList(IGcxmcbxxItems* value) = 0;
  virtual rtl::ComPtr<IGcxmdjxxItem> Clone() = 0;
};

struct IGcxmcbxxItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{EB700160-5D1D-4EFE-9AC9-AE1ADDFDCEEC}");
  using BaseInterface = IItem;
  virtual rtl::ComPtr<IGcxmcbxzItems> GetGcxmCbxzList() = 0;
  virtual std::string GetDwbh() = 0;
  virtual std::string GetGcxmId() = 0;
  virtual std::string GetGcxmMc() = 0;
  virtual std::string GetHtje() = 0;
  virtual std::string GetLxdh() = 0;
  virtual std::string GetLxdz() = 0;
  virtual std::string GetLxrxm() = 0;
  virtual std::string GetSbjbjgDm() = 0;
  virtual std::string GetSbjbjgMc() = 0;
  virtual std::string GetSbywxtbm() = 0;
  virtual std::string GetXmfzrdh() = 0;
  virtual std::string GetXmfzrMc() = 0;
  virtual std::string GetXmhtbh() = 0;
  virtual std::string GetXmszdxzq() = 0;
  virtual std::string GetYxbz() = 0;
  virtual std::string GetYzbm() = 0;
  virtual void SetGcxmCbxzList(IGcxmcbxzItems* value) = 0;
  virtual void SetDwbh(const std::string& value) = 0;
  virtual void SetGcxmId(const std::string& value) = 0;
  virtual void SetGcxmMc(const std::string& value) = 0;
  virtual void SetHtje(const std::string& value) = 0;
  virtual void SetLxdh(const std::string& value) = 0;
  virtual void SetLxdz(const std::string& value) = 0;
  virtual void SetLxrxm(const std::string& value) = 0;
  virtual void SetSbjbjgDm(const std::string& value) = 0;
  virtual void SetSbjbjgMc(const std::string& value) = 0;
  virtual void SetSbywxtbm(const std::string& value) = 0;
  virtual void SetXmfzrdh(const std::string& value) = 0;
  virtual void SetXmfzrMc(const std::string& value) = 0;
  virtual void SetXmhtbh(const std::string& value) = 0;
  virtual void SetXmszdxzq(const std::string& value) = 0;
  virtual void SetYxbz(const std::string& value) = 0;
  virtual void SetYzbm(const std::string& value) = 0;
  virtual rtl::ComPtr<IGcxmcbxxItem> Clone() = 0;
};

struct IGcxmcbxzItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{A0F1856D-FAEF-430E-B03F-53F11F1BDE00}");
  using BaseInterface = IItem;
  virtual std::string GetJfbl() = 0;
  virtual std::string GetXmjsrq() = 0;
  virtual std::string GetXmksrq() = 0;
  virtual rtl::ComPtr<IGcxmcbxzjeItems> GetGcxmCbxzJeList() = 0;
  virtual std::string GetXzlxDm() = 0;
  virtual std::string GetZspmDm() = 0;
  virtual std::string GetZsxmDm() = 0;
  virtual std::string GetZszmDm() = 0;
  virtual void SetJfbl(const std::string& value) = 0;
  virtual void SetXmjsrq(const std::string& value) = 0;
  virtual void SetXmksrq(const std::string& value) = 0;
  virtual void SetGcxmCbxzJeList(IGcxmcbxzjeItems* value) = 0;
  virtual void SetXzlxDm(const std::string& value) = 0;
  virtual void SetZspmDm(const std::string& value) = 0;
  virtual void SetZsxmDm(const std::string& value) = 0;
  virtual void SetZszmDm(const std::string& value) = 0;
  virtual rtl::ComPtr<IGcxmcbxzItem> Clone() = 0;
};

struct IGcxmcbxzjeItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{719705FD-0A38-4788-A25E-05A24F6B81C5}");
  using BaseInterface = IItem;
  virtual std::string GetDjlx() = 0;
  virtual std::string GetGczzj() = 0;
  virtual std::string GetSbrq() = 0;
  virtual std::string GetZjje() = 0;
  virtual std::string GetZjjeId() = 0;
  virtual void SetDjlx(const std::string& value) = 0;
  virtual void SetGczzj(const std::string& value) = 0;
  virtual void SetSbrq(const std::string& value) = 0;
  virtual void SetZjje(const std::string& value) = 0;
  virtual void SetZjjeId(const std::string& value) = 0;
  virtual rtl::ComPtr<IGcxmcbxzjeItem> Clone() = 0;
};

struct IGcxmdjxxItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{50636713-8729-4ADF-B890-B91A5E53F1C6}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  // GetItem of the list, typed; null outside 0 .. count-1.
  virtual rtl::ComPtr<IGcxmdjxxItem> GetGcxmdjxxItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IGcxmdjxxItem* item) = 0;
  // A new list of clones of every entry, in order.
  virtual rtl::ComPtr<IGcxmdjxxItems> Clone() = 0;
  // The last entry with both codes equal, else null.
  virtual rtl::ComPtr<IGcxmdjxxItem> FindByTaxOfficeAndSection(const std::string& zgswjgDm, const std::string& zgswksDm) = 0;
  // The last entry of the tax office, else null.
  virtual rtl::ComPtr<IGcxmdjxxItem> FindByTaxOffice(const std::string& zgswjgDm) = 0;
};

struct IGcxmcbxxItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6C1AF4AC-631D-49FB-AA60-D4185097C934}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  // GetItem of the list, typed; null outside 0 .. count-1.
  virtual rtl::ComPtr<IGcxmcbxxItem> GetGcxmcbxxItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IGcxmcbxxItem* item) = 0;
  // A new list of clones of every entry, in order.
  virtual rtl::ComPtr<IGcxmcbxxItems> Clone() = 0;
  // Clones of the projects whose id and name contain the non-empty parts; none when both are empty.
  virtual rtl::ComPtr<IGcxmcbxxItems> SelectByProject(const std::string& idPart, const std::string& namePart) = 0;
  // The first entry with the four values equal, else null.
  virtual rtl::ComPtr<IGcxmcbxxItem> FindByKeys(const std::string& sbywxtbm, const std::string& sbjbjgDm, const std::string& dwbh, const std::string& gcxmId) = 0;
  // Entries whose yxbz is "Y" in either letter case.
  virtual int32_t CountValid() = 0;
};

struct IGcxmcbxzItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{DEECEE41-23C0-4E47-983D-0CD3D6C3E4D7}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  // GetItem of the list, typed; null outside 0 .. count-1.
  virtual rtl::ComPtr<IGcxmcbxzItem> GetGcxmcbxzItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IGcxmcbxzItem* item) = 0;
  // A new list of clones of every entry, in order.
  virtual rtl::ComPtr<IGcxmcbxzItems> Clone() = 0;
};

struct IGcxmcbxzjeItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{9D0A06C2-3DEF-4BBD-AE7C-F388FE806D73}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  // GetItem of the list, typed; null outside 0 .. count-1.
  virtual rtl::ComPtr<IGcxmcbxzjeItem> GetGcxmcbxzjeItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IGcxmcbxzjeItem* item) = 0;
  // A new list of clones of every entry, in order.
  virtual rtl::ComPtr<IGcxmcbxzjeItems> Clone() = 0;
};

}  // namespace common
