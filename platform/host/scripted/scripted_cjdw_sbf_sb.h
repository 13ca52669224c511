#pragma once
// Stand-in for the special-payer component of construction units and projects (scenario member
// "cjdwSbfSbIntf"): the due items and the declarations' outcomes come from its data (cjdw_due_items.h,
// cjdw_declaration_outcomes.h); an operation the member scripts (scripted_operations.h) answers from its
// script instead. Items of a declaration answered as declared leave the due items. Every call is recorded.

#include <memory>

#include "host/cjdw_sbf_sb_intf.h"
#include "host/scripted/cjdw_declaration_outcomes.h"
#include "host/scripted/cjdw_due_items.h"
#include "host/scripted/cjdw_records.h"
#include "host/scripted/declared_detail_match.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedCjdwSbfSb : public rtl::InterfacedObject<ICjdwSbfSbIntf> {
public:
  explicit ScriptedCjdwSbfSb(std::shared_ptr<CallJournal> journal) : script_("ICjdwSbfSbIntf", journal) {}
  ScriptedOperations& Script() { return script_; }
  // Scripts and data ("dueItems", "declarationOutcomes", "assessedProjectIds", "declarationHistory").
  void Load(const nlohmann::json& member, const std::string& memberPath);

  int32_t SyncSbjl(const std::string& djxh, int32_t reserved, const std::string& sbrqq, const std::string& sbrqz,
                   int32_t reserved1, int32_t reserved2, int32_t reserved3, int32_t reserved4) override {
    return script_.AnswerNumber("SyncSbjl", {djxh, reserved, sbrqq, sbrqz, reserved1, reserved2, reserved3, reserved4});
  }
  void GetErrorText(std::string& text) override { text = script_.LastError(); }
  bool MatchReceipt(nlohmann::json& line) override { return MatchDeclaredDetail(script_, "MatchReceipt", line); }

  int32_t DownloadDueItems(const std::string& djxh, int32_t reserved, IProgressView* progress,
                           int32_t share) override;
  void GetDueUnitNumbers(nlohmann::json& list) override { DueList("GetDueUnitNumbers", "dwsbbm", list); }
  void GetDueAgencyCodes(nlohmann::json& list) override { DueList("GetDueAgencyCodes", "sbjbjgDm", list); }
  void GetDueProjectIds(nlohmann::json& list) override { DueList("GetDueProjectIds", "gcxmId", list); }
  void GetDueNoticeNumbers(nlohmann::json& list) override { DueList("GetDueNoticeNumbers", "zjtzlsh", list); }
  void QueryDueItems(const std::string& dwsbbm, const std::string& sbjbjgDm, const std::string& gcxmId,
                     const std::string& zjtzlsh, nlohmann::json& items) override;
  bool SubmitDeclaration(const std::string& djxh, nlohmann::json& declaration, int32_t kind) override;
  bool FetchSubmitResult(nlohmann::json& declaration) override;
  // From the data "assessedProjectIds" (an array of ids) and "declarationHistory" (rows by project id)
  // unless scripted (out values "ids", "rows").
  bool QueryAssessedProjectIds(const nlohmann::json& request, nlohmann::json& ids, IProgressView* progress,
                               int32_t share) override;
  bool QueryDeclarationHistory(const nlohmann::json& project, nlohmann::json& rows, int32_t reserved1,
                               int32_t reserved2) override;
  // The records (cjdw_records.h) and their answers: "recordOutcomes" (feedback of a sent declaration)
  // and "voidOutcomes" (voiding) keyed by the record's id, "syncRange" [start, end]; scripts override
  // (out values "records", "start", "end", "vouchers", "rows").
  bool QueryRecords(const nlohmann::json& filter, nlohmann::json& records) override;
  bool GetRecordSyncRange(std::string& start, std::string& end) override;
  bool FetchDeclarationResult(nlohmann::json& record, bool store, IProgressView* progress, int32_t share,
                              int32_t kind) override;
  bool VoidDeclaration(const std::string& djxh, nlohmann::json& record) override;
  bool FetchVoidResult(nlohmann::json& record) override;
  bool QueryUnpaidVouchers(const nlohmann::json& filter, nlohmann::json& vouchers) override;
  bool SavePaymentResult(const std::string& yzpzxh, const nlohmann::json& answer) override;
  bool GetRecordDetails(int32_t id, nlohmann::json& rows) override;

private:
  // A declaration answered as declared takes its items out of the due ones; true.
  bool TakeDeclared(const nlohmann::json& declaration);
  // A record's answer from the sequences, kept in the store; false with the failure kept.
  bool RecordAnswer(CjdwDeclarationOutcomes& outcomes, bool first, nlohmann::json& record);
  void DueList(const char* operation, const char* key, nlohmann::json& list);

  ScriptedOperations script_;
  CjdwDueItems dueItems_;
  CjdwDeclarationOutcomes outcomes_{"declarationOutcomes", "zgswjgDm"};
  nlohmann::json assessedProjectIds_ = nlohmann::json::array();
  nlohmann::json history_ = nlohmann::json::object();
  CjdwRecords records_;
  CjdwDeclarationOutcomes recordOutcomes_{"recordOutcomes", "id"};
  CjdwDeclarationOutcomes voidOutcomes_{"voidOutcomes", "id"};
  nlohmann::json syncRange_ = nlohmann::json::array();
};

}  // namespace host
