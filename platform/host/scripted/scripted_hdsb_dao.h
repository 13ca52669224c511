#pragma once
// A scriptable stand-in for the local declaration store (scenario member "hdsbDAO"). Its data:
//   "sbmx"  the declaration details, objects with the members of a detail record ("xm", "zjlx", "zjhm",
//           "ssqq", "sbsj", "sbzt", "fzid", "xzlxdm", "sylxdm", ...), in the store's order
//   "sbjl"  the declarations, objects with "downloaded" and the members the download dialog reads
// CountSbmx, QuerySbmx and OpenSbmxCursor answer the details matching the condition
// (sbmx_condition_match.h) in store order; QuerySbmxHzl groups them by person ("zjlx" and "zjhm", in order
// of first appearance) and answers 1 when a matching detail has no insurance type;
// QueryUndownloadedSbjl the declarations not "downloaded". An operation that has steps answers from its
// script instead (out values "rows", "persons", "list"), so that a test can make it fail. Every call is
// recorded.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/hdsb_dao_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedHdsbDAO : public rtl::InterfacedObject<IHdsbDAO> {
public:
  explicit ScriptedHdsbDAO(std::shared_ptr<CallJournal> journal) : script_("IHdsbDAO", journal) {}
  // Reads the member (rtl::Exception naming a member of the wrong type); replaces the data it names.
  void Load(const nlohmann::json& member, const std::string& memberPath);
  ScriptedOperations& Script() { return script_; }

  void GetErrorText(std::string& text) override { text = script_.LastError(); }
  bool RefreshLocal() override { return script_.AnswerFlag("RefreshLocal", nlohmann::json::array()); }
  int32_t CountSbmx(const nlohmann::json& condition) override;
  bool QuerySbmx(const nlohmann::json& condition, nlohmann::json& rows, int32_t page, int32_t size) override;
  bool OpenSbmxCursor(const nlohmann::json& condition, rtl::ComPtr<IPkqcList>& cursor, int32_t page,
                      int32_t size) override;
  int32_t QuerySbmxHzl(const nlohmann::json& condition, nlohmann::json& persons) override;
  bool QueryUndownloadedSbjl(nlohmann::json& list) override;

private:
  // The matching details of the page (all for a page or size below 1).
  nlohmann::json Matching(const nlohmann::json& condition, int32_t page, int32_t size) const;

  ScriptedOperations script_;
  nlohmann::json details_ = nlohmann::json::array();
  nlohmann::json declarations_ = nlohmann::json::array();
};

}  // namespace host
