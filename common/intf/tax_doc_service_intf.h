#pragma once
// The document-delivery service: the company's confirmation of electronic delivery, the delivered tax
// documents, their receipts and write-offs, the template query, the delivery-state names and the
// reminder of documents not yet downloaded. Failures go to the service's error object (code and text),
// which no operation clears.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "common/intf/items_intf.h"
#include "common/intf/query_condition_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"
#include "win/types.h"

namespace common {

// A delivered document; the texts are those of the document query's record.
// A list item (IItem adds no operation to IBusinessObject).
struct ITaxDocContentItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{46EFA7A2-7B05-4DCF-8FE4-DFF30F40A84F}");
  using BaseInterface = IItem;

  virtual std::string GetYBLSH() = 0;  // 17
  virtual std::string GetHZZZRDM() = 0;  // 18
  virtual std::string GetTFJGDM() = 0;  // 19
  virtual std::string GetHZZZRQ() = 0;  // 20
  virtual std::string GetLCSLID() = 0;  // 21
  virtual std::string GetWSUUID() = 0;  // 22
  virtual std::string GetSSDR() = 0;  // 23
  virtual std::string GetSDWSUUID() = 0;  // 24
  virtual std::string GetGYWSUUID() = 0;  // 25
  virtual std::string GetDZBZDSZLDM() = 0;  // 26
  virtual std::string GetDZBZDSZLMC() = 0;  // 27
  virtual std::string GetAJXXUUID() = 0;  // 28
  virtual std::string GetDJXH() = 0;  // 29
  virtual std::string GetNSRSBH() = 0;  // 30
  virtual std::string GetNSRMC() = 0;  // 31
  virtual std::string GetSDHZUUID() = 0;  // 32
  virtual std::string GetSDWSWSZG() = 0;  // 33
  virtual std::string GetZG() = 0;  // 34
  virtual std::string GetNH() = 0;  // 35
  virtual std::string GetWH() = 0;  // 36
  virtual std::string GetWSSDDZ() = 0;  // 37
  virtual std::string GetWSZZRQ() = 0;  // 38
  virtual std::string GetHZBH() = 0;  // 39
  virtual std::string GetNEWSWWSWSZG() = 0;  // 40
  virtual std::string GetQYFR() = 0;  // 41
  virtual std::string GetSCJYDZ() = 0;  // 42
  virtual std::string GetSDZTDM() = 0;  // 43
  virtual std::string GetSWJGJG() = 0;  // 44
  virtual std::string GetWSSDFSDM() = 0;  // 45
  virtual std::string GetLRRQ() = 0;  // 46
  virtual std::string GetXZZT() = 0;  // 47
  virtual void SetYBLSH(const std::string& value) = 0;  // 48
  virtual void SetHZZZRDM(const std::string& value) = 0;  // 49
  virtual void SetTFJGDM(const std::string& value) = 0;  // 50
  virtual void SetHZZZRQ(const std::string& value) = 0;  // 51
  virtual void SetLCSLID(const std::string& value) = 0;  // 52
  virtual void SetWSUUID(const std::string& value) = 0;  // 53
  virtual void SetSSDR(const std::string& value) = 0;  // 54
  virtual void SetSDWSUUID(const std::string& value) = 0;  // 55
  virtual void SetGYWSUUID(const std::string& value) = 0;  // 56
  virtual void SetDZBZDSZLDM(const std::string& value) = 0;  // 57
  virtual void SetDZBZDSZLMC(const std::string& value) = 0;  // 58
  virtual void SetAJXXUUID(const std::string& value) = 0;  // 59
  virtual void SetDJXH(const std::string& value) = 0;  // 60
  virtual void SetNSRSBH(const std::string& value) = 0;  // 61
  virtual void SetNSRMC(const std::string& value) = 0;  // 62
  virtual void SetSDHZUUID(const std::string& value) = 0;  // 63
  virtual void SetSDWSWSZG(const std::string& value) = 0;  // 64
  virtual void SetZG(const std::string& value) = 0;  // 65
  virtual void SetNH(const std::string& value) = 0;  // 66
  virtual void SetWH(const std::string& value) = 0;  // 67
  virtual void SetWSSDDZ(const std::string& value) = 0;  // 68
  virtual void SetWSZZRQ(const std::string& value) = 0;  // 69
  virtual void SetHZBH(const std::string& value) = 0;  // 70
  virtual void SetNEWSWWSWSZG(const std::string& value) = 0;  // 71
  virtual void SetQYFR(const std::string& value) = 0;  // 72
  virtual void SetSCJYDZ(const std::string& value) = 0;  // 73
  virtual void SetSDZTDM(const std::string& value) = 0;  // 74
  virtual void SetSWJGJG(const std::string& value) = 0;  // 75
  virtual void SetWSSDFSDM(const std::string& value) = 0;  // 76
  virtual void SetLRRQ(const std::string& value) = 0;  // 77
  virtual void SetXZZT(const std::string& value) = 0;  // 78
  // A new item with every value copied.
  virtual rtl::ComPtr<ITaxDocContentItem> Clone() = 0;  // 79
};

struct ITaxDocContentItems : IItems {
  // No identifier was published for this interface; this one only lets QueryInterface answer it.
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{06A8013A-32F5-4381-A8F6-72088D04BBC0}");
  using BaseInterface = IItems;
  using IItems::SetItem;

