#pragma once
// A scriptable stand-in for the company service (scenario member "companyService"). Every operation
// answers from its script (scripted_operations.h); out values by parameter name: "list" (code lists and
// JSON arrays), "text", "token". GetXzlxList answers the out value "list" of its step. SetLastError keeps
// the text for GetErrorText. Every call is recorded.

#include <memory>

#include "host/company_service_intf.h"
#include "host/scripted/construction_projects.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedCompanyService : public rtl::InterfacedObject<ICompanyService> {
public:
  explicit ScriptedCompanyService(std::shared_ptr<CallJournal> journal) : script_("ICompanyService", journal) {}
  ScriptedOperations& Script() { return script_; }
  // Scripts and the construction projects' data (construction_projects.h).
  void Load(const nlohmann::json& member, const std::string& memberPath);
  // The scenario member's data, which no operation answers from.
  static const std::set<std::string>& DataMembers();

  void GetErrorText(std::string& text) override;
  bool GetSwjgList(const std::string& djxh, CodeList& list, const std::string& valid) override;
  void GetSwjgDmList(nlohmann::json& list) override;
  bool GetSbjbjgList(const std::string& djxh, const std::string& zgswjg, const std::string& dwbh,
                     CodeList& list) override;
  void GetSbjbjgListByDwbh(const std::string& dwbh, nlohmann::json& list) override;
  void GetPtqySbjbjgList(const std::string& zgswjg, const std::string& dwbh, nlohmann::json& list) override;
  bool GetDwbhStrings(const std::string& djxh, const std::string& zgswjg, CodeList& list,
                      const std::string& valid) override;
  void GetDwbhList(const std::string& sbjbjgDm, nlohmann::json& list) override;
  void GetAllDwbhList(const std::string& zgswjg, const std::string& reserved1, const std::string& reserved2,
                      nlohmann::json& list) override;
  void GetDwbhListAll(nlohmann::json& list) override;
  bool GetZsxmList(const std::string& djxh, CodeList& list, const std::string& sbjbjgDm,
                   const std::string& dwbh) override;
  void GetZsxmListJson(const std::string& zgswjg, const std::string& dwbh, const std::string& sbjbjgDm,
                       nlohmann::json& list) override;
  bool GetZspmList(const std::string& djxh, CodeList& list, const std::string& sbjbjgDm, const std::string& dwbh,
                   const std::string& zsxmDm) override;
  bool GetZszmList(const std::string& djxh, const std::string& zsxmDm, const std::string& zspmDm, CodeList& list,
                   const std::string& sbjbjgDm, const std::string& dwbh) override;
  CodeList GetXzlxList() override;
  void GetDwsbdjxh(std::string& text) override;
  void SetLastError(const std::string& text) override;
  void PrepareCompany() override;
  void ResetForCompany() override;
  void GetRegistrationList(const std::string& valid, nlohmann::json& list) override;
  void GetRegistrationListAll(const std::string& valid, nlohmann::json& list) override;
  void GetOtherRegistrationList(nlohmann::json& list) override;
  void GetUnitText(const std::string& djxh, std::string& text) override;
  bool FetchUnitRecord(const std::string& djxh, std::string& text, int32_t reserved, const RefreshCallback& callback,
                       int32_t amount) override;
  bool UpdateUnitRegistrations(int32_t reserved1, int32_t reserved2, int32_t amount,
                               const RefreshCallback& callback) override;
  // Recorded with their arguments (insurance_registration_updates.cpp).
  bool UpdateInsuranceRegistration(const std::string& djxh, std::string& text, IProgressView* progress,
                                   int32_t reserved1, int32_t reserved2, int32_t reserved3) override;
  bool UpdateInsuranceRegistrationEx(const std::string& djxh, void* reserved, IProgressView* progress,
                                     int32_t reserved1, int32_t reserved2, int32_t reserved3) override;
  bool UpdateInsuredRegistrations(int32_t reserved, int32_t amount, const RefreshCallback& callback) override;
  bool UpdatePtqyInsured(int32_t reserved, int32_t amount, const RefreshCallback& callback) override;
  bool StartCollectionModes(std::string& token) override;
  int32_t PollCollectionModes(const std::string& token) override;
  bool StartUnitFlags(void* reserved, std::string& token) override;
  int32_t PollUnitFlags(const std::string& token, int32_t reserved) override;
  bool QueryPtqyRegistration(IProgressView* progress) override;
  // The out value "record" of its step, when that step succeeds with an object.
  bool GetPtqyRegistration(nlohmann::json& record) override;
  // The tax-office answers (scripted_company_offices.cpp): out values "codes", "state", "sbdjxh".
  void GetTaxOfficeCodes(nlohmann::json& codes) override;
  void GetTaxpayerState(const std::string& swjgDm, std::string& state) override;
  void GetSbdjxh(const std::string& swjgDm, std::string& sbdjxh) override;
  void GetAgencyCodes(const std::string& swjgDm, nlohmann::json& codes) override;
  // Out value "registrations"; an empty array when unscripted.
  void GetUnitRegistrations(const std::string& swjgDm, nlohmann::json& list) override;
  // Out "codes" (company_agency_codes.cpp).
  void GetSbjbjgCodes(const std::string& djxh, const std::string& zgswjg, int32_t flags,
                      std::vector<std::string>& codes) override;
  // Out "codes", in their scripted order (company_agency_codes.cpp).
  void GetLevyItems(const std::string& djxh, std::vector<std::string>& codes) override;
  void GetLevySubItems(const std::string& djxh, std::vector<std::string>& codes, int32_t flags1, int32_t flags2,
                       const std::string& zsxmDm) override;
  // The refund questions (company_refund_answers.cpp): "list" passed on as the script gives it, whatever
  // its type; "text".
  void GetRegistrations(const std::string& jfrlxDm, nlohmann::json& list) override;
  void GetZgswksDm(const std::string& zgswjg, const std::string& jfrlxDm, std::string& text) override;
  void GetXzqhDm(const std::string& jfrlxDm, const std::string& zgswjg, const std::string& dwbh,
                 const std::string& sbjbjgDm, std::string& text) override;

  // The employee list's questions (company_insurance_accounts.cpp): out value "list", an array.
  void GetUnitNumbers(const std::string& swjgDm, nlohmann::json& list) override;
  CodeList GetInsuranceTypes() override;
  CodeList GetInsuranceAccountKeys() override;
  // Unscripted: false, the employee-level data in use.
  bool EmployeeListOff(const std::string& djxh, const std::string& swjgDm) override;

  // The wage views' questions (company_wage_modes.cpp): out value "list"; an unscripted mode answers
  // by person (false).
  bool GetUnitNumberList(const std::string& djxh, const std::string& swjgDm, CodeList& list,
                         const std::string& valid) override;
  bool DeclaresByType() override;
  // company_registration_sync.cpp: flags from the script; SyncDwcbxx's error is its step's error.
  bool SyncDwdjxx(bool all, const std::string& reserved1, const std::string& reserved2,
                  const std::string& reserved3, const std::string& reserved4) override;
  bool SyncDwcbxx(const std::string& djxh, std::string& error, const std::string& reserved1,
                  const std::string& reserved2, const std::string& reserved3, const std::string& reserved4) override;
  bool SyncDwcbxxXj(const std::string& djxh, const std::string& reserved1, const std::string& reserved2,
                    const std::string& reserved3, const std::string& reserved4,
                    const std::string& reserved5) override;

  // The construction projects (construction_project_answers.cpp), from the data unless scripted:
  // out values "projects", "details", "project".
  bool UpdateConstructionProjects(IProgressView* progress, int32_t share, int32_t reserved1,
                                  int32_t reserved2) override;
  void GetConstructionProjects(void* reserved1, void* reserved2, nlohmann::json& projects) override;
  void GetConstructionProjectDetail(const nlohmann::json& filter, nlohmann::json& details) override;
  int32_t GetProjectCollectMode() override;
  bool CalculateProjectFee(nlohmann::json& project, IProgressView* progress, int32_t share, int32_t reserved1,
                           int32_t reserved2) override;

private:
  bool AnswerCodes(const std::string& operation, nlohmann::json arguments, CodeList& list);
  void AnswerList(const std::string& operation, nlohmann::json arguments, nlohmann::json& list);
  // A refresh tells its callback the amount reached when it succeeded.
  bool AnswerRefresh(const std::string& operation, nlohmann::json arguments, int32_t amount,
                     const RefreshCallback& callback);

  ScriptedOperations script_;
  ConstructionProjects projects_;
};

}  // namespace host
