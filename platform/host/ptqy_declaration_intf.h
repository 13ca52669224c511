#pragma once
// The declaration side of the platform enterprises' occupational-injury component (IPtqyIntf): the
// declaration items, their groups and the base amounts and floating ratios, and the operations of the
// declaration and records views. IPtqyDeclarations extends IPtqyIntf with the operations those views
// call, so that the widely included ptqy_intf.h stays as it is; the component answers it through
// IPtqyIntf's QueryInterface. Its lists answer the list interfaces of ptqy_intf.h as well.
//
// Declaration items (IPtqySbItem) carry "dwbh", "sbjbjgDm", "zsxmDm", "zspmDm", "zszmDm", the fee period
// "skssq", the payment standard "jfbz" (empty: no valid base amount and ratio), the order count "zdl" and
// the payable amount "yjfe". A declaration group (IPtqySbbcItem, one group becomes one declaration)
// carries "dwbh", "sbjbjgDm", "zgswjgDm" and after its submission "sbzt", "code" ("00000" success) and
// "message", with its items. The base/ratio list holds the company's base amounts "jfjze" and floating
// ratios "fdbl" per agency and levy codes.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/progress_view_intf.h"
#include "host/ptqy_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

struct IPtqySbItem : IFpsbRecord {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{FD99D3AD-19BE-4D47-9014-231E29DDA9C4}");
  using BaseInterface = IFpsbRecord;

  // An independent item with the same fields.
  virtual rtl::ComPtr<IPtqySbItem> Copy() = 0;
};

// The declaration items.
struct IPtqySbItemList : IPtqySbItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{B283EA11-7738-4F41-8F29-EEB6BBA36083}");
  using BaseInterface = IPtqySbItems;

  // Null for an index outside 0 .. count-1.
  virtual rtl::ComPtr<IPtqySbItem> GetItem(int32_t index) = 0;
  virtual int32_t AddItem(IPtqySbItem* item) = 0;
  // Nothing for an index outside the list.
  virtual void Delete(int32_t index) = 0;
  // The index of the first item that repeats an earlier one (same unit number, agency and three levy
  // codes), or -1.
  virtual int32_t FindDuplicate() = 0;
};

struct IPtqySbbcItem : IFpsbRecord {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{19BD4583-C074-4A53-AC78-C6CA0EFE4648}");
  using BaseInterface = IFpsbRecord;

  virtual rtl::ComPtr<IPtqySbItemList> GetItems() = 0;
};

// The declaration groups.
struct IPtqySbbcItemList : IPtqySbbcItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{E02D9049-08FB-4E5A-802C-B7812F953279}");
  using BaseInterface = IPtqySbbcItems;

  virtual rtl::ComPtr<IPtqySbbcItem> GetGroup(int32_t index) = 0;
  virtual int32_t AddGroup(IPtqySbbcItem* group) = 0;
  virtual void Delete(int32_t index) = 0;
  // The items of every group together.
  virtual int32_t ItemCount() = 0;
};

struct IPtqyBaseRatioList : IPtqyJfjzeFdblItems {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{9F697C33-C768-4B50-81A9-4FC4FADBD66B}");
  using BaseInterface = IPtqyJfjzeFdblItems;

  virtual void Delete(int32_t index) = 0;
  // The entry of the agency and levy codes, or -1.
  virtual int32_t Find(const std::string& sbjbjgDm, const std::string& zsxmDm, const std::string& zspmDm,
                       const std::string& zszmDm) = 0;
  // The payment standard of an entry ("" when its base amount or ratio is no positive number).
  virtual void GetStandard(int32_t index, std::string& text) = 0;
  // Whether the list was filled by a query.
  virtual int32_t GetLoaded() = 0;
};

struct IPtqyDeclarations : IPtqyIntf {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{2ABD75F5-330D-429B-943F-4E16A68E1075}");
  using BaseInterface = IPtqyIntf;

  // The unit numbers that have a valid agency, and the agencies of one unit number, as JSON arrays of
  // {"code", "name"}.
  virtual void GetUnitNumbers(nlohmann::json& list) = 0;
  virtual void GetAgencies(const std::string& dwbh, nlohmann::json& list) = 0;
  // New empty lists.
  virtual rtl::ComPtr<IPtqySbItemList> NewDeclarationItems() = 0;
  virtual rtl::ComPtr<IPtqyBaseRatioList> NewBaseRatioItems() = 0;
  // Fills the list with the company's base amounts and floating ratios; false with the last error.
  virtual bool QueryBaseRatio(IPtqyBaseRatioList* list, IProgressView* progress) = 0;
  // Fills the items with what the unit number and agency may declare, each with its payment standard.
  virtual void QueryDeclarableItems(const std::string& dwbh, const std::string& sbjbjgDm,
                                    IPtqyBaseRatioList* baseRatios, IPtqySbItemList* items) = 0;
  // One group per unit number, agency and tax office, in the order of their first items.
  virtual void GroupDeclarations(IPtqySbItemList* items, rtl::ComPtr<IPtqySbbcItemList>& groups) = 0;
  // Sends every group and writes its "sbzt", "code" and "message".
  virtual bool SubmitDeclarations(IPtqySbbcItemList* groups, IProgressView* progress) = 0;

  // The stored declaration records. A condition holds "sbzt" and "jkzt" as lists of quoted codes ("'0'",
  // "'2','0'") and the declaration dates "sbrqq", "sbrqz"; a malformed code list answers -1 (false).
  virtual int32_t CountRecords(const nlohmann::json& condition) = 0;
  // Page and size -1 give every matching record.
  virtual bool QueryRecords(const nlohmann::json& condition, int32_t page, int32_t size, nlohmann::json& records) = 0;
  // Stores the status that the result query wrote into the record ("sbzt").
  virtual bool SaveDeclarationStatus(const nlohmann::json& record) = 0;
  // Stores the payment state of the record from the payment query's result ("jkzt").
  virtual bool SavePaymentStatus(const nlohmann::json& record, const nlohmann::json& result) = 0;
  virtual bool QueryRecordDetail(const std::string& yblsh, nlohmann::json& detail) = 0;
  // Voids the declaration and writes its new state into the record.
  virtual bool VoidRecord(nlohmann::json& record, IProgressView* progress, int32_t share) = 0;
};

}  // namespace host
