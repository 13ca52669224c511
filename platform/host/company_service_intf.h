#pragma once
// The company service, an outside component: the company's registrations as code lists (tax offices,
// agencies, unit numbers, levy items, insurance types) and the start-up refreshes. Lists are code texts
// in order; JSON arrays hold code texts. Conventions in rcsb_mx_intf.h. The start-up progress names
// GetErrorText GetLastError.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/progress_view_intf.h"
#include "rtl/interface.h"

namespace host {

using CodeList = std::vector<std::string>;
// The progress callback of the start-up refreshes: the position reached.
using RefreshCallback = std::function<void(int32_t position)>;

struct ICompanyService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{7C3CC662-8890-440A-B618-AE87B612A6B8}");

  virtual void GetErrorText(std::string& text) = 0;
  virtual bool GetSwjgList(const std::string& djxh, CodeList& list, const std::string& valid) = 0;
  virtual void GetSwjgDmList(nlohmann::json& list) = 0;
  // Agency codes of the unit, or of all units when dwbh is empty.
  virtual bool GetSbjbjgList(const std::string& djxh, const std::string& zgswjg, const std::string& dwbh,
                             CodeList& list) = 0;
  virtual void GetSbjbjgListByDwbh(const std::string& dwbh, nlohmann::json& list) = 0;
  virtual void GetPtqySbjbjgList(const std::string& zgswjg, const std::string& dwbh, nlohmann::json& list) = 0;
  virtual bool GetDwbhStrings(const std::string& djxh, const std::string& zgswjg, CodeList& list,
                              const std::string& valid) = 0;
  // Unit numbers of the agency, of all agencies when it is empty.
  virtual void GetDwbhList(const std::string& sbjbjgDm, nlohmann::json& list) = 0;
  virtual void GetAllDwbhList(const std::string& zgswjg, const std::string& reserved1,
                              const std::string& reserved2, nlohmann::json& list) = 0;
  virtual void GetDwbhListAll(nlohmann::json& list) = 0;
  virtual bool GetZsxmList(const std::string& djxh, CodeList& list, const std::string& sbjbjgDm,
                           const std::string& dwbh) = 0;
  virtual void GetZsxmListJson(const std::string& zgswjg, const std::string& dwbh, const std::string& sbjbjgDm,
                               nlohmann::json& list) = 0;
  virtual bool GetZspmList(const std::string& djxh, CodeList& list, const std::string& sbjbjgDm,
                           const std::string& dwbh, const std::string& zsxmDm) = 0;
  virtual bool GetZszmList(const std::string& djxh, const std::string& zsxmDm, const std::string& zspmDm,
                           CodeList& list, const std::string& sbjbjgDm, const std::string& dwbh) = 0;
  // Its order fixes the amount columns of the employee-details dialog.
  virtual CodeList GetXzlxList() = 0;
  virtual void GetDwsbdjxh(std::string& text) = 0;

  // Company switch and start-up progress.
  virtual void SetLastError(const std::string& text) = 0;
  virtual void PrepareCompany() = 0;
  virtual void ResetForCompany() = 0;
  // JSON of the registrations; valid "Y" for the valid ones only.
  virtual void GetRegistrationList(const std::string& valid, nlohmann::json& list) = 0;
  virtual void GetRegistrationListAll(const std::string& valid, nlohmann::json& list) = 0;
  virtual void GetOtherRegistrationList(nlohmann::json& list) = 0;
  virtual void GetUnitText(const std::string& djxh, std::string& text) = 0;
  virtual bool FetchUnitRecord(const std::string& djxh, std::string& text, int32_t reserved,
                               const RefreshCallback& callback, int32_t amount) = 0;
  virtual bool UpdateUnitRegistrations(int32_t reserved1, int32_t reserved2, int32_t amount,
                                       const RefreshCallback& callback) = 0;
  virtual bool UpdateInsuredRegistrations(int32_t reserved, int32_t amount, const RefreshCallback& callback) = 0;
  virtual bool UpdatePtqyInsured(int32_t reserved, int32_t amount, const RefreshCallback& callback) = 0;
  // Start calls fill a token; polls answer -1 failed, 0 done, else running.
  virtual bool StartCollectionModes(std::string& token) = 0;
  virtual int32_t PollCollectionModes(const std::string& token) = 0;
  virtual bool StartUnitFlags(void* reserved, std::string& token) = 0;
  virtual int32_t PollUnitFlags(const std::string& token, int32_t reserved) = 0;

