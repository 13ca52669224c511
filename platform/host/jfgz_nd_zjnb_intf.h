#pragma once
// The regional annual wage service for existing employees (outside component): it prepares the unit's
// existing employees of the contribution year for a person type, queries them with last year's wages
// beside the wages to declare, keeps typed wages, imports and exports workbooks, takes last year's wages
// over in one step and submits rows. Amounts are currency values in ten-thousandths; a negative one is no
// amount. Person-type codes: "" a unit that is no public institution, "1" establishment staff, "2"
// non-establishment staff, "3" retirees. A failing operation keeps its reason for GetLastError.

#include <cstdint>
#include <string>
#include <vector>

#include "host/existing_annual_wage_row.h"
#include "host/host_error_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

using ExistingAnnualWageRows = std::vector<ExistingAnnualWageRow>;

struct ExistingAnnualCondition {
  std::string nameFilter, idNumberFilter;  // plain substrings; empty: none
  std::string typeCode;
};

struct IJfgz_Nd_Zjnb_ServiceIntf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{155C2C36-D397-45FF-90EC-92A0F10F371E}");

  virtual void GetLastError(rtl::ComPtr<IHostError>& error) = 0;
  virtual bool Prepare(const std::string& typeCode, IProgressView* progress) = 0;
  virtual void NewQueryCondition(ExistingAnnualCondition& condition) = 0;
  virtual void NewRows(ExistingAnnualWageRows& rows) = 0;
  // The workbook template of the person type and template mode (0 with last year's wages, 1 without).
  virtual void GetTemplatePath(const std::string& typeCode, int32_t mode, std::string& path) = 0;
  // Every row of the condition, a person's periods next to each other.
  virtual bool QueryRows(const ExistingAnnualCondition& condition, ExistingAnnualWageRows& rows,
                         IProgressView* progress) = 0;
  virtual bool CompleteRows(ExistingAnnualWageRows& rows, IProgressView* progress) = 0;
  // Stores the row's wages (found by person key and month from).
  virtual bool SaveRow(const ExistingAnnualWageRow& row) = 0;
  // errorFile: the workbook of refused lines ("" when none).
  virtual bool ImportFile(const std::string& typeCode, int32_t mode, const ExistingAnnualCondition& condition,
                          const std::string& file, std::string& errorFile, ExistingAnnualWageRows& rows,
                          int32_t& read, int32_t& imported, IProgressView* progress) = 0;
  // Every declarable wage of the person type becomes last year's.
  virtual bool ApplyLastYearWages(const std::string& typeCode, ExistingAnnualWageRows& rows, IProgressView* progress) = 0;
  virtual bool SubmitRows(const ExistingAnnualWageRows& rows, IProgressView* progress) = 0;
  // Fills the workbook at file (a copied template).
  virtual bool ExportRows(const std::string& typeCode, int32_t mode, const ExistingAnnualCondition& condition,
                          const std::string& file, const ExistingAnnualWageRows& rows, IProgressView* progress) = 0;
  // The codes of the person types present, as one text ("12", "3" ...).
  virtual void GetPersonTypes(std::string& codes) = 0;
  virtual int32_t CountPersons(const ExistingAnnualCondition& condition) = 0;
  virtual int64_t TotalWage(const ExistingAnnualCondition& condition) = 0;
  virtual int64_t TotalSocialWage(const ExistingAnnualCondition& condition) = 0;
  virtual int64_t TotalMedicalWage(const ExistingAnnualCondition& condition) = 0;
};

}  // namespace host
