/*
 * Replaces the services behind the identity pages with scripted ones, so a test decides each
 * answer and afterwards reads which calls were made. An IdentityWorld resets the two shared
 * service objects, registers them in the start-up host and points the layout library at the
 * project's forms. A test then sets the script, runs a page with the world's container, and checks
 * the noted calls, the pages asked for and the message boxes. Since the service objects live as
 * long as the program, a test needs a new world to start from default answers.
 */
#pragma once
// Test support for the identity pages: the host's services of the start-up tests, a company service and a
// system configuration the test scripts, Ostrane's layouts from resources/forms, and a flow container that
// notes the pages asked for and its end.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/error_info.h"
#include "common/tests/fake_syspzxx.h"
#include "common/tests/unused_kjywr_service.h"
#include "ostrane/modules/tests/startup_host.h"
#include "ostrane/core/tests/noting_container.h"
#include "vcl/layout/layout_library.h"

namespace ostrane::testing {

// The company the identity pages are shown for.
inline constexpr char kDjxh[] = "10114401000046211548";
inline constexpr char kNsrsbh[] = "91440101MA5CYUN8XQ";

// Answers as the test sets; notes each call with its arguments, "|"-separated.
class ScriptedKjywr : public common::testing::UnusedKjywrService {
public:
  // Hands over the text of the last login, bind or real-name call, as those have no error
  // parameter of their own. The other calls return their error directly and leave lastError alone.
  void GetErrorInfo(rtl::ComPtr<common::IErrorInfo>& error) override {
    error = common::NewErrorInfo();
    error->SetMessage(lastError);
  }
  // The return value tells whether the question could be answered, the confirmed flag what the
  // answer is. An empty scripted error means success, a rule the other scripted calls follow too.
  bool IsConfirmGlgx(const std::string& djxh, const std::string& nsrsbh, const std::string& section, bool& confirmed,
                     std::string& error) override {
    calls.push_back("IsConfirmGlgx|" + djxh + "|" + nsrsbh + "|" + section);
    confirmed = script.glqrConfirmed;
    error = script.glqrError;
    return script.glqrError.empty();
  }
  bool syncAccountLogin(const std::string& djxh, const std::string& nsrsbh, const std::string& username,
                        const std::string& password, host::IProgressView*) override {
    // The arguments are noted in the order of the parameters, without the progress view, so a test
    // can compare the whole call as one text.
    calls.push_back("syncAccountLogin|" + djxh + "|" + nsrsbh + "|" + username + "|" + password);
    lastError = script.loginError;
    return script.loginError.empty();
  }
  bool syncCompanyInfo(const std::string& djxh, const std::string& nsrsbh, std::string& error) override {
    calls.push_back("syncCompanyInfo|" + djxh + "|" + nsrsbh);
    error = script.refreshError;
    return script.refreshError.empty();
  }
  bool getData(common::TKjywrEntityList&, std::string&, const std::string&, const std::string&,
               const std::string&) override {
    // Reports success but leaves the list as the caller passed it, and notes no call.
    return true;
  }
  bool addOrUpdateData(common::TKjywrEntity& entity, std::string&) override {
    // Only the record's DJXH is noted; its other fields have to be checked elsewhere.
    calls.push_back("addOrUpdateData|" + entity.DJXH);
    return true;
  }
  // The unnamed flag is not written, so it keeps the value the caller gave it.
  bool loginSBPwd(const std::string& djxh, const std::string& nsrsbh, const std::string& password, bool&,
                  std::string& error) override {
    calls.push_back("loginSBPwd|" + djxh + "|" + nsrsbh + "|" + password);
    error = script.unitPasswordError;
    return script.unitPasswordError.empty();
  }
  bool syncBind(const std::string& djxh, const std::string& nsrsbh, const std::string& idCardType,
                const std::string& idCard, host::IProgressView*) override {
    calls.push_back("syncBind|" + djxh + "|" + nsrsbh + "|" + idCardType + "|" + idCard);
    lastError = script.bindError;
    return script.bindError.empty();
  }
  void getDataByDjxh(const std::string& djxh, nlohmann::json& offices) override {
    calls.push_back("getDataByDjxh|" + djxh);
    offices = script.offices;
  }
  bool isCaptchaReg() override { return script.captchaReg; }
  bool sfczSbmm(const std::string& djxh, const std::string& nsrsbh, bool& exists, std::string& error) override {
    calls.push_back("sfczSbmm|" + djxh + "|" + nsrsbh);
    exists = script.hasDeclarationPassword;
    // questionError is shared with isKXLogin: setting it makes both questions fail. The flag is
    // still filled in when the call fails.
    error = script.questionError;
    return script.questionError.empty();
  }
  bool isKXLogin(const std::string& djxh, const std::string& data, bool& allowed, host::IProgressView*) override {
    calls.push_back("isKXLogin|" + djxh + "|" + data);
    allowed = script.realNameRequired;
    lastError = script.questionError;
    return script.questionError.empty();
  }

