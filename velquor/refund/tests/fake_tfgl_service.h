/*
 * Plays the refund service for tests: request operations go through Submit, which records the call
 * and issues a serial, and the matching response operations go through Poll, which looks that
 * serial up in polls. The serial number is the size of submits, shared by the operations that use
 * Submit, so it follows the overall order of accepted submits and not a count per operation. A
 * test has to script a serial before the code under test polls it. Uploads and applications bypass
 * serials: they answer at once and are kept in lists of their own. The public containers serve as
 * both script and record.
 */
#pragma once
// Test support: the refund service with scripted asynchronous queries. Each submit is recorded with its
// arguments and hands out the serials "S1", "S2" ... in order; a poll of a serial answers "not yet" for
// as many polls as its script says (forever when -1), then its final state with its answer, or raises when
// its script says so (the connection lost in the middle of a wait). A submit
// named in refusedSubmits answers false. Operations the refund queries do not use answer false.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rtl/exception.h"

#include "common/intf/tfgl_service_intf.h"
#include "rtl/interfaced_object.h"

namespace velquor::testing {

// Tests fill this by position, as in {2, 0, items}, so the field order matters. A default script
// ends on the first poll with state 0 and a null answer.
struct ScriptedRefundPoll {
  int pendingPolls = 0;  // -1: never answers
  // With -1 Poll sets the error text and leaves the caller's result alone; other values copy
  // answer. A final state of 1 could not be told from "not yet", which Poll also reports as 1.
  int32_t finalState = 0;
  nlohmann::json answer;
  // Looked at only once the pending polls are used up, so a script with pendingPolls -1 does not
  // raise.
  bool raises = false;
};

class FakeTfglService : public rtl::InterfacedObject<common::ITfglServiceIntf> {
public:
  std::string GetErrorMsg() override { return error; }
  void SetErrorMsg(const std::string& message) override { error = message; }

  bool SBFZS_ZS_10287_Request(const std::string& djxh, const std::string& pzzgDm, const std::string& pzzlDm,
                              const std::string& skssqq, const std::string& skssqz, const std::string& pzhm,
                              const std::string& ttsjlxDm, const std::string& skssswjg, const std::string& xtgnDm,
                              std::string& serialNo) override {
    // Arguments are stored under their parameter names, so a test can compare the whole call as
    // one JSON object.
    return Submit("10287",
                  {{"djxh", djxh}, {"pzzgDm", pzzgDm}, {"pzzlDm", pzzlDm}, {"skssqq", skssqq}, {"skssqz", skssqz},
                   {"pzhm", pzhm}, {"ttsjlxDm", ttsjlxDm}, {"skssswjg", skssswjg}, {"xtgnDm", xtgnDm}},
                  serialNo);
  }
  int32_t SBFZS_ZS_10287_Response(const std::string& serialNo, nlohmann::json& result) override {
    return Poll(serialNo, result);
  }
  bool synSbfjflbCx(const std::string& yzpzxh, const nlohmann::json& hzmxxhList, std::string& serialNo) override {
    return Submit("jflb", {{"yzpzxh", yzpzxh}, {"hzmxxhList", hzmxxhList}}, serialNo);
  }
  int32_t synSbfjflbCxFk(const std::string& serialNo, nlohmann::json& result) override {
    return Poll(serialNo, result);
  }
  bool synCxZgdjfyqc(const nlohmann::json& request, std::string& serialNo) override {
    return Submit("zgdjfyqc", request, serialNo);
  }
  int32_t synCxZgdjfyqcFk(const std::string& serialNo, nlohmann::json& result) override {
    return Poll(serialNo, result);
  }
  bool getZgdjfyqcData(const std::string& serialNo, nlohmann::json& result) override {
    // Uses find and not operator[], so a serial without data answers false, leaves result
    // unchanged and adds no entry.
    const auto found = overpaymentData.find(serialNo);
    if (found == overpaymentData.end()) return false;
    result = found->second;
    return true;
  }
  bool synCxzgdjznjxx(const nlohmann::json& items, const std::string& dwbh, std::string& serialNo) override {
    return Submit("znj", {{"items", items}, {"dwbh", dwbh}}, serialNo);
  }
  int32_t synCxzgdjznjxxFk(const std::string& serialNo, nlohmann::json& result) override {
    return Poll(serialNo, result);
  }
  bool query_10287_hyzt_request(const nlohmann::json& zsuuidList, std::string& serialNo) override {
    // The list itself becomes "args", without an enclosing object as in the "jflb" and "znj"
    // submits.
    return Submit("hyzt", zsuuidList, serialNo);
  }
  int32_t query_10287_hyzt_response(const std::string& serialNo, nlohmann::json& result) override {
    return Poll(serialNo, result);
  }
  // The attachment upload: the request is kept unless "fbzlsc" is refused.
  bool synFbzlsc(nlohmann::json& request) override {
    if (refusedSubmits.contains("fbzlsc")) {
      error = failureText;
      return false;
    }
    // Stores a copy, so later changes the caller makes to its request do not show up here.
    uploads.push_back(request);
    return true;
  }

