#pragma once
// A scriptable stand-in for the assessed-declaration manager. Its scenario member "hdsbMgr" scripts the
// operations (scripted_operations.h) and holds data:
//   "items"   undeclared items, rows as scripted_rcsb_mx.h says; kept as IRcsbMx objects for the whole
//             run, so a selection, remark or offset the views set stays with the item
//   "records" stored declarations: objects with "id" (the record ID) and further members, and "items"
//             (rows as above; their "recordNo" is the record's ID)
//   "item"    the script of the items' own operations (employee details), component "IRcsbMx"
//   "sbjl"    declaration records of the records view: objects with an integer "ID" and the record's
//             members; with them QuerySbjlIds, LoadSbjlByIds and GetClzSbjlList answer from these
//             records (hdsb_records.cpp), and a void changes the stored record too
// LoadUndeclaredItems filters the items by its eight criteria (an empty one matches any; texts compared
// exactly); the three lists are the distinct values of the items, in item order, one a line; SortBySsq
// orders by period start; SortWsbxx sorts the index range it is given by the items' sort keys (stable;
// hdsb_sort_key.cpp); SubmitDeclaration, when its step succeeds, completes the declaration (the
// first item's "swjgDm", "ssqq", "ssqz", "djxh", the items' "zje" sum and count, "sbzt" 0, then the step's
// out "declaration" members, and "ID" the record it became) and drops the group's items from the
// undeclared ones; FetchDeclarationResult merges its step's out "declaration" members ("sbzt" 1 declared)
// into the object. A submitted declaration stays for the run as a declaration record (newest first, ahead
// of the "sbjl" or scripted records, with the group's totals) and as a stored declaration with its items;
// a fetched result gives both its state, and a declared one its levy voucher "yzpzxh". QueryRecords answers
// the records whose members equal every member of the condition; LoadRecordItems the items of a record
// (false for an unknown ID). Everything else answers from its script (QueryPkqc: a cursor over the step's out value "rows"). Every call is recorded.
// MergeByXzlx answers its step's out "merged" when it has one; otherwise, when the step succeeds, it
// merges the items: "collist" the insurance types in order of first appearance; one "rowlist" object per
// unit, period, levy notice, tax office, agency, payment type and data source ("MergeText" of its first
// item, "yjfehj" the sum of "zje"), "hdmxCount" its number of items, "rows" the largest number of detail
// groups of its insurance types; a detail group per "sylxDm" of a type ("zrs" the sum of "jfrs", "fl" its
// first item's). Every "mxlist" names items by their index in the list given. An item without an
// insurance type fails the merge.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/hdsb_mgr_hzl_intf.h"
#include "host/scripted/call_journal.h"
#include "host/scripted/scripted_operations.h"
#include "host/scripted/scripted_rcsb_mx.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedHdsbMgr : public rtl::InterfacedObject<IHdsbMgrHzl> {
public:
  explicit ScriptedHdsbMgr(std::shared_ptr<CallJournal> journal);

  // Reads the member (rtl::Exception naming a member of the wrong type); replaces items and records.
  void Load(const nlohmann::json& member, const std::string& memberPath);
  ScriptedOperations& Script() { return script_; }
  ScriptedOperations& ItemScript() { return *itemScript_; }

  bool PrepareWorkData() override;
  void ReleaseWorkData() override;
  void GetErrorText(std::string& text) override;
  int32_t DownloadUndeclaredItems(int32_t sbms, IProgressView* progress, int32_t amount, bool jjdwkz,
                                  int32_t reserved1, int32_t reserved2, bool currentMonth) override;
  void LoadUndeclaredItems(rtl::ComPtr<IRcsbMxItems>& items, const std::string& sbjbjgDm, const std::string& dwbh,
                           const std::string& ssqq, const std::string& sjly, const std::string& jhsx,
                           const std::string& tslbxx, const std::string& zjtzlsh, const std::string& ssqz) override;
  void GetSsqList(std::string& text) override;
  void GetZjtzlshList(std::string& text) override;
  void GetSjlyList(std::string& text) override;
  void SortBySsq(IRcsbMxItems* items, bool ascending) override;
  void SortWsbxx(IRcsbMxItems* items, const std::string& first, bool ascending, const std::string& last) override;
  bool MergeByXzlx(IRcsbMxItems* items, nlohmann::json& merged) override;
  // The grouping of sbmx_hzl_conversion.h; a step's out "data" instead when scripted.
  bool ConvertSbmxHzl(const nlohmann::json& records, nlohmann::json& data) override;
  bool CheckSbxx(const RcsbMxGroups& groups) override;
  bool ExportWsbxx(const std::string& file, IRcsbMxItems* items, int32_t kind) override;
  bool HasZgmx() override;
  bool IsAllZgmxDownloaded() override;
  void GetZgmxTasks(rtl::ComPtr<IRcsbMxItems>& items) override;
  bool BeginRecordZgmx(const std::string& yzpzxh, const std::string& sblsh, const std::string& mxKey,
                       std::string& requestId) override;
  int32_t PollRecordZgmx(const std::string& requestId, const std::string& taskKey, int32_t recordNo,
                         int32_t& count) override;
  void NewZgmxQuery(nlohmann::json& query) override;
  bool QueryZgmx(const nlohmann::json& query, nlohmann::json& rows) override;
  bool ExportZgmx(const std::string& file, const nlohmann::json& data) override;
  bool SubmitDeclaration(const std::string& djxh, IRcsbMxItems* items, nlohmann::json& declaration,
                         IProgressView* progress, int32_t amount) override;
  bool FetchDeclarationResult(nlohmann::json& declaration, IProgressView* progress, int32_t amount) override;
  bool SubmitSbzf(const std::string& djxh, nlohmann::json& declaration, IProgressView* progress,
                  int32_t amount) override;
  bool FetchSbzfResult(nlohmann::json& declaration, IProgressView* progress, int32_t amount) override;
  bool StartCfsbJk(const std::vector<std::string>& itemKeys, std::string& taskId, int32_t kind) override;
  int32_t PollCfsbJk(const std::string& taskId, nlohmann::json& duplicates) override;
  bool QuerySbqxRules(const nlohmann::json& queries, nlohmann::json& rules) override;
  bool QueryKdjye(const std::string& swjgDm, std::string& enabled, std::vector<std::string>& balances,
                  nlohmann::json& balancesJson) override;
  bool SyncSbjl(const std::string& sbrqq, const std::string& sbrqz, IProgressView* progress, int32_t amount,
                const std::string& ssqq, const std::string& ssqz) override;
  bool QueryRecords(const nlohmann::json& condition, nlohmann::json& records, int32_t page, int32_t size) override;
  bool QuerySbjlIds(const nlohmann::json& condition, std::vector<std::string>& ids) override;
  bool LoadSbjlByIds(const std::vector<std::string>& ids, nlohmann::json& records) override;
  bool QuerySbjlByCondition(const nlohmann::json& condition, nlohmann::json& records) override;
  bool LoadRecordItems(const std::string& recordId, rtl::ComPtr<IRcsbMxItems>& items) override;
  bool GetClzSbjlList(nlohmann::json& records) override;
  bool GetJkztCxList(nlohmann::json& records) override;
  bool UpdateJkzt(const std::string& yzpzxh, const nlohmann::json& result) override;
  bool GetDzztCxList(nlohmann::json& keys) override;
  bool StartDzztCx(const std::string& reserved1, const std::string& reserved2, const std::string& key,
                   std::string& taskId) override;
  int32_t PollDzztCx(const std::string& taskId, const std::string& key, int32_t store) override;
  bool GetYzmxList(const std::string& sbrqq, const std::string& sbrqz, nlohmann::json& rows) override;
  bool FillQfxxFromSbjl(nlohmann::json& arrears) override;
  int32_t CountZgfpsbMx(const nlohmann::json& condition) override;
  bool LoadZgfpsbMx(const nlohmann::json& condition, nlohmann::json& rows, int32_t page, int32_t size) override;
  // hdsb_pkqc.cpp: the batch-deduction lists kept in the store (member "pkqc": rows), filtered by the
  // condition, paged, voided as the script's ZfPkqc answers (out "rows", "reason").
  bool SyncPkqc(const std::string& ssqq, const std::string& ssqz, nlohmann::json& rows, IProgressView* progress,
                int32_t amount) override;
  bool SavePkqc(const std::string& djxh, const std::string& ssqq, const std::string& ssqz, const nlohmann::json& rows,
                std::string& error) override;
  int32_t CountPkqc(const std::string& djxh, const nlohmann::json& condition) override;
  bool QueryPkqc(const std::string& djxh, const nlohmann::json& condition, int32_t page, int32_t size,
                 rtl::ComPtr<IPkqcList>& list) override;
  bool ZfPkqc(const std::string& djxh, nlohmann::json& rows, std::string& reason, IProgressView* progress,
              int32_t amount) override;
  bool UpdatePkqcZt(const std::string& djxh, const nlohmann::json& rows, std::string& error) override;
  bool GetZfPkqc(const std::string& djxh, const std::string& ysbxh, int32_t kind, nlohmann::json& rows,
                 std::string& text) override;
  bool HasKkfbPkqc(const nlohmann::json& rows) override;
  void ResetForCompany() override;
  bool StartAssessedTotals(std::string& token, void* reserved) override;
  int32_t PollAssessedTotals(const std::string& token, int32_t reserved1, int32_t reserved2) override;
  bool StartDeductionList(const std::string& lastMonth, const std::string& thisMonth, std::string& token) override;
  int32_t PollDeductionList(const std::string& token) override;
  // hdsb_declared_lists.cpp
  bool LoadDeclaredYear(const std::string& reserved1, const std::string& reserved2, const std::string& reserved3,
                        const std::string& reserved4, const std::string& firstMonth,
                        const std::string& lastMonth) override;
  bool RequestDeclaredList(const std::string& jfrlxDm, const std::string& firstMonth, const std::string& lastMonth,
                           std::string& serial) override;
  int32_t FetchDeclaredList(const std::string& serial, const std::string& jfrlxDm) override;
  bool MatchReceipt(nlohmann::json& line) override;
  bool MatchReceiptByKind(const std::string& jfrlxDm, nlohmann::json& line) override;
  // hdsb_sbmx_download.cpp: out values "codes", "requestId" (default "sbmx-" and the call's number) and
  // "value".
  bool GetJhsxList(nlohmann::json& codes) override;
  bool StartSbmxDownload(const std::string& yzpzxh, const std::string& sblsh, const std::string& xxh,
                         std::string& requestId) override;
  int32_t PollSbmxDownload(const std::string& requestId, const std::string& dwhdid, int32_t recordId,
                           std::string& value) override;

