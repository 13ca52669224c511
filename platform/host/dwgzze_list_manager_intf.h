#pragma once
// The unit-total-wage manager's list operations: the unit numbers, the stored total-wage rows, their
// submission and the submission records with their details. Asked from the service library by its own
// id, beside IDwgzzeManager (which keeps NeedDeclare). Lists are JSON arrays of objects; every Boolean
// operation answers false on failure and leaves its error for GetLastError. Conventions in rcsb_mx_intf.h.

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "host/host_error_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

struct IDwgzzeListManager : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{3F0B7C52-8E1D-4A6B-9C27-5D41E8A3B690}");

  virtual void GetLastError(rtl::ComPtr<IHostError>& error) = 0;
  // Unit-number entries {"sbjbjgdm", "dwbh"}: those already known, or loaded afresh.
  virtual bool GetUnitNumbers(nlohmann::json& list) = 0;
  virtual bool LoadUnitNumbers(nlohmann::json& list, IProgressView* progress) = 0;
  // The stored rows matching the condition ("yxqq", "yxqz", "sbrqq", "sbrqz", "sbjbjgDm", "dwbh").
  virtual bool QueryTotalWages(const nlohmann::json& condition, nlohmann::json& rows, IProgressView* progress) = 0;
  // Puts the working list in the order it is shown.
  virtual void PrepareRows(nlohmann::json& rows, int32_t flags) = 0;
  // Sends the changed rows; one result row per submitted row.
  virtual bool SubmitTotalWages(const nlohmann::json& rows, nlohmann::json& results, IProgressView* progress) = 0;
  // One page of submission records ("tjsj_q", "tjsj_z", "zt", "pageSize", "pageNo").
  virtual bool QueryRecords(const nlohmann::json& condition, nlohmann::json& records, IProgressView* progress) = 0;
  // Fetches the results of records still in process.
  virtual bool FetchResults(const nlohmann::json& records, nlohmann::json& out, IProgressView* progress) = 0;
  // After FetchResults: whether a fetched result is a failure.
  virtual bool HasFailedResults() = 0;
  // The rows of one submission ("yblsh", and "sbjbjgDm", "dwbh", "czlx", "sbjg" as filters).
  virtual bool QueryRecordDetails(const nlohmann::json& condition, nlohmann::json& rows, IProgressView* progress) = 0;
};

}  // namespace host