  bool synSbfcxnsrrkxxjmrkzcrk(const std::string&, const std::string&, const std::string&, const std::string&,
                               const std::string&, const std::string&, const std::string&, const std::string&,
                               const std::string&, nlohmann::json&, host::IProgressView*, int32_t,
                               const std::string&) override {
    // Leaves error as it was, unlike a refused submit, so GetErrorMsg still returns the earlier
    // text.
    return false;
  }
  // The application: the answers of applicationAnswers in turn ({"ok", "lcslid", "hdslid", "isProce",
  // "throws"});
  // none left answers false.
  bool synBcsbftfztxx(const nlohmann::json& jbxx, const nlohmann::json& mxList, const nlohmann::json&,
                      const nlohmann::json& fbzlxxList, const std::string& djxh, std::string& lcslid,
                      std::string& hdslid, std::string& isProce, std::string&, host::IProgressView*,
                      int32_t) override {
    // Recorded before an answer is chosen, so refused and throwing attempts count too. The size
    // then picks the answer: the first application makes it 1 and takes applicationAnswers[0].
    applications.push_back({{"jbxx", jbxx}, {"mxList", mxList}, {"fbzlxxList", fbzlxxList}, {"djxh", djxh}});
    // With one answer scripted, a second application gives 1 < 2 and is refused; the output ids
    // keep their values.
    if (applicationAnswers.size() < applications.size()) {
      error = failureText;
      return false;
    }
    // Each answer must be a JSON object, since value() raises on other JSON types.
    const nlohmann::json& answer = applicationAnswers[applications.size() - 1];
    // Tested before "ok", so an answer with both set throws.
    if (answer.value("throws", false)) throw rtl::Exception("网络中断");
    if (!answer.value("ok", true)) {
      error = failureText;
      return false;
    }
    // Missing keys fall back to defaults: {} is an accepted application with empty ids and isProce
    // "Y".
    lcslid = answer.value("lcslid", "");
    hdslid = answer.value("hdslid", "");
    isProce = answer.value("isProce", "Y");
    return true;
  }
  bool synTfbyxxCx(const std::string&, nlohmann::json&, host::IProgressView*, int32_t) override { return false; }
  bool synSbfTfztCx(const std::string&, const nlohmann::json&, const nlohmann::json&, std::string&) override {
    return false;
  }
  int32_t synSbfTfztCxFk(const std::string&, nlohmann::json&) override { return -1; }
  bool synZgsyktdjeCx(const nlohmann::json&, const nlohmann::json&, std::string&) override { return false; }
  int32_t synZgsyktdjeCxFk(const std::string&, nlohmann::json&) override { return -1; }
  bool SBFGL_SB_00130_Request(const nlohmann::json&, std::string&) override { return false; }
  int32_t SBFGL_SB_00130_Response(const std::string&, nlohmann::json&) override { return -1; }
  bool synFbzlpzxxCx(const std::string&, nlohmann::json&) override { return false; }
  bool synTfsqlyCx(nlohmann::json&, const std::string&) override { return false; }
  bool synCxSkssswjgDmBySwksDm(const nlohmann::json&, nlohmann::json&) override { return false; }
  bool synCxSbjbjgJytfPzxx(const nlohmann::json&, nlohmann::json&) override { return false; }
  // The agencies' refund configuration ("jytfpz") and the leaver query ("djyzg").
  bool synCxSbjbjgJytfPzxxQq(const nlohmann::json& data, std::string& serialNo) override {
    return Submit("jytfpz", data, serialNo);
  }
  int32_t synCxSbjbjgJytfPzxxFk(const std::string& serialNo, nlohmann::json& result) override {
    return Poll(serialNo, result);
  }
  bool synCxDjyzgTfxx(const nlohmann::json& request, std::string& serialNo) override {
    return Submit("djyzg", request, serialNo);
  }
  int32_t synCxDjyzgTfxxFk(const std::string& serialNo, nlohmann::json& result) override {
    return Poll(serialNo, result);
  }
  // The records the authority keeps ("tdfsqjl").
  bool synDwtdfsqjlCx(const nlohmann::json& request, std::string& serialNo) override {
    return Submit("tdfsqjl", request, serialNo);
  }
  int32_t synDwtdfsqjlCxFk(const std::string& serialNo, nlohmann::json& result) override {
    return Poll(serialNo, result);
  }
  // The open offset amounts ("dzt").
  bool synCxDztxx(const nlohmann::json& request, std::string& serialNo) override {
    return Submit("dzt", request, serialNo);
  }
  int32_t synCxDztxxFk(const std::string& serialNo, nlohmann::json& result) override {
    return Poll(serialNo, result);
  }

