#pragma once
// Declaration and payment of special payers (construction projects), an outside component.
// Conventions in rcsb_mx_intf.h.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/progress_view_intf.h"
#include "rtl/interface.h"

namespace host {

struct ICjdwSbfSbIntf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{BDF2A41E-C3A0-40C6-ADDC-7A6D746FA910}");

  // Brings the declaration records into the local store; -1 on failure. The construction-unit records
  // call it SyncRecords (djxh, tax office, date range, progress, step, fee period); the office, the
  // progress and the fee period have no place here.
  virtual int32_t SyncSbjl(const std::string& djxh, int32_t reserved, const std::string& sbrqq,
                           const std::string& sbrqz, int32_t reserved1, int32_t reserved2, int32_t reserved3,
                           int32_t reserved4) = 0;
  // The construction-unit views call it GetErrorMsg.
  virtual void GetErrorText(std::string& text) = 0;
  // True when a stored declaration detail holds the receipt line's voucher and detail numbers; the
  // detail's keys join the line (IHdsbMgr.MatchReceipt likewise).
  virtual bool MatchReceipt(nlohmann::json& line) = 0;

  // The unit's due, undeclared items (应申报信息), fetched and kept by the component: how many; -1 on
  // failure. The progress object receives the share.
  virtual int32_t DownloadDueItems(const std::string& djxh, int32_t reserved, IProgressView* progress,
                                   int32_t share) = 0;
  // The distinct texts of the kept items, as JSON arrays of texts.
  virtual void GetDueUnitNumbers(nlohmann::json& list) = 0;
  virtual void GetDueAgencyCodes(nlohmann::json& list) = 0;
  virtual void GetDueProjectIds(nlohmann::json& list) = 0;
  virtual void GetDueNoticeNumbers(nlohmann::json& list) = 0;
  // The kept items matching the filters (each empty for no filter), as a JSON array of objects.
  virtual void QueryDueItems(const std::string& dwsbbm, const std::string& sbjbjgDm, const std::string& gcxmId,
                             const std::string& zjtzlsh, nlohmann::json& items) = 0;
  // Sends one declaration (kind 0 assessed items, 1 a project's self-declaration); the component writes
  // "sbzt" into it. False when it could not be sent.
  virtual bool SubmitDeclaration(const std::string& djxh, nlohmann::json& declaration, int32_t kind) = 0;
  // Asks for a sent declaration's outcome, writing "sbzt" and "message"; false when the query failed.
  virtual bool FetchSubmitResult(nlohmann::json& declaration) = 0;
  // The projects that have assessed (levied) information, for the request {"djxh"}: true with their ids
  // in the array.
  virtual bool QueryAssessedProjectIds(const nlohmann::json& request, nlohmann::json& ids, IProgressView* progress,
                                       int32_t share) = 0;
  // A project's earlier self-declarations: true with their rows.
  virtual bool QueryDeclarationHistory(const nlohmann::json& project, nlohmann::json& rows, int32_t reserved1,
                                       int32_t reserved2) = 0;
  // The stored declarations matching the filter ("sbzt", "jkzt": comma-separated code lists; "sbrqq",
  // "sbrqz": declaration dates).
  virtual bool QueryRecords(const nlohmann::json& filter, nlohmann::json& records) = 0;
  // The range ("YYYY-MM-DD") whose records are still to be fetched; false when there is none.
  virtual bool GetRecordSyncRange(std::string& start, std::string& end) = 0;
  // The authority's feedback on a record awaiting it; updates "sbzt", "code", "message".
  virtual bool FetchDeclarationResult(nlohmann::json& record, bool store, IProgressView* progress, int32_t share,
                                      int32_t kind) = 0;
  // Voiding: sent (the record's "sbzt" becomes 3), then its feedback ("sbzt", "code", "message").
  virtual bool VoidDeclaration(const std::string& djxh, nlohmann::json& record) = 0;
  virtual bool FetchVoidResult(nlohmann::json& record) = 0;
  // The voucher numbers of the matching records.
  virtual bool QueryUnpaidVouchers(const nlohmann::json& filter, nlohmann::json& vouchers) = 0;
  // Stores the payment answer of a voucher.
  virtual bool SavePaymentResult(const std::string& yzpzxh, const nlohmann::json& answer) = 0;
  virtual bool GetRecordDetails(int32_t id, nlohmann::json& rows) = 0;
};

}  // namespace host
