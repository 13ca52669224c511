#pragma once
// The retired employees' wage service (退休职工缴费工资), outside components: a retiree's wage lines (one
// per handling agency, unit number, person number and insurance type) are staged for one effective
// year, given wages, checked and submitted as a declaration of type 4, whose rows are read back by its
// serial number. Persons are found by a search whose result also holds their wage lines. Amounts are
// currency values, -1 for none. A failing operation keeps its reason for GetLastError. Batch
// parameters and the declaration context are those of the wage family (njfgz_items_intf.h).

#include <cstdint>
#include <string>

#include "host/host_error_intf.h"
#include "host/njfgz_items_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

// One wage line of a retiree.
struct Ihntxzggz_item : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{3B8E61D2-5A07-4C3E-8F21-6D0A9C4E7B01}");

  virtual void Clone(rtl::ComPtr<Ihntxzggz_item>& copy) = 0;
  virtual void GetName(std::string& text) = 0;
  virtual void GetIdTypeCode(std::string& code) = 0;
  virtual void GetIdNumber(std::string& text) = 0;
  virtual void GetAgencyCode(std::string& code) = 0;  // table "sbjbjg"
  virtual void GetUnitNumber(std::string& text) = 0;
  virtual void GetPersonNumber(std::string& text) = 0;
  virtual void GetInsuranceTypeCode(std::string& code) = 0;
  virtual double GetWage() = 0;
  virtual void SetWage(double wage) = 0;
  virtual void GetErrorReason(std::string& text) = 0;
};

struct Ihntxzggz_items : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{3B8E61D2-5A07-4C3E-8F21-6D0A9C4E7B02}");

  virtual int32_t GetCount() = 0;
  // Null outside 0 .. count-1.
  virtual void GetItem(int32_t index, rtl::ComPtr<Ihntxzggz_item>& item) = 0;
  virtual void Add(Ihntxzggz_item* item) = 0;
};

// A person found by a search.
struct Ihntxzggz_ry3item : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{3B8E61D2-5A07-4C3E-8F21-6D0A9C4E7B03}");

  virtual void GetName(std::string& text) = 0;
  virtual void GetIdTypeCode(std::string& code) = 0;
  virtual void GetIdNumber(std::string& text) = 0;
};

struct Ihntxzggz_ry3list : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{3B8E61D2-5A07-4C3E-8F21-6D0A9C4E7B04}");

  virtual int32_t GetCount() = 0;
  virtual void GetItem(int32_t index, rtl::ComPtr<Ihntxzggz_ry3item>& person) = 0;
};

struct Ihntxzggz_qc : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{3B8E61D2-5A07-4C3E-8F21-6D0A9C4E7B05}");

  virtual void SetPageNo(int32_t page) = 0;
  virtual void SetPageSize(int32_t size) = 0;
  // Filters are values compared with the rows, never parts of a query text. Name and number match
  // as parts, the codes whole; empty: no filter.
  virtual void SetNameFilter(const std::string& text) = 0;
  virtual void SetIdTypeFilter(const std::string& code) = 0;
  virtual void SetIdNumberFilter(const std::string& text) = 0;
  virtual void SetAgencyFilter(const std::string& code) = 0;
  virtual void SetUnitNumberFilter(const std::string& text) = 0;
  virtual void SetSerialFilter(const std::string& yblsh) = 0;
};

// The last person search: its persons and their wage lines.
struct Ihntxzggz_ry3items : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{3B8E61D2-5A07-4C3E-8F21-6D0A9C4E7B06}");

  virtual void GetPersons(rtl::ComPtr<Ihntxzggz_ry3list>& persons) = 0;
  // The lines of the person that the condition names (name, document type and number), wage none.
  virtual void GetRowsOfPerson(Ihntxzggz_qc* condition, rtl::ComPtr<Ihntxzggz_items>& rows) = 0;
};

struct IhntxzggzIntf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{D2605B21-9697-4FD0-AC16-8410B6E7099A}");

  virtual void GetLastError(rtl::ComPtr<IHostError>& error) = 0;
  virtual void GetDeclareContext(rtl::ComPtr<IDeclareContext>& context) = 0;
  virtual bool PrepareDeclaration(IDeclareContext* context, IProgressView* progress) = 0;
  virtual void NewQueryCondition(rtl::ComPtr<Ihntxzggz_qc>& condition) = 0;
  virtual void NewBatchModifyParams(rtl::ComPtr<IWageBatchParams>& params) = 0;
  virtual void NewItems(rtl::ComPtr<Ihntxzggz_items>& items) = 0;
  virtual void NewPersonItems(rtl::ComPtr<Ihntxzggz_ry3list>& persons) = 0;
  // The template that the exports fill and the import reads.
  virtual void GetTemplatePath(std::string& file) = 0;

  virtual bool QueryStagedRows(rtl::ComPtr<Ihntxzggz_items>& rows, Ihntxzggz_qc* condition, IProgressView* progress) = 0;
  virtual int32_t CountStagedRows(Ihntxzggz_qc* condition) = 0;
  virtual void ClearStagedRows(IProgressView* progress) = 0;
  // A typed wage (no "," separators); false for no amount.
  virtual bool ParseWageAmount(const std::string& text, double& amount) = 0;
  virtual bool SaveRows(Ihntxzggz_items* rows, IProgressView* progress) = 0;
  virtual bool UpdateStagedRow(Ihntxzggz_item* row) = 0;
  virtual bool SaveBatchModifiedRows(Ihntxzggz_items* rows, IProgressView* progress) = 0;
  virtual bool DeleteStagedRows(Ihntxzggz_items* rows, IProgressView* progress) = 0;
  virtual void PreparePerson(Ihntxzggz_qc* condition) = 0;
  virtual void QueryPersons(rtl::ComPtr<Ihntxzggz_ry3items>& result, Ihntxzggz_qc* condition,
                            IProgressView* progress) = 0;
  // Stages every wage line of every retiree, without wages.
  virtual bool AddAllRetirees(IProgressView* progress) = 0;

  virtual bool CheckBeforeSubmit(Ihntxzggz_items* rows, IProgressView* progress) = 0;
  // False with the refused rows (their ErrorReason set), or with none when the reason is general.
  virtual bool CheckSubmitRules(Ihntxzggz_items* rows, rtl::ComPtr<Ihntxzggz_items>& errorRows,
                                IProgressView* progress) = 0;
  virtual bool SubmitDeclaration(Ihntxzggz_items* rows, IProgressView* progress) = 0;

  // The files: a copy of the template filled with the retirees' lines, the given rows, or read back.
  virtual bool FillImportTemplate(const std::string& file, IProgressView* progress) = 0;
  virtual bool ExportRetirees(const std::string& file, IProgressView* progress) = 0;
  virtual bool ExportRows(const std::string& file, Ihntxzggz_items* rows, IProgressView* progress) = 0;
  // Stages the good lines; the refused ones go to a new error file beside it (empty when none).
  virtual bool ImportWageFile(const std::string& file, std::string& errorFile, int32_t& succeeded,
                              int32_t& failed, IProgressView* progress) = 0;

  // The rows of submitted declarations (the serial filter selects one).
  virtual bool QueryDeclaredRows(rtl::ComPtr<Ihntxzggz_items>& rows, Ihntxzggz_qc* condition,
                                 IProgressView* progress) = 0;
  virtual int32_t CountDeclaredRows(Ihntxzggz_qc* condition) = 0;
};

}  // namespace host
