#pragma once
// Stand-in for the levy-notice service (zjxxlr_service_intf.h), scenario member "zjxxlr":
//   "mapping": the agency/insurance-type entries; "records": the stored records (ids assigned from the
//   highest one on); "groupOutcomes": [{"sbjbjgDm", "dwbh", "error"}] a group's refusal (others are
//   accepted whole: "zt" 1, "cljg" "处理成功"); "voidable": the voidable notice lines; "voidOutcomes":
//   {zjtzlsh + "/" + sbywxtbm: {"error"}} a notice's refusal (others are voided and leave the lines).
// Conditions compare their members with the records' texts; "id" names the record a count leaves out.
// An operation the member scripts (scripted_operations.h) answers from its script instead. Every call is
// recorded.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/scripted/scripted_operations.h"
#include "host/zjxxlr_service_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedZjxxlr : public rtl::InterfacedObject<IZjxxlrServiceIntf> {
public:
  explicit ScriptedZjxxlr(std::shared_ptr<CallJournal> journal) : script_("IZjxxlrServiceIntf", journal) {}
  ScriptedOperations& Script() { return script_; }
  void Load(const nlohmann::json& member, const std::string& memberPath);

  bool LoadAgencyInsuranceTypes(nlohmann::json& mapping, IProgressView* progress, int32_t share) override;
  int32_t CountRecords(const nlohmann::json& condition) override;
  bool QueryRecords(const nlohmann::json& condition, int32_t page, int32_t size, nlohmann::json& records) override;
  bool DeleteRecord(int64_t id) override;
  bool SubmitGroup(nlohmann::json& group, int32_t& accepted, IProgressView* progress, int32_t share) override;
  bool SaveRecords(const nlohmann::json& records) override;
  void GetLastError(std::string& text) override { text = script_.LastError(); }
  bool DownloadVoidable(nlohmann::json& lines, IProgressView* progress, int32_t share) override;
  bool VoidNotice(const std::string& sbywxtbm, const std::string& zjtzlsh, IProgressView* progress,
                  int32_t share) override;
  bool SaveRecord(nlohmann::json& record) override;

  const nlohmann::json& Records() const { return records_; }

private:
  nlohmann::json Matching(const nlohmann::json& condition) const;
  nlohmann::json* Find(int64_t id);

  ScriptedOperations script_;
  nlohmann::json mapping_ = nlohmann::json::array();
  nlohmann::json records_ = nlohmann::json::array();
  nlohmann::json groupOutcomes_ = nlohmann::json::array();
  nlohmann::json voidable_ = nlohmann::json::array();
  nlohmann::json voidOutcomes_ = nlohmann::json::object();
  int64_t lastId_ = 0;
};

}  // namespace host