  // Null outside the list. (GetItem of the typed list.)
  virtual rtl::ComPtr<ITaxDocContentItem> GetDocItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, ITaxDocContentItem* item) = 0;
  // By LCSLID, then NSRSBH, then DJXH, each descending by code unit.
  virtual void Sort() = 0;
  // The items whose first ten characters of WSZZRQ lie within from .. to (an empty bound is open).
  virtual void Filter(const std::string& from, const std::string& to, rtl::ComPtr<ITaxDocContentItems>& list) = 0;
  // A new list with a clone of every item.
  virtual void Clone(rtl::ComPtr<ITaxDocContentItems>& list) = 0;
};

// The document query's condition: delivery dates, download state, and a text passed on as it is.
struct ITaxDoc_qc : IQueryCondition {
  // No identifier was published for this interface; this one only lets QueryInterface answer it.
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{063DF4F4-34F9-48E9-BD0D-7E3EF7539BBA}");
  using BaseInterface = IQueryCondition;

  virtual std::string Getsdrqq() = 0;
  virtual std::string Getsdrqz() = 0;
  virtual std::string Getdata() = 0;
  virtual std::string Getxzzt() = 0;
  virtual void Setsdrqq(const std::string& value) = 0;
  virtual void Setsdrqz(const std::string& value) = 0;
  virtual void Setdata(const std::string& value) = 0;
  virtual void Setxzzt(const std::string& value) = 0;
};

// The gateway's outcome for one document of a receipt or write-off.
struct ITaxDocDealItem : IItem {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{7A428A70-FEE8-4329-9BC3-1BB3A211C046}");
  using BaseInterface = IItem;

  virtual std::string GetHZBH() = 0;  // 17
  virtual std::string GetWSZG() = 0;  // 18
  virtual std::string GetSDHZUUID() = 0;  // 19
  virtual std::string GetWSUUID() = 0;  // 20
  virtual std::string GetCode() = 0;  // 21
  virtual std::string GetError() = 0;  // 22
  virtual void SetHZBH(const std::string& value) = 0;  // 23
  virtual void SetWSZG(const std::string& value) = 0;  // 24
  virtual void SetSDHZUUID(const std::string& value) = 0;  // 25
  virtual void SetWSUUID(const std::string& value) = 0;  // 26
  virtual void SetCode(const std::string& value) = 0;  // 27
  virtual void SetError(const std::string& value) = 0;  // 28
};

struct ITaxDocDealItems : IItems {
  // No identifier was published for this interface; this one only lets QueryInterface answer it.
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{2F882F3B-FE9E-48C0-9931-F07BEE6DEA48}");
  using BaseInterface = IItems;
  using IItems::SetItem;

  // Null outside the list. (GetItem of the typed list.)
  virtual rtl::ComPtr<ITaxDocDealItem> GetDealItem(int32_t index) = 0;
  virtual void SetItem(int32_t index, ITaxDocDealItem* item) = 0;
};

struct ITaxDocService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6D6EE95C-842E-4888-A9CE-B97F4A89F2D6}");

  virtual void GetErrorInfo(rtl::ComPtr<IErrorInfo>& error) = 0;  // 1
  // Whether the company confirmed electronic delivery ("0219").
  virtual bool CheckDocsValid(const std::string& djxh, bool& valid, int32_t& wssdtj,
                              host::IProgressView* progress) = 0;  // 2
  // Saves the confirmation ("0220").
  virtual bool SaveDocs(const std::string& djxh, const std::string& nsrsbh, const std::string& nsrmc,
                        const std::string& sfzzswwsdzsd, const std::string& wssdtj, bool& saved,
                        host::IProgressView* progress) = 0;  // 3
  // Receipts, one "0221" request per workflow instance, as a batch; results made when null, else cleared.
  virtual bool ConfirmDocs(ITaxDocContentItems* docs, rtl::ComPtr<ITaxDocDealItems>& results,
                           host::IProgressView* progress) = 0;  // 4
  // Write-off of the receipts ("0222").
  virtual bool DeleteDocs(ITaxDocContentItems* docs, rtl::ComPtr<ITaxDocDealItems>& results,
                          host::IProgressView* progress) = 0;  // 5
  // The delivered documents ("0218"); docs made when null, else cleared.
  virtual bool QueryDocs(ITaxDoc_qc* condition, rtl::ComPtr<ITaxDocContentItems>& docs,
                         host::IProgressView* progress) = 0;  // 6
  virtual void NewDocItems(rtl::ComPtr<ITaxDocContentItems>& list) = 0;  // 7
  // "" for a code without a name.
  virtual void GetDocStateName(const std::string& code, std::string& name) = 0;  // 8
  // The document templates ("0315").
  virtual bool synSwwsmbxxCx(const std::string& data, nlohmann::json& result) = 0;  // 9
  virtual void NewDocQuery(rtl::ComPtr<ITaxDoc_qc>& condition) = 0;  // 10
  // Looks in the background for documents not yet downloaded and posts the to-do item (0x8511) to window.
  virtual void RemindNewDocs(win::HWND window) = 0;  // 11
};

}  // namespace common