  // The platform enterprise's registration for the occupational-injury protection: fetched from the tax
  // side and stored (false with GetErrorText set), and the stored record (false when none is stored).
  virtual bool QueryPtqyRegistration(IProgressView* progress) = 0;
  virtual bool GetPtqyRegistration(nlohmann::json& record) = 0;

  // The company's registrations under a tax office, as the employee registration dialogs ask for them.
  // The codes of the tax offices where the company is registered.
  virtual void GetTaxOfficeCodes(nlohmann::json& codes) = 0;
  // The taxpayer's state there: holding "03" for a normal taxpayer, "07" for a cancelled registration.
  virtual void GetTaxpayerState(const std::string& swjgDm, std::string& state) = 0;
  // The social-insurance registration serial number there, empty when none.
  virtual void GetSbdjxh(const std::string& swjgDm, std::string& sbdjxh) = 0;
  // The valid agency codes there.
  virtual void GetAgencyCodes(const std::string& swjgDm, nlohmann::json& codes) = 0;
  // The refund views' questions: the registrations of a payer kind (objects with "sbjbjgDm", "dwbh",
  // "zgswjgDm", "zgswksMc"), the tax section of a competent tax office, and the administrative division
  // of a registration.
  virtual void GetRegistrations(const std::string& jfrlxDm, nlohmann::json& list) = 0;
  virtual void GetZgswksDm(const std::string& zgswjg, const std::string& jfrlxDm, std::string& text) = 0;
  virtual void GetXzqhDm(const std::string& jfrlxDm, const std::string& zgswjg, const std::string& dwbh,
                         const std::string& sbjbjgDm, std::string& text) = 0;
  // Refresh the unit's registration data after an association change; reserved as the callers pass
  // them (0, 0 and 33; 33, 0 and 0). text: the unit's insurance information as the caller handed it on.
  virtual bool UpdateInsuranceRegistration(const std::string& djxh, std::string& text, IProgressView* progress,
                                           int32_t reserved1, int32_t reserved2, int32_t reserved3) = 0;
  virtual bool UpdateInsuranceRegistrationEx(const std::string& djxh, void* reserved, IProgressView* progress,
                                             int32_t reserved1, int32_t reserved2, int32_t reserved3) = 0;
  // The employee list's questions: the company's unit numbers under a tax office, its insurance-type
  // codes, and its insurance accounts as unit number + "_" + agency code.
  virtual void GetUnitNumbers(const std::string& swjgDm, nlohmann::json& list) = 0;
  virtual CodeList GetInsuranceTypes() = 0;
  virtual CodeList GetInsuranceAccountKeys() = 0;
  // The company's insurance-type registrations under a tax office ("" for all): objects with "sbjbjgDm",
  // "xzlxDm", "dwbh" and "ksjfny".
  virtual void GetUnitRegistrations(const std::string& swjgDm, nlohmann::json& list) = 0;
  // The wage views' questions: the unit numbers of a registration serial number under a tax office, in
  // the order shown (valid "Y" for the valid ones only), and, in area "32", whether the unit declares
  // its wages by insurance type.
  virtual bool GetUnitNumberList(const std::string& djxh, const std::string& swjgDm, CodeList& list,
                                 const std::string& valid) = 0;
  virtual bool DeclaresByType() = 0;
  // The agency codes of the company's registrations under its tax office, sorted, each once; flags 0.
  virtual void GetSbjbjgCodes(const std::string& djxh, const std::string& zgswjg, int32_t flags,
                              std::vector<std::string>& codes) = 0;
  // The levy-item codes of the company's registrations, and the sub-item codes under one item ("" for
  // every item); flags 0.
  virtual void GetLevyItems(const std::string& djxh, std::vector<std::string>& codes) = 0;
  virtual void GetLevySubItems(const std::string& djxh, std::vector<std::string>& codes, int32_t flags1,
                               int32_t flags2, const std::string& zsxmDm) = 0;
};

}  // namespace host
