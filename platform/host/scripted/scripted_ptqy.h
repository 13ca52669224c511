#pragma once
// Stand-in for the platform enterprises' occupational-injury component (scenario member "ptqyIntf").
// Data:
//   "units": [{"dwbh", "sbjbjgDm", "sbjbjgMc", "zgswjgDm"}]  the unit numbers and their valid agencies
//   "baseRatios": [{"sbjbjgDm", "zsxmDm", "zspmDm", "zszmDm", "jfjze", "fdbl"}]
//   "declarableItems": [{"sbjbjgDm", "zsxmDm", "zspmDm", "zszmDm"}]  what every unit of the agency declares;
//       the standard comes from the base/ratio list handed in (empty when it has no valid entry)
//   "groupOutcomes": [{"dwbh", "sbjbjgDm", "sbzt", "code", "message"}]  a submitted group's answer, by its
//       unit number and agency (an absent key matches all); others are sent ("sbzt" "0", "code" "00000")
//   "records" (ptqy_records.h), "voidOutcomes": {yblsh: {"sbzt0"} or {"error"}} (absent: voided, "3")
// An operation the member scripts (scripted_operations.h) answers from its script instead; SyncSbjl and
// MatchReceipt answer only from scripts. Every call is recorded; a sent group becomes a record.

#include <memory>

#include "host/ptqy_declaration_intf.h"
#include "host/ptqy_intf.h"
#include "host/scripted/declared_detail_match.h"
#include "host/scripted/ptqy_records.h"
#include "host/scripted/scripted_error.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedPtqy : public rtl::InterfacedObject<IPtqyDeclarations> {
public:
  explicit ScriptedPtqy(std::shared_ptr<CallJournal> journal) : script_("IPtqyIntf", journal) {}
  ScriptedOperations& Script() { return script_; }
  void Load(const nlohmann::json& member, const std::string& memberPath);

  int32_t SyncSbjl(const std::string& sbrqq, const std::string& sbrqz, int32_t reserved1, int32_t reserved2,
                   int32_t reserved3, int32_t reserved4) override {
    return script_.AnswerNumber("SyncSbjl", {sbrqq, sbrqz, reserved1, reserved2, reserved3, reserved4});
  }
  void GetLastError(rtl::ComPtr<IHostError>& error) override {
    error = rtl::MakeCom<ScriptedError>(script_.LastError());
  }
  bool MatchReceipt(nlohmann::json& line) override { return MatchDeclaredDetail(script_, "MatchReceipt", line); }
  bool QuerySbjl(const nlohmann::json& condition, int32_t reserved1, nlohmann::json& records,
                 int32_t reserved2) override {
    return script_.AnswerJson("QuerySbjl", {condition, reserved1, reserved2}, "records", records);
  }
  bool QuerySbjlMx(const std::string& yblsh, nlohmann::json& detail) override {
    return script_.AnswerJson("QuerySbjlMx", {yblsh}, "detail", detail);
  }

  void GetUnitNumbers(nlohmann::json& list) override;
  void GetAgencies(const std::string& dwbh, nlohmann::json& list) override;
  rtl::ComPtr<IPtqySbItemList> NewDeclarationItems() override;
  rtl::ComPtr<IPtqyBaseRatioList> NewBaseRatioItems() override;
  bool QueryBaseRatio(IPtqyBaseRatioList* list, IProgressView* progress) override;
  void QueryDeclarableItems(const std::string& dwbh, const std::string& sbjbjgDm, IPtqyBaseRatioList* baseRatios,
                            IPtqySbItemList* items) override;
  void GroupDeclarations(IPtqySbItemList* items, rtl::ComPtr<IPtqySbbcItemList>& groups) override;
  bool SubmitDeclarations(IPtqySbbcItemList* groups, IProgressView* progress) override;

  int32_t CountRecords(const nlohmann::json& condition) override;
  bool QueryRecords(const nlohmann::json& condition, int32_t page, int32_t size, nlohmann::json& records) override;
  bool SaveDeclarationStatus(const nlohmann::json& record) override;
  bool SavePaymentStatus(const nlohmann::json& record, const nlohmann::json& result) override;
  bool QueryRecordDetail(const std::string& yblsh, nlohmann::json& detail) override;
  bool VoidRecord(nlohmann::json& record, IProgressView* progress, int32_t share) override;

private:
  std::string OfficeOf(const std::string& dwbh, const std::string& sbjbjgDm) const;
  void Submit(IPtqySbbcItem& group);
  std::optional<nlohmann::json> Matching(const nlohmann::json& condition);

  ScriptedOperations script_;
  nlohmann::json units_ = nlohmann::json::array();
  nlohmann::json baseRatios_ = nlohmann::json::array();
  nlohmann::json declarable_ = nlohmann::json::array();
  nlohmann::json groupOutcomes_ = nlohmann::json::array();
  nlohmann::json voidOutcomes_ = nlohmann::json::object();
  PtqyRecords records_;
  int32_t submitted_ = 0;
};

}  // namespace host
