/*
 * Gives tests a complete implementation of the company service in which they replace just the
 * operations they script. Each operation here throws before touching its arguments, so output
 * parameters keep the caller's values and callbacks are not run. Throwing, instead of returning an
 * empty list or false, keeps an unexpected call from passing for an ordinary result. The
 * exceptions come from one helper, which puts the operation's name into the text.
 */
#pragma once
// Test support: a company service whose every operation raises as not used by the test; tests derive from
// it and override the operations they use.

#include <string>

#include <nlohmann/json.hpp>

#include "host/company_service_intf.h"
#include "rtl/exception.h"
#include "rtl/interfaced_object.h"

namespace pellidor::testing {

// The override marks make the compiler reject an operation whose signature no longer matches the
// interface. An abstract operation added to the interface needs an entry here before derived
// classes can be created again.
class UnusedCompanyService : public rtl::InterfacedObject<host::ICompanyService> {
public:
  // A test that scripts a failing operation usually has to replace this too, since callers such as
  // the platform enterprise page ask for the error text after a false result.
  void GetErrorText(std::string& text) override { throw Unused("GetErrorText"); }
  // For operations with a bool result the exception is not the same as false: the caller's own
  // handling of a failure does not run.
  bool GetSwjgList(const std::string& djxh, host::CodeList& list, const std::string& valid) override { throw Unused("GetSwjgList"); }
  void GetSwjgDmList(nlohmann::json& list) override { throw Unused("GetSwjgDmList"); }
  bool GetSbjbjgList(const std::string& djxh, const std::string& zgswjg, const std::string& dwbh, host::CodeList& list) override { throw Unused("GetSbjbjgList"); }
  void GetSbjbjgListByDwbh(const std::string& dwbh, nlohmann::json& list) override { throw Unused("GetSbjbjgListByDwbh"); }
  void GetPtqySbjbjgList(const std::string& zgswjg, const std::string& dwbh, nlohmann::json& list) override { throw Unused("GetPtqySbjbjgList"); }
  bool GetDwbhStrings(const std::string& djxh, const std::string& zgswjg, host::CodeList& list, const std::string& valid) override { throw Unused("GetDwbhStrings"); }
  void GetDwbhList(const std::string& sbjbjgDm, nlohmann::json& list) override { throw Unused("GetDwbhList"); }
  void GetAllDwbhList(const std::string& zgswjg, const std::string& reserved1, const std::string& reserved2, nlohmann::json& list) override { throw Unused("GetAllDwbhList"); }
  void GetDwbhListAll(nlohmann::json& list) override { throw Unused("GetDwbhListAll"); }
  bool GetZsxmList(const std::string& djxh, host::CodeList& list, const std::string& sbjbjgDm, const std::string& dwbh) override { throw Unused("GetZsxmList"); }
  void GetZsxmListJson(const std::string& zgswjg, const std::string& dwbh, const std::string& sbjbjgDm, nlohmann::json& list) override { throw Unused("GetZsxmListJson"); }
  bool GetZspmList(const std::string& djxh, host::CodeList& list, const std::string& sbjbjgDm, const std::string& dwbh, const std::string& zsxmDm) override { throw Unused("GetZspmList"); }
  bool GetZszmList(const std::string& djxh, const std::string& zsxmDm, const std::string& zspmDm, host::CodeList& list, const std::string& sbjbjgDm, const std::string& dwbh) override { throw Unused("GetZszmList"); }
  // Returns its list as the result, not through a parameter; the throw ends the function, so no
  // return statement is needed.
  host::CodeList GetXzlxList() override { throw Unused("GetXzlxList"); }
  void GetDwsbdjxh(std::string& text) override { throw Unused("GetDwsbdjxh"); }
  // Even merely recording an error counts as a use, so code that does so on its failure path needs
  // an override in the test.
  void SetLastError(const std::string& text) override { throw Unused("SetLastError"); }
  // With no result to examine, the exception is the only sign that the operation was called.
  void PrepareCompany() override { throw Unused("PrepareCompany"); }
  void ResetForCompany() override { throw Unused("ResetForCompany"); }
  void GetRegistrationList(const std::string& valid, nlohmann::json& list) override { throw Unused("GetRegistrationList"); }
  void GetRegistrationListAll(const std::string& valid, nlohmann::json& list) override { throw Unused("GetRegistrationListAll"); }
  void GetOtherRegistrationList(nlohmann::json& list) override { throw Unused("GetOtherRegistrationList"); }
  void GetUnitText(const std::string& djxh, std::string& text) override { throw Unused("GetUnitText"); }
  // The refresh callback is not called, so a test that waits for it has to override this and call
  // it.
  bool FetchUnitRecord(const std::string& djxh, std::string& text, int32_t reserved, const host::RefreshCallback& callback, int32_t amount) override { throw Unused("FetchUnitRecord"); }
  bool UpdateUnitRegistrations(int32_t reserved1, int32_t reserved2, int32_t amount, const host::RefreshCallback& callback) override { throw Unused("UpdateUnitRegistrations"); }
  bool UpdateInsuredRegistrations(int32_t reserved, int32_t amount, const host::RefreshCallback& callback) override { throw Unused("UpdateInsuredRegistrations"); }
  bool UpdatePtqyInsured(int32_t reserved, int32_t amount, const host::RefreshCallback& callback) override { throw Unused("UpdatePtqyInsured"); }
  // Starting yields a token that polling takes, so a test of the whole sequence overrides both
  // operations.
  bool StartCollectionModes(std::string& token) override { throw Unused("StartCollectionModes"); }
  int32_t PollCollectionModes(const std::string& token) override { throw Unused("PollCollectionModes"); }
  bool StartUnitFlags(void* reserved, std::string& token) override { throw Unused("StartUnitFlags"); }
  int32_t PollUnitFlags(const std::string& token, int32_t reserved) override { throw Unused("PollUnitFlags"); }
  // Reports success only; the record is obtained through GetPtqyRegistration. A double normally
  // replaces the two together over one stored record, as the company page's tests do.
  bool QueryPtqyRegistration(host::IProgressView* progress) override { throw Unused("QueryPtqyRegistration"); }
  bool GetPtqyRegistration(nlohmann::json& record) override { throw Unused("GetPtqyRegistration"); }
  void GetTaxOfficeCodes(nlohmann::json& codes) override { throw Unused("GetTaxOfficeCodes"); }
  void GetTaxpayerState(const std::string& swjgDm, std::string& state) override { throw Unused("GetTaxpayerState"); }
  void GetSbdjxh(const std::string& swjgDm, std::string& sbdjxh) override { throw Unused("GetSbdjxh"); }
  void GetAgencyCodes(const std::string& swjgDm, nlohmann::json& codes) override { throw Unused("GetAgencyCodes"); }
  // The parameters can stay unnamed, because their types alone decide which operation is
  // overridden.
  void GetUnitRegistrations(const std::string&, nlohmann::json&) override { throw Unused("GetUnitRegistrations"); }
  void GetSbjbjgCodes(const std::string&, const std::string&, int32_t, std::vector<std::string>&) override {
    throw Unused("GetSbjbjgCodes");
  }
  void GetLevyItems(const std::string&, std::vector<std::string>&) override { throw Unused("GetLevyItems"); }
  void GetLevySubItems(const std::string&, std::vector<std::string>&, int32_t, int32_t, const std::string&) override {
    throw Unused("GetLevySubItems");
  }
  void GetRegistrations(const std::string&, nlohmann::json&) override { throw Unused("GetRegistrations"); }
  void GetZgswksDm(const std::string&, const std::string&, std::string&) override { throw Unused("GetZgswksDm"); }
  void GetXzqhDm(const std::string&, const std::string&, const std::string&, const std::string&,
                 std::string&) override {
    throw Unused("GetXzqhDm");
  }
  bool UpdateInsuranceRegistration(const std::string&, std::string&, host::IProgressView*, int32_t, int32_t, int32_t) override { throw Unused("UpdateInsuranceRegistration"); }
  // Separate from the operation without "Ex": overriding one leaves the other throwing.
  bool UpdateInsuranceRegistrationEx(const std::string&, void*, host::IProgressView*, int32_t, int32_t, int32_t) override { throw Unused("UpdateInsuranceRegistrationEx"); }
  void GetUnitNumbers(const std::string&, nlohmann::json&) override { throw Unused("GetUnitNumbers"); }
  host::CodeList GetInsuranceTypes() override { throw Unused("GetInsuranceTypes"); }
  host::CodeList GetInsuranceAccountKeys() override { throw Unused("GetInsuranceAccountKeys"); }
  // Neither answer is assumed for a yes-or-no question; a test that reaches it has to choose one.
  bool EmployeeListOff(const std::string& djxh, const std::string& swjgDm) override { throw Unused("EmployeeListOff"); }
  bool GetUnitNumberList(const std::string&, const std::string&, host::CodeList&, const std::string&) override {
    throw Unused("GetUnitNumberList");
  }
  bool DeclaresByType() override { throw Unused("DeclaresByType"); }
  bool SyncDwdjxx(bool, const std::string&, const std::string&, const std::string&, const std::string&) override {
    throw Unused("SyncDwdjxx");
  }
  bool SyncDwcbxx(const std::string&, std::string&, const std::string&, const std::string&, const std::string&,
                  const std::string&) override {
    throw Unused("SyncDwcbxx");
  }
  // Differs from SyncDwcbxx in its second parameter, which is constant here and can be written
  // there, so an override cannot be copied between them unchanged.
  bool SyncDwcbxxXj(const std::string&, const std::string&, const std::string&, const std::string&,
                    const std::string&, const std::string&) override {
    throw Unused("SyncDwcbxxXj");
  }
  bool UpdateConstructionProjects(host::IProgressView*, int32_t, int32_t, int32_t) override {
    throw Unused("UpdateConstructionProjects");
  }
  void GetConstructionProjects(void*, void*, nlohmann::json&) override { throw Unused("GetConstructionProjects"); }
  void GetConstructionProjectDetail(const nlohmann::json&, nlohmann::json&) override {
    throw Unused("GetConstructionProjectDetail");
  }
  // No default mode is returned, since any number could steer the caller into a branch the test
  // did not choose.
  int32_t GetProjectCollectMode() override { throw Unused("GetProjectCollectMode"); }
  bool CalculateProjectFee(nlohmann::json&, host::IProgressView*, int32_t, int32_t, int32_t) override {
    throw Unused("CalculateProjectFee");
  }

protected:
  // Unused("GetXzqhDm") gives "ICompanyService.GetXzqhDm is not used by this test". The name is
  // plain text the compiler does not check, so it must be changed along with the operation. The
  // exception is returned and thrown by the caller, which lets the compiler see that functions
  // with a result do not run off their end.
  static rtl::Exception Unused(const char* operation) {
    // The first part is made a std::string because two character pointers cannot be joined with +.
    return rtl::Exception(std::string("ICompanyService.") + operation + " is not used by this test");
  }
};

}  // namespace pellidor::testing
