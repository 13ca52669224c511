#pragma once
// A stand-in for the fee-information component (scenario member "feeInfoQueryService"). It keeps the
// payable records the tax side assessed ("records", each with its "fkssqq"/"fkssqz") and, when the member
// has one, a result already fetched before the view opened ("current"). QueryYjxx makes the records whose
// first fee month lies in the span the current result; ExportYjxx writes the given records under a
// caption row into the first sheet of the workbook at the path (sheet "应缴信息" when it has none) and
// replaces the file by the written copy, 0600. GetSjclztMc names the data-processing states. An
// operation the scenario scripts answers from its script instead ("10042 超时" as "error"); every call
// is recorded.

#include <memory>

#include <nlohmann/json.hpp>

#include "host/fee_info_query_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedFeeInfoQuery : public rtl::InterfacedObject<IFeeInfoQueryService> {
public:
  explicit ScriptedFeeInfoQuery(std::shared_ptr<CallJournal> journal) : script_("IFeeInfoQueryService", journal) {}
  ScriptedOperations& Script() { return script_; }
  // Scripts and the data members "records" and "current".
  void Load(const nlohmann::json& member, const std::string& memberPath);
  nlohmann::json& Records() { return records_; }
  nlohmann::json& Current() { return current_; }

  void GetErrorText(std::string& text) override { text = script_.LastError(); }
  bool QueryYjxx(const std::string& firstMonth, const std::string& lastMonth, int32_t reserved1,
                 int32_t reserved2) override;
  void GetYjxx(nlohmann::json& data) override;
  bool ExportYjxx(const std::string& path, const nlohmann::json& records, IProgressView* progress,
                  int32_t amount) override;
  void GetSjclztMc(const std::string& code, std::string& name) override;
  void UnitLoaded() override { script_.Record("UnitLoaded", nlohmann::json::array()); }

private:
  ScriptedOperations script_;
  nlohmann::json records_ = nlohmann::json::array();
  nlohmann::json current_;
};

}  // namespace host
