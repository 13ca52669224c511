#pragma once
// The assessed-declaration manager, an outside component: undeclared items, employee details, submission,
// stored records and batch-deduction lists. Unless said otherwise an operation answers true on success
// and keeps its failure text for GetErrorText (a text holding "10042" is the gateway's time-out). Polls
// answer -1 failed, 0 done, anything else still running. Conventions in rcsb_mx_intf.h. The start-up
// progress names GetErrorText GetErrorMsg.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/progress_view_intf.h"
#include "host/rcsb_mx_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

struct IHdsbMgr : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{5957D1F1-7BDE-41EF-848C-8DBDCE2D2444}");

  // Work data, held from the view's creation to its destruction.
  virtual bool PrepareWorkData() = 0;
  virtual void ReleaseWorkData() = 0;
  virtual void GetErrorText(std::string& text) = 0;

  // Undeclared items. The count fetched, 0 none, -1 failure, -2 company information unreadable, -3
  // declaration control unreadable (items still loaded).
  virtual int32_t DownloadUndeclaredItems(int32_t sbms, IProgressView* progress, int32_t amount, bool jjdwkz,
                                          int32_t reserved1, int32_t reserved2, bool currentMonth) = 0;
  // The views' "0, 0" for the two middle criteria are empty texts.
  virtual void LoadUndeclaredItems(rtl::ComPtr<IRcsbMxItems>& items, const std::string& sbjbjgDm,
                                   const std::string& dwbh, const std::string& ssqq, const std::string& sjly,
                                   const std::string& jhsx, const std::string& tslbxx,
                                   const std::string& zjtzlsh, const std::string& ssqz) = 0;
  // One value a line (CR LF), in the order of the items.
  virtual void GetSsqList(std::string& text) = 0;
  virtual void GetZjtzlshList(std::string& text) = 0;
  virtual void GetSjlyList(std::string& text) = 0;
  virtual void SortBySsq(IRcsbMxItems* items, bool ascending) = 0;
  virtual void SortWsbxx(IRcsbMxItems* items, const std::string& first, bool ascending, const std::string& last) = 0;
  // False when an insurance type is not configured.
  // Every "mxlist" of the merged JSON names the items by their index in the list given.
  virtual bool MergeByXzlx(IRcsbMxItems* items, nlohmann::json& merged) = 0;
  virtual bool CheckSbxx(const RcsbMxGroups& groups) = 0;
  virtual bool ExportWsbxx(const std::string& file, IRcsbMxItems* items, int32_t kind) = 0;

  // Employee details.
  virtual bool HasZgmx() = 0;
  virtual bool IsAllZgmxDownloaded() = 0;
  virtual void GetZgmxTasks(rtl::ComPtr<IRcsbMxItems>& items) = 0;
  // Details of an item of a submitted declaration, by its voucher number, serial and details key.
  virtual bool BeginRecordZgmx(const std::string& yzpzxh, const std::string& sblsh, const std::string& mxKey,
                               std::string& requestId) = 0;
  // -1 failed (GetErrorText), 0 done with count persons, else running.
  virtual int32_t PollRecordZgmx(const std::string& requestId, const std::string& taskKey, int32_t recordNo,
                                 int32_t& count) = 0;
  virtual void NewZgmxQuery(nlohmann::json& query) = 0;
  virtual bool QueryZgmx(const nlohmann::json& query, nlohmann::json& rows) = 0;
  virtual bool ExportZgmx(const std::string& file, const nlohmann::json& data) = 0;

  // Submission. The declaration JSON comes back with "sbzt" (0 processing, 1 declared, else failed),
  // "sbjgxxxx" and "yzpzxh"; voiding answers "sbzt" 4.
  virtual bool SubmitDeclaration(const std::string& djxh, IRcsbMxItems* items, nlohmann::json& declaration,
                                 IProgressView* progress, int32_t amount) = 0;
  virtual bool FetchDeclarationResult(nlohmann::json& declaration, IProgressView* progress, int32_t amount) = 0;
  // Voids a declared record; "sbzt" becomes 3 (void being processed) in the record passed.
  virtual bool SubmitSbzf(const std::string& djxh, nlohmann::json& declaration, IProgressView* progress,
                          int32_t amount) = 0;
  virtual bool FetchSbzfResult(nlohmann::json& declaration, IProgressView* progress, int32_t amount) = 0;
  virtual bool StartCfsbJk(const std::vector<std::string>& itemKeys, std::string& taskId, int32_t kind) = 0;
  virtual int32_t PollCfsbJk(const std::string& taskId, nlohmann::json& duplicates) = 0;
  virtual bool QuerySbqxRules(const nlohmann::json& queries, nlohmann::json& rules) = 0;
  virtual bool QueryKdjye(const std::string& swjgDm, std::string& enabled, std::vector<std::string>& balances,
                          nlohmann::json& balancesJson) = 0;

  // Stored records.
  virtual bool SyncSbjl(const std::string& sbrqq, const std::string& sbrqz, IProgressView* progress,
                        int32_t amount, const std::string& ssqq, const std::string& ssqz) = 0;
  // Records matching the condition's members; page and size -1, -1 give all.
  virtual bool QueryRecords(const nlohmann::json& condition, nlohmann::json& records, int32_t page,
                            int32_t size) = 0;
  virtual bool QuerySbjlIds(const nlohmann::json& condition, std::vector<std::string>& ids) = 0;
  virtual bool LoadSbjlByIds(const std::vector<std::string>& ids, nlohmann::json& records) = 0;
  virtual bool QuerySbjlByCondition(const nlohmann::json& condition, nlohmann::json& records) = 0;
  // The items of a stored record; false for an unknown record.
  virtual bool LoadRecordItems(const std::string& recordId, rtl::ComPtr<IRcsbMxItems>& items) = 0;
  virtual bool GetClzSbjlList(nlohmann::json& records) = 0;
  virtual bool GetJkztCxList(nlohmann::json& records) = 0;
  // Stores the payment state that a payment-state query answered for the voucher.
  virtual bool UpdateJkzt(const std::string& yzpzxh, const nlohmann::json& result) = 0;
  // The arrival-state keys: an array of texts.
  virtual bool GetDzztCxList(nlohmann::json& keys) = 0;
  virtual bool StartDzztCx(const std::string& reserved1, const std::string& reserved2, const std::string& key,
                           std::string& taskId) = 0;
  // store 1: the answered state is stored.
  virtual int32_t PollDzztCx(const std::string& taskId, const std::string& key, int32_t store) = 0;
  // The voucher lines ("yzpzxh", "yzpzmxxh") of the records declared between the two dates ("yyyy-mm-dd").
  virtual bool GetYzmxList(const std::string& sbrqq, const std::string& sbrqz, nlohmann::json& rows) = 0;
  virtual bool FillQfxxFromSbjl(nlohmann::json& arrears) = 0;
  virtual int32_t CountZgfpsbMx(const nlohmann::json& condition) = 0;
  virtual bool LoadZgfpsbMx(const nlohmann::json& condition, nlohmann::json& rows, int32_t page, int32_t size) = 0;

  // Batch-deduction lists (rows as pkqc_cursor.h's fields). SyncPkqc downloads a fee-period range's rows;
  // SavePkqc stores them; a condition holds "sFkssqQ", "sFkssqZ", "Pkzt", "dwsbbm" and "Sbjbjg" (empty:
  // any); QueryPkqc's page 0 and size 0 give every matching row. GetZfPkqc gives the stored rows of a
  // pre-declaration serial that may be voided; ZfPkqc voids them and answers each row's "zfclzt" (all
  // zeros: voided) and "remsg"; UpdatePkqcZt stores the voided rows' state. HasKkfbPkqc: a row of
  // failed deduction ("02") among the rows.
  virtual bool SyncPkqc(const std::string& ssqq, const std::string& ssqz, nlohmann::json& rows,
                        IProgressView* progress, int32_t amount) = 0;
  virtual bool SavePkqc(const std::string& djxh, const std::string& ssqq, const std::string& ssqz,
                        const nlohmann::json& rows, std::string& error) = 0;
  virtual int32_t CountPkqc(const std::string& djxh, const nlohmann::json& condition) = 0;
  virtual bool QueryPkqc(const std::string& djxh, const nlohmann::json& condition, int32_t page, int32_t size,
                         rtl::ComPtr<IPkqcList>& list) = 0;
  virtual bool ZfPkqc(const std::string& djxh, nlohmann::json& rows, std::string& reason, IProgressView* progress,
                      int32_t amount) = 0;
  virtual bool UpdatePkqcZt(const std::string& djxh, const nlohmann::json& rows, std::string& error) = 0;
  virtual bool GetZfPkqc(const std::string& djxh, const std::string& ysbxh, int32_t kind, nlohmann::json& rows,
                         std::string& text) = 0;
  virtual bool HasKkfbPkqc(const nlohmann::json& rows) = 0;

  // Company switch and the start-up progress: start calls fill a token for their polls.
  virtual void ResetForCompany() = 0;
  virtual bool StartAssessedTotals(std::string& token, void* reserved) = 0;
  virtual int32_t PollAssessedTotals(const std::string& token, int32_t reserved1, int32_t reserved2) = 0;
  virtual bool StartDeductionList(const std::string& lastMonth, const std::string& thisMonth, std::string& token) = 0;
  virtual int32_t PollDeductionList(const std::string& token) = 0;

  // Refund by tax receipt: a fee-period range of declared lists brought into the store (four unused
  // texts first), or asked for by payer kind and fetched by its serial; the matching answers true when a
  // stored declaration detail holds the line's voucher and detail numbers and adds that detail's keys.
  virtual bool LoadDeclaredYear(const std::string& reserved1, const std::string& reserved2,
                                const std::string& reserved3, const std::string& reserved4,
                                const std::string& firstMonth, const std::string& lastMonth) = 0;
  virtual bool RequestDeclaredList(const std::string& jfrlxDm, const std::string& firstMonth,
                                   const std::string& lastMonth, std::string& serial) = 0;
  virtual int32_t FetchDeclaredList(const std::string& serial, const std::string& jfrlxDm) = 0;
  virtual bool MatchReceipt(nlohmann::json& line) = 0;
  virtual bool MatchReceiptByKind(const std::string& jfrlxDm, nlohmann::json& line) = 0;

  // Declaration details: the payment-type codes in use (a JSON array of texts); the fetch of one
  // declaration's employee details from the tax side, started by its voucher number, serial number and
  // "xxh" (the request's serial into requestId) and polled with the request, "dwhdid" and the record's ID
  // (value: the manager's own, not read by the views).
  virtual bool GetJhsxList(nlohmann::json& codes) = 0;
  virtual bool StartSbmxDownload(const std::string& yzpzxh, const std::string& sblsh, const std::string& xxh,
                                 std::string& requestId) = 0;
  virtual int32_t PollSbmxDownload(const std::string& requestId, const std::string& dwhdid, int32_t recordId,
                                   std::string& value) = 0;
};

}  // namespace host
