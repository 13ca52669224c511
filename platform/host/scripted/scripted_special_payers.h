/*
 * Three thin adapters, each joining one host interface to a ScriptedOperations of its own. A call
 * packs its arguments in signature order into a JSON array, hands them over under the method's
 * name and returns the script's answer unchanged, so the classes keep no state besides the script.
 * The text of a failure stays in the script until the interface's error method fetches it.
 */
#pragma once
// Scriptable stand-ins for the record synchronisation of special payers (scenario member
// "cjdwSbfSbIntf") and of platform enterprises ("ptqyIntf"), and for the annuity notices
// ("sxZynjjktzdService", out value "notices"): each operation answers from its script
// (scripted_operations.h). Every call is recorded.

#include <memory>

#include "host/cjdw_sbf_sb_intf.h"
#include "host/ptqy_intf.h"
#include "host/scripted/scripted_error.h"
#include "host/scripted/scripted_operations.h"
#include "host/sx_zynjjktzd_service_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedCjdwSbfSb : public rtl::InterfacedObject<ICjdwSbfSbIntf> {
public:
  // The name given here heads the recorded calls; it keeps this SyncSbjl apart from the one of
  // ScriptedPtqy when both write to the same journal.
  explicit ScriptedCjdwSbfSb(std::shared_ptr<CallJournal> journal) : script_("ICjdwSbfSbIntf", journal) {}
  // The class has no Load, so its steps are set through this reference, which is valid only while
  // the object lives.
  ScriptedOperations& Script() { return script_; }

  int32_t SyncSbjl(const std::string& djxh, int32_t reserved, const std::string& sbrqq, const std::string& sbrqz,
                   int32_t reserved1, int32_t reserved2, int32_t reserved3, int32_t reserved4) override {
    return script_.AnswerNumber("SyncSbjl", {djxh, reserved, sbrqq, sbrqz, reserved1, reserved2, reserved3, reserved4});
  }
  void GetErrorText(std::string& text) override { text = script_.LastError(); }

private:
  ScriptedOperations script_;
};

class ScriptedPtqy : public rtl::InterfacedObject<IPtqyIntf> {
public:
  explicit ScriptedPtqy(std::shared_ptr<CallJournal> journal) : script_("IPtqyIntf", journal) {}
  ScriptedOperations& Script() { return script_; }

  int32_t SyncSbjl(const std::string& sbrqq, const std::string& sbrqz, int32_t reserved1, int32_t reserved2,
                   int32_t reserved3, int32_t reserved4) override {
    return script_.AnswerNumber("SyncSbjl", {sbrqq, sbrqz, reserved1, reserved2, reserved3, reserved4});
  }
  // Each call makes a new error object, also when nothing has failed, so its presence is no sign
  // of a failure; the returned number of SyncSbjl has to tell that.
  void GetLastError(rtl::ComPtr<IHostError>& error) override {
    error = rtl::MakeCom<ScriptedError>(script_.LastError());
  }

private:
  ScriptedOperations script_;
};

class ScriptedSxZynjjktzd : public rtl::InterfacedObject<ISxZynjjktzdService> {
public:
  explicit ScriptedSxZynjjktzd(std::shared_ptr<CallJournal> journal) : script_("ISxZynjjktzdService", journal) {}
  ScriptedOperations& Script() { return script_; }

  bool QueryZynjjktzd(const std::string& djxh, const std::string& dwbh, const std::string& month,
                      nlohmann::json& notices) override {
    return script_.AnswerJson("QueryZynjjktzd", {djxh, dwbh, month}, "notices", notices);
  }
  void GetErrorText(std::string& text) override { text = script_.LastError(); }

private:
  ScriptedOperations script_;
};

}  // namespace host
