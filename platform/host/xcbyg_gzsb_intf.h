#pragma once
// The newly insured employees' wage manager (outside component): it loads the unit's new employees for a
// JSON query object into three lists (establishment staff, everybody else, retirees), keeps their typed
// wages, totals them, reads an import file, writes an export and submits rows. Amounts are currency values
// in ten-thousandths; a negative one is no amount. A failing operation keeps its reason for GetLastError.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/host_error_intf.h"
#include "host/new_insured_wage_row.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

using NewInsuredWageRows = std::vector<NewInsuredWageRow>;
// Person key + "_" + category -> that person's segment numbers.
using NewInsuredSegments = std::map<std::string, std::vector<int32_t>>;

struct IXcbygGzsbMgr : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{4617FB0D-2E86-4B48-8A2B-F84C6AA3ABDD}");

  // An empty list.
  virtual void NewRows(NewInsuredWageRows& rows) = 0;
  // query: {"xmzjhm", "zbry", "inited"}; result: {"Rs", "TotalJe", "bzRs", "TotalSBJe", "TotalYBJe"} (texts).
  virtual bool QueryTotals(const std::string& query, std::string& result, IProgressView* progress) = 0;
  // Loads the three lists for the query's filter.
  virtual bool LoadRows(const std::string& query, IProgressView* progress) = 0;
  // Stores the row's wages (found by person key, category and segment); text: the typed cell text.
  virtual bool SaveRow(const NewInsuredWageRow& row, const std::string& text) = 0;
  virtual bool SubmitRows(const NewInsuredWageRows& rows, IProgressView* progress) = 0;
  // request: {"filename", "zbry"}; message: what the import tells (may be empty).
  virtual bool ImportFile(const std::string& request, std::string& message, IProgressView* progress) = 0;
  // request: the query with "filename", "zbry" and "zgxx"; the workbook is created new, never replaced.
  virtual bool ExportRows(const std::string& request, const NewInsuredWageRows& rows, IProgressView* progress) = 0;
  virtual void GetLastError(rtl::ComPtr<IHostError>& error) = 0;
  virtual void GetEstablishedRows(NewInsuredWageRows& rows) = 0;
  // Non-establishment staff, or every employee of a unit that is no public institution.
  virtual void GetRows(NewInsuredWageRows& rows) = 0;
  virtual void GetRetiredRows(NewInsuredWageRows& rows) = 0;
  // Every loaded person with their segments.
  virtual void GetPersonSegments(NewInsuredSegments& segments) = 0;
  // The amount as the manager keeps it (cents; negative: none).
  virtual int64_t NormalizeAmount(int64_t amount) = 0;
  // "%.2n" of the amount.
  virtual std::string FormatAmount(int64_t amount) = 0;
  virtual void PrepareTypeLists(IProgressView* progress) = 0;
};

}  // namespace host