  // {"op", "args"} of every submit, in order.
  std::vector<nlohmann::json> submits;
  // Every serial polled, in order.
  std::vector<std::string> polled;
  // Keyed by serial. Because serials are predictable, a script can be set before the submit
  // happens: after one accepted submit the next serial is "S2".
  std::map<std::string, ScriptedRefundPoll> polls;
  // Also keyed by serial, but read only by getZgdjfyqcData and independent of the answer in polls.
  std::map<std::string, nlohmann::json> overpaymentData;
  std::vector<nlohmann::json> uploads;
  std::vector<nlohmann::json> applications;
  std::vector<nlohmann::json> applicationAnswers;
  // Holds the operation names given to Submit, plus "fbzlsc". An entry refuses each matching call
  // until the test removes it.
  std::set<std::string> refusedSubmits;
  // The error text a failing operation leaves.
  std::string failureText = "网关拒绝";
  // Successful calls do not clear this, so a text can outlast the failure that set it.
  std::string error;

private:
  // A refusal is not recorded and uses up no serial: if the first submit is refused, the next
  // accepted one still gets "S1".
  bool Submit(const std::string& op, const nlohmann::json& args, std::string& serialNo) {
    if (refusedSubmits.contains(op)) {
      error = failureText;
      return false;
    }
    submits.push_back({{"op", op}, {"args", args}});
    // Must follow the push, so that the size already counts this submit and numbering starts at 1.
    serialNo = "S" + std::to_string(submits.size());
    return true;
  }
  int32_t Poll(const std::string& serialNo, nlohmann::json& result) {
    polled.push_back(serialNo);
    // operator[] creates a default script for an unknown serial, which then ends at once. The
    // reference is needed so that the countdown below persists between polls.
    ScriptedRefundPoll& script = polls[serialNo];
    if (script.pendingPolls != 0) {
      // With pendingPolls 2 the first two polls return 1 and the third goes on to the final state.
      // A negative count is left alone, so the serial stays pending.
      if (script.pendingPolls > 0) --script.pendingPolls;
      return 1;
    }
    // The script is not changed here, so polling the same serial again raises again.
    if (script.raises) throw rtl::Exception("网络中断");
    if (script.finalState == -1) error = failureText;
    else result = script.answer;
    return script.finalState;
  }
};

}  // namespace velquor::testing
