#pragma once
// The items of the insurance-registration service: an employing unit's registrations with the tax authority, their insurance registrations and insurance types. An item declares
// its getters, then its setters in the same order; a list its typed access, then its own operations.

#include <cstdint>
#include <string>

#include "common/intf/cbjfxxgl_djxx_intf.h"
#include "rtl/com_ptr.h"

namespace common {

struct IDwdjxxItem;
struct IDwcbxxItem;
struct IDwcbxzItem;
struct IDwdjxxItems;
struct IDwcbxxItems;
struct IDwcbxzItems;

struct IDwdjxxItem : IDjxxItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{A7C38662-FC4C-4B32-81C7-7FCF0BD51119}");
  using BaseInterface = IDjxxItem;
  virtual rtl::ComPtr<IDwcbxxItems> GetDwCbxxList() = 0;
  virtual std::string GetDwlxDm() = 0;
  virtual void SetDwCbxxList(IDwcbxxItems* value) = 0;
  virtual void SetDwlxDm(const std::string& value) = 0;
  virtual rtl::ComPtr<IDwdjxxItem> Clone() = 0;
};

struct IDwcbxxItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{B99548B3-6564-4D6C-9D52-F54DE5DE4683}");
  using BaseInterface = IItem;
  virtual rtl::ComPtr<IDwcbxzItems> GetDwCbxzlist() = 0;
  virtual std::string GetDjzclxDm() = 0;
  virtual std::string GetDjzclxMc() = 0;
  virtual std::string GetDwcbztDm() = 0;
  virtual std::string GetDwcbztMc() = 0;
  virtual std::string GetDwsbbm() = 0;
  virtual std::string GetLxdh() = 0;
  virtual std::string GetLxdz() = 0;
  virtual std::string GetLxrxm() = 0;
  virtual std::string GetSbjbjgDm() = 0;
  virtual std::string GetSbjbjgMc() = 0;
  virtual std::string GetSshyDm() = 0;
  virtual std::string GetSshyMc() = 0;
  virtual std::string GetTsdwlbDm() = 0;
  virtual std::string GetTsdwlbMc() = 0;
  virtual std::string GetXzqhDm() = 0;
  virtual std::string GetXzqhMc() = 0;
  virtual std::string GetYxbz() = 0;
  virtual std::string GetYzbm() = 0;
  virtual void SetDwCbxzlist(IDwcbxzItems* value) = 0;
  virtual void SetDjzclxDm(const std::string& value) = 0;
  virtual void SetDjzclxMc(const std::string& value) = 0;
  virtual void SetDwcbztDm(const std::string& value) = 0;
  virtual void SetDwcbztMc(const std::string& value) = 0;
  virtual void SetDwsbbm(const std::string& value) = 0;
  virtual void SetLxdh(const std::string& value) = 0;
  virtual void SetLxdz(const std::string& value) = 0;
  virtual void SetLxrxm(const std::string& value) = 0;
  virtual void SetSbjbjgDm(const std::string& value) = 0;
  virtual void SetSbjbjgMc(const std::string& value) = 0;
  virtual void SetSshyDm(const std::string& value) = 0;
  virtual void SetSshyMc(const std::string& value) = 0;
  virtual void SetTsdwlbDm(const std::string& value) = 0;
  virtual void SetTsdwlbMc(const std::string& value) = 0;
  virtual void SetXzqhDm(const std::string& value) = 0;
  virtual void SetXzqhMc(const std::string& value) = 0;
  virtual void SetYxbz(const std::string& value) = 0;
  virtual void SetYzbm(const std::string& value) = 0;
  virtual rtl::ComPtr<IDwcbxxItem> Clone() = 0;
  virtual std::string GetSbdjxh() = 0;
  virtual void SetSbdjxh(const std::string& value) = 0;
};