private:
  struct StoredRecord {
    nlohmann::json fields;  // without "items"
    std::vector<rtl::ComPtr<ScriptedRcsbMx>> items;
  };

  rtl::ComPtr<ScriptedRcsbMx> MakeItem(nlohmann::json row);
  void DropItems(IRcsbMxItems* group);
  void LoadSbjl(const nlohmann::json& member, const std::string& memberPath);
  void StoreSbjl(const nlohmann::json& record);
  // hdsb_kept_submissions.cpp
  int64_t NextRecordId() const;
  void KeepSubmission(nlohmann::json& declaration, IRcsbMxItems& group);
  void KeepResult(nlohmann::json& declaration);
  std::string DistinctLines(void (IRcsbMx::*getter)(std::string&)) const;

  ScriptedOperations script_;
  int32_t sbmxRequests_ = 0;
  std::shared_ptr<ScriptedOperations> itemScript_;
  std::vector<rtl::ComPtr<ScriptedRcsbMx>> items_;
  std::vector<StoredRecord> records_;
  nlohmann::json sbjl_;  // null: the record operations answer from the script
  nlohmann::json submittedSbjl_ = nlohmann::json::array();  // the run's own declarations, newest first
  std::vector<nlohmann::json> pkqc_;  // the stored batch-deduction rows
  std::vector<nlohmann::json> MatchingPkqc(const nlohmann::json& condition) const;
};

}  // namespace host