  // The defaults describe a company for which each call succeeds: the confirmation is given, no
  // error is set and the optional features are off.
  struct Script {
    bool glqrConfirmed = true;
    std::string glqrError, loginError, refreshError, unitPasswordError, bindError, questionError;
    bool captchaReg = false, hasDeclarationPassword = false, realNameRequired = false;
    nlohmann::json offices = nlohmann::json::object();  // the stored record's tax offices
  };
  // Needed because one object serves all tests: without it, the calls and answers of an earlier
  // test would show up in the next.
  void Reset() {
    calls.clear();
    lastError.clear();
    script = Script();
  }

  std::vector<std::string> calls;
  std::string lastError;
  Script script;
};

// One company service and configuration for the program: the accessors keep what they found first.
inline ScriptedKjywr& TheKjywr() {
  // Detach gives up the smart pointer's reference without releasing it, so the object is never
  // freed and the returned reference stays valid to the program's end.
  static auto* kjywr = rtl::MakeCom<ScriptedKjywr>().Detach();
  return *kjywr;
}
inline common::testing::FakeSyspzxx& TheSyspzxx() {
  static auto* syspzxx = rtl::MakeCom<common::testing::FakeSyspzxx>().Detach();
  return *syspzxx;
}

struct IdentityWorld {
  IdentityWorld() {
    StartupHost& host = TheStartupHost();
    // The members are initialised before this body runs, so the references to the shared services
    // can already be used here.
    kjywr.Reset();
    syspzxx.kxyzEnabled = false;
    syspzxx.registerUrl.clear();
    syspzxx.forgotPasswordUrl.clear();
    // The key is the interface id with an empty name. The cast selects the base that belongs to
    // that id before the pointer is wrapped as a plain IInterface.
    host.library->instances[{common::IKjywrService::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::IKjywrService*>(&kjywr));
    host.library->instances[{common::ISyspzxxIntf::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::ISyspzxxIntf*>(&syspzxx));
    // The journal belongs to the shared host; emptying it makes Shown return only the boxes of
    // this world.
    host.ui->ClearJournal();
    host.platform->area = "4401";
    vcl::LayoutLibrary::Global().SetFolder(M7_SOURCE_DIR "/resources/forms");
  }
  // Only the layout folder is put back. The two services stay registered, and the next world
  // registers the same objects again.
  ~IdentityWorld() { vcl::LayoutLibrary::Global().SetFolder(previousForms); }

  // The texts of the information boxes shown.
  std::vector<std::string> Shown(host::MessageKind kind = host::MessageKind::Information) const {
    std::vector<std::string> texts;
    for (const host::MessageRecord& record : TheStartupHost().ui->Journal()) {
      if (record.kind == kind) texts.push_back(record.text);
    }
    return texts;
  }

  // Read during member initialisation, before the constructor body changes the folder; otherwise
  // the destructor would restore the wrong one.
  std::string previousForms = vcl::LayoutLibrary::Global().Folder().string();
  ScriptedKjywr& kjywr = TheKjywr();
  common::testing::FakeSyspzxx& syspzxx = TheSyspzxx();
  NotingContainer container;
};

}  // namespace ostrane::testing