struct IDwcbxzItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{9F86EE1C-7159-426A-AF25-088B2E6E176A}");
  using BaseInterface = IItem;
  virtual std::string GetDwcbjfztDm() = 0;
  virtual std::string GetDwcbjfztMc() = 0;
  virtual std::string GetDwcbtslbDm() = 0;
  virtual std::string GetDwcbtslbMc() = 0;
  virtual std::string GetJsbzDm() = 0;
  virtual std::string GetKsjfyf() = 0;
  virtual std::string GetTcqBm() = 0;
  virtual std::string GetTcqMc() = 0;
  virtual std::string GetTzjfyf() = 0;
  virtual std::string GetZspmDm() = 0;
  virtual std::string GetZsxmDm() = 0;
  virtual std::string GetZszmDm() = 0;
  virtual void SetDwcbjfztDm(const std::string& value) = 0;
  virtual void SetDwcbjfztMc(const std::string& value) = 0;
  virtual void SetDwcbtslbDm(const std::string& value) = 0;
  virtual void SetDwcbtslbMc(const std::string& value) = 0;
  virtual void SetJsbzDm(const std::string& value) = 0;
  virtual void SetKsjfyf(const std::string& value) = 0;
  virtual void SetTcqBm(const std::string& value) = 0;
  virtual void SetTcqMc(const std::string& value) = 0;
  virtual void SetTzjfyf(const std::string& value) = 0;
  virtual void SetZspmDm(const std::string& value) = 0;
  virtual void SetZsxmDm(const std::string& value) = 0;
  virtual void SetZszmDm(const std::string& value) = 0;
  virtual rtl::ComPtr<IDwcbxzItem> Clone() = 0;
  virtual std::string GetCbxzId() = 0;
  virtual std::string GetXzlxDm() = 0;
  virtual void SetCbxzId(const std::string& value) = 0;
  virtual void SetXzlxDm(const std::string& value) = 0;
};

struct IDwdjxxItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{A599AB54-E053-4925-A88A-A4C3D2BCCF63}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  // GetItem of the list, typed; null outside 0 .. count-1.
  virtual rtl::ComPtr<IDwdjxxItem> GetDwdjxxItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IDwdjxxItem* item) = 0;
  // The first entry with both codes equal, else null.
  virtual rtl::ComPtr<IDwdjxxItem> FindByTaxOfficeAndSection(const std::string& zgswjgDm, const std::string& zgswksDm) = 0;
  // The first entry of the tax office, else null.
  virtual rtl::ComPtr<IDwdjxxItem> FindByTaxOffice(const std::string& zgswjgDm) = 0;
};

struct IDwcbxxItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{2FD771A9-DF40-4B2A-B209-7AB9367F7498}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  // GetItem of the list, typed; null outside 0 .. count-1.
  virtual rtl::ComPtr<IDwcbxxItem> GetDwcbxxItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IDwcbxxItem* item) = 0;
  // A new list of clones of every entry, in order.
  virtual rtl::ComPtr<IDwcbxxItems> Clone() = 0;
  // Clones of the entries with that dwsbbm, in order.
  virtual rtl::ComPtr<IDwcbxxItems> SelectByDwsbbm(const std::string& dwsbbm) = 0;
  // Removes every entry with both values equal.
  virtual void DeleteByDwsbbmAndAgency(const std::string& dwsbbm, const std::string& sbjbjgDm) = 0;
  // Clones of the entries whose dwsbbm contains the text; none for "".
  virtual rtl::ComPtr<IDwcbxxItems> SelectByDwsbbmPart(const std::string& text) = 0;
  // The first entry with both values equal, else null.
  virtual rtl::ComPtr<IDwcbxxItem> FindByAgencyAndDwsbbm(const std::string& sbjbjgDm, const std::string& dwsbbm) = 0;
  // Entries whose yxbz is "Y" in either letter case.
  virtual int32_t CountValid() = 0;
};

struct IDwcbxzItems : IItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{438685A5-2483-4BB9-B637-F2556AB1E303}");
  using BaseInterface = IItems;
  using IItems::SetItem;
  // GetItem of the list, typed; null outside 0 .. count-1.
  virtual rtl::ComPtr<IDwcbxzItem> GetDwcbxzItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, IDwcbxzItem* item) = 0;
  // A new list of clones of every entry, in order.
  virtual rtl::ComPtr<IDwcbxzItems> Clone() = 0;
  // The first entry of the id, else null.
  virtual rtl::ComPtr<IDwcbxzItem> FindByCbxzId(const std::string& cbxzId) = 0;
};

}  // namespace common
