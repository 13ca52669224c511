/*
 * Runs the kjywr service against a fake transport: a test scripts the answer with Reply, calls one
 * operation, then checks what Posted returns, the error text and the state left behind.
 * GatewayCases feeds one table of calls to three tests, which check the request bodies, the
 * cleared error text and the restored company. Later tests take single groups further: logins,
 * captchas, the server date, staff lists, the installation report, the withholding client's folder
 * and the shared data. Edition, area, token, administrator flag and current company are shared
 * state, so loops set them again for the row at hand. RunEnvTest adds a second transport object
 * and a registry file in the test folder.
 */
#include "carravel/system/kjywr_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <latch>
#include <set>

#include <nlohmann/json.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/company_facts.h"
#include "carravel/system/global_var.h"
#include "common/platform_params.h"
#include "carravel/system/mac_address_source.h"
#include "carravel/system/syspzxx.h"
#include "carravel/system/tests/config_fixture.h"
#include "carravel/system/tests/kjywr_fixture.h"
#include "carravel/system/user_rights.h"
#include "common/intf/share_data_intf.h"
#include "common/service_accessors.h"
#include "host/host_state.h"
#include "rtl/base64.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/strings.h"
#include "rtl/virtual_clock.h"
#include "win/path.h"
#include "win/registry.h"

namespace {

using namespace carravel::testing;
using carravel::testing::ConfigFolder;
using carravel::testing::CreateService;
using carravel::testing::ScriptedReply;
using carravel::testing::ServeClass;
using carravel::testing::ServiceHost;
using common::http_post_result::kAnswered;
using common::http_post_result::kAnsweredLater;
using common::http_post_result::kFailed;

// One gateway operation: how it is called, what it sends, which post results it accepts. A body goes
// through the JSON library, its members by name, unless the operation lays it out member by member
// ("0029", "0041", "0184", "0185", "0027").
struct GatewayCase {
  // Label in the failure trace, and the key by which the error text test picks its rows.
  const char* name;
  std::string taskId;
  std::string body;  // "#" stands for the request's serial number
  // With 0 the passing call is answered with kAnswered and the refused one with kFailed, since
  // neither answered result would be refused.
  int32_t accepted;  // kAnswered, kAnsweredLater, or 0 for both
  // Data of the reply that makes the call pass. Its form depends on the operation: JSON, a bare
  // text such as "Y" or "tk", or a message wrapped by ReplyMessage.
  std::string replyData;
  // True when the operation makes D1 and N1 the current company while it posts. When false, the
  // post goes out under the company that was already current, even if the body names D1.
  bool swapsCompany;
  // Runs the operation with fixed arguments and returns its result. Operations without an error
  // text parameter leave error untouched, so a test must not expect a text from them.
  std::function<bool(common::IKjywrService&, std::string& error)> call;
};

// Turns the out parameter into a return value so that it can stand inside a body literal. The
// expected body thus follows whatever form the base functions give; the row checks where the form
// is placed, not the form itself.
std::string RequestPassword(const std::string& password) {
  std::string form;
  common::GetIBaseFuncs()->RequestPassword(password, form);
  return form;
}

// Builds the table anew for each test. Bodies list their members in the order in which they are
// sent, because the comparison is made on the text and not on parsed JSON.
std::vector<GatewayCase> GatewayCases() {
  using S = common::IKjywrService;
  using E = std::string;
  // The lambdas that need flag or reply as an out argument capture them by copy and are mutable,
  // so each writes into its own copy. A capture by reference would dangle, because these locals
  // end when the table is returned.
  bool flag = false;
  nlohmann::json reply;
  return {
      {"loginSBPwd", "0024",
       std::string(R"({"djxh":"D1","jfrlxdm":"3","jybz":"1","nsrsbh":"N1","sbmm":")") + kGbkDigest + R"(","yblsh":"#"})",
       kAnsweredLater, R"({"token":"tk","sflsmm":"1"})", true,
       [=](S& s, E& e) mutable { return s.loginSBPwd("D1", "N1", "密码", flag, e); }},
      {"modifySBPwd", "0025",
       std::string(R"({"djxh":"D1","jfrlxdm":"3","newsbmm":")") + kAbcDigest + R"(","oldsbmm":")" + kGbkDigest +
           R"(","yblsh":"#"})",
       kAnsweredLater, "", true, [](S& s, E& e) { return s.modifySBPwd("D1", "N1", "密码", "abc", e); }},
      {"verifySBPwd", "0026", std::string(R"({"djxh":"D1","jfrlxdm":"3","sbmm":")") + kAbcDigest + R"(","yblsh":"#"})",
       kAnsweredLater, "", true, [](S& s, E& e) { return s.verifySBPwd("D1", "N1", "abc", e); }},
      {"setSbmm", "0142", std::string(R"({"data":")") + kAbcDigest + R"(","djxh":"D1","yblsh":"#"})", kAnsweredLater, "",
       true, [](S& s, E& e) { return s.setSbmm("D1", "N1", "abc", e); }},
      {"sfczSbmm", "0141", R"({"djxh":"D1","yblsh":"#"})", kAnsweredLater, "Y", true,
       [=](S& s, E& e) mutable { return s.sfczSbmm("D1", "N1", flag, e); }},
      {"loginByWtmm_JS", "0029", R"({"djxh":"D1","password":")" + RequestPassword("p\"w") + R"("})", kAnswered, "",
       false, [](S& s, E& e) { return s.loginByWtmm_JS("D1", "p\"w", e); }},
      {"syncAccountLogin", "0225",
       R"({"data":{"creditCode":"N1","password":"p","relatedType":"08","username":"u<1>"},"djxh":"D1","yblsh":"#"})",
       kAnsweredLater, R"({"token":"tk"})", true,
       [](S& s, E&) { return s.syncAccountLogin("D1", "N1", "u<1>", "p", nullptr); }},
      {"syncBind", "0226",
       R"({"data":{"idCard":"X1","idCardType":"201","relatedType":"08","uniqueIdentity":"N1"},"djxh":"D1","yblsh":"#"})",
       kAnsweredLater, "", true, [](S& s, E&) { return s.syncBind("D1", "N1", "201", "X1", nullptr); }},
      {"isKXLogin", "0227", R"({"data":"d&d","djxh":"D1"})", kAnswered, "Y", false,
       [=](S& s, E&) mutable { return s.isKXLogin("D1", "d&d", flag, nullptr); }},
      {"GetCaptcha", "0092", R"({"djxh":"D1","lxdm":"01","yblsh":"#"})", kAnsweredLater, R"({"smsId":"S1"})", true,
       [=](S& s, E& e) mutable { return s.GetCaptcha("D1", "01", "N1", e, reply); }},
      {"GetSZCaptcha", "0110", R"({"djxh":"D1","sjhm":"13800000000","yblsh":"#"})", kAnsweredLater,
       R"({"smsId":"S1"})", true,
       [=](S& s, E& e) mutable { return s.GetSZCaptcha("D1", "13800000000", "N1", e, reply); }},
      {"CheckCaptcha", "0094", std::string(R"({"sbmm":")") + kAbcDigest + R"(","smsCode":"123456","smsId":"S1","yblsh":"#"})",
       0, R"({"checkResult":"0","token":"tk"})", true,
       [](S& s, E& e) { return s.CheckCaptcha("S1", "123456", "abc", "D1", "N1", e); }},
      {"CheckSZCaptcha", "0111", R"({"smsCode":"123456","smsId":"S1","yblsh":"#"})", 0, "null", true,
       [](S& s, E& e) { return s.CheckSZCaptcha("S1", "123456", "ignored", "D1", "N1", e); }},
      {"validateCaptcha", "0140", R"({"data":"ab\"c","djxh":"D1","yblsh":"SER1"})", kAnswered, "tk", false,
       [](S& s, E& e) { return s.validateCaptcha("SER1", "D1", "ab\"c", e); }},
      {"synSendDzswjSMS", "0184", R"({"yblsh": "#","djxh": "D1","dxnr": "","sjhm": "13800000000"})", kAnsweredLater,
       R"({"smsId":"S9"})", true,
       [](S& s, E& e) {
         // The reply's "S9" must come back through smsId, so the row fails if the operation passes
         // without handing over the id. As the operation takes no error text, a failure is given
         // one here for the test output.
         std::string smsId;
         bool ok = s.synSendDzswjSMS("13800000000", "D1", "N1", smsId, nullptr, 0);
         if (!ok) e = "failed";
         return ok && smsId == "S9";
       }},
      {"dzswjCheckCaptcha", "0185", R"({"djxh": "D1","smsId": "S1","smsCode": "123456"})", kAnswered,
       R"({"checkResult":"0"})", true,
       [](S& s, E&) { return s.dzswjCheckCaptcha("D1", "N1", "123456", "S1", nullptr, 0); }},
      {"queryDataV2", "0041", R"({"yblsh":"#","djxh":"D1","nsrsbh":"N1"})", kAnsweredLater, "[]", true,
       [](S& s, E& e) {
         // The list is dropped after the call: the row covers the request and the result, not the
         // entries read.
         common::TKjywrEntityList list;
         return s.queryDataV2("D1", "N1", list, e, true);
       }},
      {"commitGlgx", "0027", R"({"djxh": "D1"})", kAnswered, "", true,
       [](S& s, E& e) { return s.commitGlgx("D1", "N1", e); }},
      {"queryNsrxx", "0121", R"({"data":")" + FixtureData("0121_request.xml") + R"(","yblsh":"#"})", 0,
       ReplyMessage("<nsrxxGrid/>"), false,
       [](S& s, E& e) {
         // The number contains "&" and "<", which XML reserves, so the match with the fixture
         // depends on how they are written into the message.
         common::TKjywrEntityList list;
         return s.queryNsrxx("9144&<01", list, e);
       }},
      {"synCxSbdjxh", "0201", R"({"djxh":"D1","swjgDmList":["1","2"],"yblsh":"#"})", kAnsweredLater, "[]", false,
       [=](S& s, E& e) mutable { return s.synCxSbdjxh("D1", nlohmann::json{"1", "2"}, reply, e, nullptr, 0); }},
      {"synSzCbdjyTsjfsshq", "0251", R"({"data":")" + FixtureData("0251_request.xml") + R"(","yblsh":"#"})",
       kAnsweredLater, ReplyMessage("<cljgdm>000</cljgdm>"), false,
       [](S& s, E&) { return s.synSzCbdjyTsjfsshq("1", "44<01", nullptr); }},
      {"synDwwglcbxxCx", "0122", R"({"data":")" + FixtureData("0122_request.xml") + R"(","yblsh":"#"})", 0,
       ReplyMessage("<code>00000</code><dwJcxxList/>"), false,
       [=](S& s, E& e) mutable { return s.synDwwglcbxxCx("D1", {}, reply, e); }},
      {"synDwgldjspjgCx", "0124", R"({"data":")" + FixtureData("0124_request.xml") + R"(","yblsh":"#"})", 0,
       ReplyMessage("<code>00000</code><sqxxList/>"), false,
       [=](S& s, E& e) mutable { return s.synDwgldjspjgCx({"S1", " S2 ", ""}, reply, e); }},
  };
}

// Puts the serial number in place of the marker. The quotes are part of the search text, so
// {"yblsh":"#"} with serial AB becomes {"yblsh":"AB"}, while a "#" inside a longer value stays. A
// body without the marker comes back unchanged.
std::string WithSerial(std::string body, const std::string& serialNo) {
  return rtl::StringReplace(body, "\"#\"", "\"" + serialNo + "\"", rtl::ReplaceAll);
}

// Calls each operation twice: first with a result it accepts, to compare the task and the body,
// then with one it must refuse.
TEST_F(KjywrServiceTest, EachGatewayOperationSendsItsBodyAndAcceptsItsResult) {
  for (const GatewayCase& c : GatewayCases()) {
    SCOPED_TRACE(c.name);
    host_.comm->Reset();
    std::string error;
    Reply(c.accepted == 0 ? kAnswered : c.accepted, c.replyData);
    EXPECT_TRUE(c.call(*service_, error)) << error << ErrorInfo();
    const auto& posted = Posted();
    EXPECT_EQ(posted.taskId, c.taskId);
    // The expected body is filled with the serial number of the post itself, so the two match only
    // if the operation puts the same number in both places.
    EXPECT_EQ(posted.body, WithSerial(c.body, posted.serialNo));
    // Only generated numbers are measured. validateCaptcha sends the caller's "SER1", and bodies
    // such as that of commitGlgx have no serial number, so both skip the check.
    if (c.body.find("\"#\"") != std::string::npos) {
      EXPECT_EQ(posted.serialNo.size(), 32u);
    }

    // The other answer of the transport is a failure reported with the transport's text.
    const int32_t refused = c.accepted == kAnswered ? kAnsweredLater : c.accepted == kAnsweredLater ? kAnswered : kFailed;
    host_.comm->Reset();
    // The data is the same as in the passing call, so the refusal can come only from the result.
    // An operation that accepts kAnswered gets kAnsweredLater and the other way round.
    Reply(refused, c.replyData);
    error.clear();
    EXPECT_FALSE(c.call(*service_, error));
  }
}

// A login, password, captcha or registration operation that passes leaves no text of an earlier failure
// in its error text.
TEST_F(KjywrServiceTest, LoginsAndPasswordOperationsThatPassEmptyTheirErrorText) {
  // The names must equal those in GatewayCases. A misspelt or missing name fails nothing: the loop
  // just skips the row.
  const std::set<std::string> reportingByText = {
      "loginSBPwd", "modifySBPwd",    "verifySBPwd",     "setSbmm",     "sfczSbmm",   "loginByWtmm_JS",
      "GetCaptcha", "GetSZCaptcha",   "CheckCaptcha",    "CheckSZCaptcha", "validateCaptcha",
      "queryDataV2", "commitGlgx",    "synCxSbdjxh"};
  for (const GatewayCase& c : GatewayCases()) {
    if (!reportingByText.contains(c.name)) continue;
    SCOPED_TRACE(c.name);
    host_.comm->Reset();
    Reply(c.accepted == 0 ? kAnswered : c.accepted, c.replyData);
    // Starting with a text is what gives the check its meaning: an empty string before the call
    // would pass even if the operation never touched it.
    std::string error = "上一次的错误";
    EXPECT_TRUE(c.call(*service_, error));
    EXPECT_EQ(error, "");
  }

  // inWhiteList has no row in GatewayCases, because its behaviour depends on edition and area. M8
  // with area 13 asks the gateway and passes on the reply "1"; M8 with area 44 passes without a
  // post. The text must be emptied on both paths.
  const struct {
    const char* app;
    const char* area;
  } editions[] = {{"M7", "13"}, {"M8", "44"}, {"M8", "13"}};
  for (const auto& edition : editions) {
    SCOPED_TRACE(std::string("inWhiteList ") + edition.app + " " + edition.area);
    host_.platform->appCode = edition.app;
    host_.platform->areaCode = edition.area;
    host_.comm->Reset();
    Reply(kAnsweredLater, "1");
    std::string error = "上一次的错误";
    EXPECT_TRUE(service_->inWhiteList("D1", "N1", error));
    EXPECT_EQ(error, "");
  }
}

// Runs each operation through a pass, a transport failure and an exception, and checks the company
// during the post and after the call.
TEST_F(KjywrServiceTest, NoGatewayOperationLeavesAnotherCompanyCurrent) {
  enum class Outcome { Passed, Failed, Raised };
  for (const GatewayCase& c : GatewayCases()) {
    for (Outcome outcome : {Outcome::Passed, Outcome::Failed, Outcome::Raised}) {
      SCOPED_TRACE(std::string(c.name) + " outcome " + std::to_string(static_cast<int>(outcome)));
      host_.comm->Reset();
      std::string djxhAtPost, nsrsbhAtPost;
      // The company has to be read while the post is under way, because by the time the call
      // returns it has been put back. The hook is set again in each round, as it refers to strings
      // that live only for that round.
      host_.comm->onPost = [&] {
        djxhAtPost = common::GetIKjywrInfo()->GetDjxh();
        nsrsbhAtPost = common::GetIKjywrInfo()->GetKjywrbm();
      };
      if (outcome == Outcome::Passed) Reply(c.accepted == 0 ? kAnswered : c.accepted, c.replyData);
      if (outcome == Outcome::Failed) Reply(kFailed);
      // The exception must not leave the operation: the call has to return false, and the company
      // has to be restored on this path too.
      if (outcome == Outcome::Raised) host_.comm->raiseOnPost = "连接被重置";
      std::string error;
      const bool result = c.call(*service_, error);
      EXPECT_EQ(result, outcome == Outcome::Passed);
      // loginByWtmm_JS, for example, sends D1 in its body but does not swap, so the hook must
      // still see kCurrentDjxh.
      EXPECT_EQ(djxhAtPost, c.swapsCompany ? "D1" : kCurrentDjxh);
      EXPECT_EQ(nsrsbhAtPost, c.swapsCompany ? "N1" : kCurrentNsrsbh);
      EXPECT_EQ(common::GetIKjywrInfo()->GetDjxh(), kCurrentDjxh);
      EXPECT_EQ(common::GetIKjywrInfo()->GetKjywrbm(), kCurrentNsrsbh);
    }
  }
}

// Separates the operations that log in from those that only check a code, by the token and the
// administrator flag each leaves behind.
TEST_F(KjywrServiceTest, LoginsStoreTheTokenAndMakeTheUserAdministrator) {
  struct Row {
    const char* name;
    std::function<bool(common::IKjywrService&)> login;
    int32_t result;
    std::string data;
    std::string token;  // "" when the login stores none
  };
  // The last three rows store no token for different reasons: loginByWtmm_JS passes with data that
  // must not be taken for one, CheckSZCaptcha gets "null", and dzswjCheckCaptcha must ignore the
  // token its reply carries.
  const std::vector<Row> rows = {
      {"loginSBPwd", [](auto& s) { bool f; std::string e; return s.loginSBPwd("D1", "N1", "p", f, e); },
       kAnsweredLater, R"({"token":"t-sb","sflsmm":"0"})", "t-sb"},
      {"syncAccountLogin", [](auto& s) { return s.syncAccountLogin("D1", "N1", "u", "p", nullptr); }, kAnsweredLater,
       R"({"token":"t-acc"})", "t-acc"},
      {"CheckCaptcha", [](auto& s) { std::string e; return s.CheckCaptcha("S", "1", "", "D1", "N1", e); }, kAnswered,
       R"({"checkResult":"0","token":"t-sms"})", "t-sms"},
      {"validateCaptcha", [](auto& s) { std::string e; return s.validateCaptcha("SER", "D1", "x", e); }, kAnswered,
       "t-pic", "t-pic"},
      {"loginByWtmm_JS", [](auto& s) { std::string e; return s.loginByWtmm_JS("D1", "p", e); }, kAnswered, "t-no", ""},
      {"CheckSZCaptcha null", [](auto& s) { std::string e; return s.CheckSZCaptcha("S", "1", "", "D1", "N1", e); },
       kAnswered, "null", ""},
      {"dzswjCheckCaptcha", [](auto& s) { return s.dzswjCheckCaptcha("D1", "N1", "1", "S", nullptr, 0); }, kAnswered,
       R"({"checkResult":"0","token":"t-no"})", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Both values outlive a call, so they are cleared for each row; otherwise the token or flag of
    // the row before could pass for this one's.
    carravel::GetIGlobalVar()->SetToken("");
    carravel::GetIUserRightsService()->SetAdmin(false);
    Reply(row.result, row.data);
    ASSERT_TRUE(row.login(*service_));
    EXPECT_EQ(carravel::GetIGlobalVar()->GetToken(), row.token);
    // Only a check that passes without logging in leaves the administrator flag alone.
    const bool logsIn = row.token != "" || std::string(row.name) == "loginByWtmm_JS";
    // Five of the seven rows expect the flag: the four that store a token, and loginByWtmm_JS. The
    // two remaining checks must leave it false.
    EXPECT_EQ(carravel::GetIUserRightsService()->IsAdmin(), logsIn);
  }
}

TEST_F(KjywrServiceTest, LoginSBPwdReadsTheTemporaryFlagAndChoosesJybz) {
  struct Row {
    std::string app, area, data;
    bool result, temporary;
    std::string jybz, jfrlxdm, error;
  };
  // An sflsmm of "0" marks the password as temporary; "1" or a missing member does not. jfrlxdm is
  // "3" for M7 and "5" for M8 and M9. jybz depends on the area as well: under M7, area 3302 gives
  // "0" but the shorter 33 gives "1", so a match on the leading digits alone would be wrong.
  const std::vector<Row> rows = {
      {"M7", "4403", R"({"sflsmm":"0","token":"t"})", true, true, "1", "3", ""},
      {"M7", "3302", R"({"sflsmm":"1","token":"t"})", true, false, "0", "3", ""},
      {"M7", "33", R"({"token":"t"})", true, false, "1", "3", ""},
      {"M8", "51", R"({"sflsmm":"0"})", true, true, "0", "5", ""},
      // A reply that cannot be read is no passed login.
      {"M9", "51", "not json", false, false, "1", "5", "系统异常，请稍后再试"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.app + row.area + row.data);
    host_.comm->Reset();
    host_.platform->appCode = row.app;
    host_.platform->areaCode = row.area;
    Reply(kAnsweredLater, row.data);
    // Starts at the opposite of the expected value, so the operation has to write the flag itself.
    // That includes the unreadable reply, where true must become false.
    bool temporary = !row.temporary;
    std::string error;
    EXPECT_EQ(service_->loginSBPwd("D1", "N1", "p", temporary, error), row.result);
    EXPECT_EQ(temporary, row.temporary);
    EXPECT_EQ(error, row.error);
    // Also checked for the row that fails: the request has gone out before the reply turns out to
    // be unreadable.
    const nlohmann::json body = rtl::ParseJson(Posted().body);
    EXPECT_EQ(body["jybz"], row.jybz);
    EXPECT_EQ(body["jfrlxdm"], row.jfrlxdm);
  }
  // The digest never reaches the log, nor does the password.
  for (const auto& line : host_.library->debugger->lines) EXPECT_EQ(line.text.find(kAbcDigest), std::string::npos);
}

// A password that cannot be written in GBK must be stopped before its digest is made, in each
// operation that takes one.
TEST_F(KjywrServiceTest, DeclarationPasswordsOutsideGbkAreRefusedBeforeAnyPost) {
  // Both characters have no GBK byte: digested as "?" they would be the same password.
  const std::string outside[] = {"pass😀word", "pass𠀀word"};
  for (const std::string& password : outside) {
    SCOPED_TRACE(password);
    host_.comm->Reset();
    bool temporary = false;
    std::string error;
    using Call = std::function<bool(std::string&)>;
    // modifySBPwd appears twice, so that the old and the new password are each tested with the
    // other one valid.
    const Call calls[] = {
        [&](std::string& e) { return service_->loginSBPwd("D1", "N1", password, temporary, e); },
        [&](std::string& e) { return service_->modifySBPwd("D1", "N1", password, "abc", e); },
        [&](std::string& e) { return service_->modifySBPwd("D1", "N1", "abc", password, e); },
        [&](std::string& e) { return service_->verifySBPwd("D1", "N1", password, e); },
        [&](std::string& e) { return service_->setSbmm("D1", "N1", password, e); },
        [&](std::string& e) { return service_->CheckCaptcha("S1", "123456", password, "D1", "N1", e); },
    };
    for (const Call& call : calls) {
      // Emptied before each call, so that the text found afterwards was written by that call and
      // not by the one before.
      error.clear();
      EXPECT_FALSE(call(error));
      EXPECT_EQ(error, "密码含有不支持的字符");
    }
    // Checked once after all six calls, so a post by any one of them fails the password.
    EXPECT_TRUE(host_.comm->posted.empty());
  }
}

TEST_F(KjywrServiceTest, WhiteListAsksOnlyInTheCollectingEditionOfArea13) {
  std::string error;
  EXPECT_TRUE(service_->inWhiteList("D1", "N1", error));  // employer edition
  host_.platform->appCode = "M8";
  host_.platform->areaCode = "44";
  EXPECT_TRUE(service_->inWhiteList("D1", "N1", error));
  // Covers both calls above: they passed without asking, not because of an answer.
  EXPECT_TRUE(host_.comm->posted.empty());

  host_.platform->areaCode = "13";
  // A reply of type SUCCESS with data "0" is still a refusal. The message "null" counts as no
  // message, so the service's own sentence is shown; in the next reply a real message takes its
  // place.
  Reply(kAnsweredLater, "0", "SUCCESS", "null", "null");
  EXPECT_FALSE(service_->inWhiteList("D1", "N1", error));
  EXPECT_EQ(error, "您选择的税号未经认证不能登录Dorrance，如有疑问请去税务大厅咨询。");
  Reply(kAnsweredLater, "0", "SUCCESS", "null", "未认证");
  EXPECT_FALSE(service_->inWhiteList("D1", "N1", error));
  EXPECT_EQ(error, "未认证");
  // The type decides before the data: with FAIL the data "1", which would otherwise pass, does not
  // help.
  Reply(kAnsweredLater, "1", "FAIL", "E1", "拒绝");
  EXPECT_FALSE(service_->inWhiteList("D1", "N1", error));
  EXPECT_EQ(error, "拒绝");
}

TEST_F(KjywrServiceTest, CaptchaChecksReadTheResultAlsoAfterAFailure) {
  struct Row {
    const char* name;
    int32_t result;
    std::string type, data, error;
    bool passed;
  };
  // Shows which text wins. Code 10414 replaces the message "m" by a fixed sentence, while code "1"
  // lets "错了" through. After a failed transport the message in the data comes first, and only
  // without data is the transport's text used. A reply that is not JSON is refused and leaves the
  // text empty.
  const std::vector<Row> rows = {
      {"refused by code", kAnswered, "SUCCESS", R"({"checkResult":"1","code":"10414","message":"m"})",
       "验证码错误或失效，请重新获取验证码", false},
      {"refused with message", kAnsweredLater, "SUCCESS", R"({"checkResult":"1","code":"1","message":"错了"})", "错了",
       false},
      {"transport failed, data explains", kFailed, "SUCCESS", R"({"checkResult":"1","message":"已过期"})", "已过期",
       false},
      {"transport failed, no data", kFailed, "SUCCESS", "", "网络连接失败", false},
      {"refused type", kAnswered, "FAIL", "null", "拒绝", false},
      {"not json", kAnswered, "SUCCESS", "<x>", "", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    host_.comm->Reset();
    Reply(row.result, row.data, row.type, "E1", "拒绝");
    std::string error;
    EXPECT_EQ(service_->CheckCaptcha("S", "1", "", "D1", "N1", error), row.passed);
    EXPECT_EQ(error, row.error);
    // With an empty password the check goes out as 0093; with a password it is 0094, as in
    // GatewayCases. The sbmm member is still sent, as an empty string.
    EXPECT_EQ(Posted().taskId, "0093");
    EXPECT_EQ(rtl::ParseJson(Posted().body)["sbmm"], "");
  }
  // dzswjCheckCaptcha reports through the error information instead of a text parameter, and its
  // sentence ends in a full stop that the one from CheckCaptcha lacks.
  Reply(kAnswered, R"({"checkResult":"1","code":"10417","message":"m"})");
  EXPECT_FALSE(service_->dzswjCheckCaptcha("D1", "N1", "1", "S", nullptr, 0));
  EXPECT_EQ(ErrorInfo(), "验证码错误或失效，请重新获取验证码。");
  Reply(kAnswered, "", "FAIL", "E1", "拒绝");
  EXPECT_FALSE(service_->dzswjCheckCaptcha("D1", "N1", "1", "S", nullptr, 0));
  // rfind with position 0 can match only at the start, so this asks whether the text begins with
  // the code and leaves the rest open.
  EXPECT_EQ(ErrorInfo().rfind("[E1]", 0), 0u) << ErrorInfo();
  Reply(kAnsweredLater, "no json");
  std::string smsId;
  EXPECT_FALSE(service_->synSendDzswjSMS("138", "D1", "N1", smsId, nullptr, 0));
  EXPECT_EQ(ErrorInfo().rfind("返回报文异常：", 0), 0u) << ErrorInfo();
}

TEST_F(KjywrServiceTest, SmsCodeRequestsReturnTheReplyOrTheRefusal) {
  std::string error = "old";
  nlohmann::json reply;
  Reply(kAnsweredLater, R"({"smsId":"S7"})");
  ASSERT_TRUE(service_->GetCaptcha("D1", "01", "N1", error, reply));
  EXPECT_EQ(error, "");
  EXPECT_EQ(reply["smsId"], "S7");
  Reply(kAnsweredLater, "", "FAIL", "E1", "手机号错误");
  // The transport succeeds here and the gateway refuses by type, so the caller must get the
  // gateway's message.
  EXPECT_FALSE(service_->GetSZCaptcha("D1", "138", "N1", error, reply));
  EXPECT_EQ(error, "手机号错误");
}

TEST_F(KjywrServiceTest, CaptchaImageIsWrittenIntoANewTempFolder) {
  // The first two bytes are not valid UTF-8, so the file can match only if the decoded picture is
  // written as raw bytes and not converted as text.
  Reply(kAnswered, rtl::Base64Encode("\xFF\xD8image"));
  std::string serialNo, file;
  ASSERT_TRUE(service_->GetCaptchaImage(serialNo, file));
  // The serial number is made by the operation and handed back to the caller. It has to be the one
  // in the request, because validateCaptcha later takes a serial number to name the picture being
  // answered.
  EXPECT_EQ(Posted().body, R"({"yblsh":")" + serialNo + R"("})");
  EXPECT_EQ(Posted().serialNo, serialNo);
  EXPECT_EQ(file.rfind(folder_.FullPath("TEMP"), 0), 0u) << file;
  EXPECT_EQ(rtl::testing::ReadBytes(file), "\xFF\xD8image");
  // The picture is the user's alone, in a folder of the user's alone.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all, std::filesystem::perms(0600));
  // The mask keeps the nine read, write and execute bits and drops set-id and sticky bits, which
  // could otherwise upset the comparison.
  EXPECT_EQ(std::filesystem::status(folder_.FullPath("TEMP")).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0700));
  Reply(kAnswered, "", "FAIL");
  EXPECT_FALSE(service_->GetCaptchaImage(serialNo, file));
}

TEST_F(KjywrServiceTest, ErrorInformationIsAppendedByTheAccountOperations) {
  // The test holds the same error object the service writes to, so texts can be placed in it
  // beforehand and read after each call.
  rtl::ComPtr<common::IErrorInfo> error;
  service_->GetErrorInfo(error);
  error->SetMessage("先前");
  Reply(kFailed);
  EXPECT_FALSE(service_->syncBind("D1", "N1", "201", "X", nullptr));
  // The new text follows the old one after a single space; replacing it would lose what an earlier
  // step had reported.
  EXPECT_EQ(error->GetMessage(), "先前 网络连接失败");
  Reply(kAnswered, "", "FAIL", "E1", "不允许");
  // Starts as true so that the refusal has to set it to false; a caller looking only at the flag
  // must not read a failed query as a yes.
  bool allowed = true;
  EXPECT_FALSE(service_->isKXLogin("D1", "x", allowed, nullptr));
  EXPECT_FALSE(allowed);
  EXPECT_EQ(error->GetMessage(), "先前 网络连接失败 不允许");
}

TEST_F(KjywrServiceTest, NamesOfStatusesAndPayerKinds) {
  std::string name = "unchanged";
  // An unknown status leaves the caller's text as it was, so a caller must set a default before
  // the call.
  service_->getNsrztmc("13", name);
  EXPECT_EQ(name, "unchanged");
  service_->getNsrztmc("12", name);
  EXPECT_EQ(name, "恢复缴费");

  // The only name common to "C,3" and "c 8,4" is 平台企业, so the letter counts in either case, and
  // since it comes second both times the names follow an order of their own and not that of the
  // codes. A space separates as well as a comma. An unknown code gives no name, while an empty
  // list gives the edition's default.
  struct Row {
    std::string app, kinds, names;
  };
  for (const Row& row : std::vector<Row>{{"M7", "C,3", "用人单位,平台企业"},
                                         {"M7", "c 8,4", "承建单位,平台企业,城乡居民集体补助户"},
                                         {"M7", "9", ""},
                                         {"M7", "", "用人单位"},
                                         {"M8", "", "城乡居民虚拟户"}}) {
    host_.platform->appCode = row.app;
    // Unlike getNsrztmc, this operation overwrites the text even when it finds no name, as the row
    // with "9" shows.
    std::string names = "x";
    service_->getJfrlxmc(row.kinds, names);
    EXPECT_EQ(names, row.names) << row.kinds;
  }
}

}  // namespace

namespace {

TEST_F(KjywrServiceTest, TheServerDateFollowsReceiveHandlingAndLocalDates) {
  rtl::VirtualClock clock(rtl::EncodeDateTime(2026, 5, 2, 9, 30, 0, 0));
  rtl::ScopedClock installed(clock);
  struct Row {
    std::string recTime, dealTime;
    int localDay;
    std::string date;
  };
  // In the notes r, d and t are the dates of recTime, dealTime and the local clock. The date that
  // two of them share wins; if all three differ, the local one is taken. In the third row r is 1
  // May, d is 2 May and t is 3 May, so the answer is 3 May.
  const std::vector<Row> rows = {
      {"2026-05-02 10:00:00", "2026-05-02 10:00:01", 4, "2026-05-02"},  // r = d, whatever the local date
      {"2026-05-01 23:59:59", "2026-05-02 00:00:01", 2, "2026-05-02"},  // d = t
      {"2026-05-01 23:59:59", "2026-05-02 00:00:01", 3, "2026-05-03"},  // none agree: today
      {"2026-05-03 00:00:01", "2026-05-02 00:00:01", 3, "2026-05-03"},  // r = t
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.recTime + " " + row.dealTime);
    host_.comm->Reset();
    rtl::VirtualClock day(rtl::EncodeDateTime(2026, 5, row.localDay, 9, 30, 0, 0));
    // Replaces the outer clock for this row only. The clock is declared before its guard, so it is
    // still alive when the guard is destroyed at the end of the pass.
    rtl::ScopedClock today(day);
    Reply(kAnsweredLater, R"({"recTime":")" + row.recTime + R"(","dealTime":")" + row.dealTime + R"("})");
    std::string date;
    // Forced, because otherwise a date already held for the local day could be returned without a
    // post.
    service_->getServerDate(true, date);
    EXPECT_EQ(date, row.date);
    const nlohmann::json body = rtl::ParseJson(Posted().body);
    // The leading zero is part of the literal, so localDay must stay a single digit in this table.
    EXPECT_EQ(body["khdTime"], "2026-05-0" + std::to_string(row.localDay) + " 09:30:00.000");
  }
}

TEST_F(KjywrServiceTest, TheServerDateIsFetchedOncePerLocalDayUnlessForced) {
  rtl::VirtualClock clock(rtl::EncodeDateTime(2026, 6, 1, 8, 0, 0, 0));
  rtl::ScopedClock installed(clock);
  Reply(kAnsweredLater, R"({"recTime":"2026-06-01 08:00:00","dealTime":"2026-06-01 08:00:00"})");
  std::string date;
  service_->getServerDate(true, date);
  service_->getServerDate(false, date);
  // Two calls but one post: the second is answered from the date kept by the first.
  EXPECT_EQ(host_.comm->posted.size(), 1u);
  EXPECT_EQ(date, "2026-06-01");

  // The step is in milliseconds: 24 * 3600 * 1000 is 86,400,000, exactly one day, which makes the
  // kept date stale.
  clock.Advance(24ull * 3600 * 1000);
  Reply(kFailed);
  service_->getServerDate(false, date);
  EXPECT_EQ(host_.comm->posted.size(), 2u);
  EXPECT_EQ(date, "2026-06-02");  // a failed fetch gives today's date, and the next call asks again
  Reply(kAnsweredLater, R"({"recTime":"2026-06-02 08:00:00","dealTime":"2026-06-02 08:00:00"})");
  service_->getServerDate(false, date);
  service_->getServerDate(true, date);
  // One post on the first day and three on the second: the failed one, the repeat it left
  // necessary, and the forced one. Had the failure been kept as the day's date, the count would
  // stop at three.
  EXPECT_EQ(host_.comm->posted.size(), 4u);
}

TEST_F(KjywrServiceTest, ServerTimeComesFromTheLastDateHeader) {
  double time = 0;
  host_.comm->lastHeaders = "HTTP/1.1 200 OK\r\nServer: x\r\n";
  // Headers without a Date line give false and not a time of zero, so the result must be looked at
  // before the time is used.
  EXPECT_FALSE(service_->getServertime(time));
  host_.comm->lastHeaders = "HTTP/1.1 200 OK\r\nDate: Tue, 15 Nov 1994 08:12:31 GMT\r\nDate: Wed, 16 Nov 1994 08:12:31 GMT\r\n";
  ASSERT_TRUE(service_->getServertime(time));
  // Of the two Date lines the first counts, 15 November. The header is in GMT and the result is
  // eight hours ahead: 08:12:31 becomes 16:12:31.
  EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", time), "1994-11-15 16:12:31");
}

}  // namespace

namespace {

// Gives the tests that look at the installation a registry file inside the test folder and a
// transport apart from host_.comm, so that a test can tell which of the two carried a post.
class RunEnvTest : public KjywrServiceTest {
protected:
  RunEnvTest() { win::SetRegistryFile(folder_.FullPath("registry")); }
  // The address source and the registry file are set outside the fixture object and would carry
  // over into later tests, so both are put back here, even after a failed assertion.
  ~RunEnvTest() override {
    carravel::SetMacAddressesSource(nullptr);
    win::SetRegistryFile("");
  }
  rtl::ComPtr<carravel::testing::FakeNetComm> separate_ = rtl::MakeCom<carravel::testing::FakeNetComm>();
};

TEST_F(RunEnvTest, TheReportGoesThroughTheGivenObjectWithTheInstallationState) {
  // Position 5 is the "|" between the two addresses; it is replaced by whatever separator the
  // service asks for. The report must then contain the first address alone, 00-1A.
  carravel::SetMacAddressesSource([](char separator) { return std::string("00-1A|00-2B").replace(5, 1, 1, separator); });
  separate_->replies.push_back(ScriptedReply{.result = kAnswered});
  ASSERT_TRUE(service_->saveRunenv("K1", separate_.Get(), nullptr)) << ErrorInfo();
  ASSERT_EQ(separate_->posted.size(), 1u);
  EXPECT_TRUE(host_.comm->posted.empty());
  EXPECT_EQ(separate_->posted[0].taskId, "0320");
  EXPECT_EQ(separate_->posted[0].step, 100);
  // The report is posted without a serial number, and its body has no yblsh member either.
  EXPECT_EQ(separate_->posted[0].serialNo, "");
  EXPECT_EQ(separate_->posted[0].body,
            std::string(R"({"djxh":")") + kCurrentDjxh + R"(","env":"01","ip":"","khdid":"K1","mac":"00-1A","reqsource":"KHD_001"})");

  // Installed: the edition's key names an existing folder.
  ASSERT_TRUE(win::WriteRegistryString(win::HKEY_CURRENT_USER, "SOFTWARE\\Kavrin\\22600100010000", "AppPath",
                                       folder_.Path()));
  // Two things differ from the first report: the registered folder now exists, which turns env
  // from "01" into "00", and the edition is M8, which turns reqsource into KHD_002.
  host_.platform->appCode = "M8";
  // saveRunenv accepts only kAnswered. Any data aside, kAnsweredLater is a failure, reported with
  // the text of the transport object that was passed in.
  separate_->replies.push_back(ScriptedReply{.result = kAnsweredLater, .error = "不是即时应答"});
  EXPECT_FALSE(service_->saveRunenv("K1", separate_.Get(), nullptr));
  EXPECT_EQ(ErrorInfo(), "不是即时应答");
  const nlohmann::json body = rtl::ParseJson(separate_->posted[1].body);
  EXPECT_EQ(body["env"], "00");
  EXPECT_EQ(body["reqsource"], "KHD_002");
}

TEST_F(RunEnvTest, StartingSendsFromABackgroundThreadForTheCompanyOfTheStart) {
  // startSaveRunenv gets no transport from its caller; it takes the one host_.comm provides for
  // separate use.
  host_.comm->separate = separate_;
  std::promise<std::string> sent;
  // Runs on the worker thread, so the body is handed over through the promise instead of being
  // read from posted by the test. A promise takes one value only: a second post would throw here.
  separate_->onPost = [&] { sent.set_value(separate_->posted.back().body); };
  separate_->replies.push_back(ScriptedReply{.result = kAnswered});
  service_->startSaveRunenv("K2");
  std::future<std::string> body = sent.get_future();
  // A bounded wait turns a worker that does not post into a failed test; calling get straight away
  // would hang.
  ASSERT_EQ(body.wait_for(std::chrono::minutes(2)), std::future_status::ready);
  const nlohmann::json members = rtl::ParseJson(body.get());
  EXPECT_EQ(members["khdid"], "K2");
  EXPECT_EQ(members["djxh"], kCurrentDjxh);
}

// The main thread switches company while the worker posts: the post still goes out for the company of the
// start.
TEST_F(RunEnvTest, AStartAcrossACompanySwitchPostsForTheCompanyOfTheStart) {
  host_.comm->separate = separate_;
  // Holds the worker inside its post until the company has been switched. Without it the post
  // could finish first, and the test would pass without having tested the switch.
  std::latch switched(1);
  std::promise<carravel::CompanyFacts> postedFor;
  separate_->onPost = [&] {
    switched.wait();
    // Read on the worker thread, where the facts must be those of the start although the shared
    // company information already says OTHER.
    postedFor.set_value(carravel::CurrentCompanyFacts());
  };
  separate_->replies.push_back(ScriptedReply{.result = kAnswered});
  service_->startSaveRunenv("K2");
  common::GetIKjywrInfo()->SetDjxh("OTHER");
  switched.count_down();
  std::future<carravel::CompanyFacts> facts = postedFor.get_future();
  ASSERT_EQ(facts.wait_for(std::chrono::minutes(2)), std::future_status::ready);
  EXPECT_EQ(facts.get().djxh, kCurrentDjxh);
  // Puts back the company that other code expects to be current.
  common::GetIKjywrInfo()->SetDjxh(kCurrentDjxh);
}

}  // namespace

namespace {

TEST_F(KjywrServiceTest, StaffRequestsCarryTheirMessages) {
  // Code 2C005 is not treated as an error: the caller gets an empty list and an empty text, in
  // contrast to code E1 in the next test, which gives no list at all.
  Reply(kAnsweredLater, ReplyMessage("<code>2C005</code>"));
  std::string error = "上一次的错误";
  rtl::ComPtr<common::IBsryxxInf> staff;
  // The "&" must be treated differently in the two places it is sent: in the XML message it has to
  // match the fixture, while the djxh member of the JSON body holds it as it is.
  service_->QueryBsryxxList("10014403&01", error, staff);
  EXPECT_EQ(MessageOf(Posted().body), Fixture("0108_request.xml"));
  const nlohmann::json body = rtl::ParseJson(Posted().body);
  EXPECT_EQ(body["lx"], "1");
  EXPECT_EQ(body["djxh"], "10014403&01");
  ASSERT_NE(staff, nullptr);
  EXPECT_EQ(staff->Count(), 0);
  EXPECT_EQ(error, "");

  host_.comm->Reset();
  // The answer to saving carries its code in cljgDm, the answer to the query in code; 00000 means
  // success in both.
  Reply(kAnswered, ReplyMessage("<cljgDm>00000</cljgDm>"));
  error = "上一次的错误";
  // The name and the document number contain "<", ">" and "&", so the fixture also covers how
  // these are written into the message.
  EXPECT_TRUE(service_->SaveBsryxx("1", "张<三>", "D1", "201", "A&B 1#", "办税员", "B1", "13800000000", error)) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(MessageOf(Posted().body), Fixture("0109_request.xml"));
  EXPECT_EQ(rtl::ParseJson(Posted().body)["lx"], "2");
}

TEST_F(KjywrServiceTest, StaffRepliesAreReadWithTheirGaps) {
  // The list starts with an XML comment, which must not be taken for a person, and holds two
  // entries with the same mobile number and one without gw.
  Reply(kAnsweredLater,
        ReplyMessage("<code>00000</code><dwbsryxxList><!-- c -->"
                     "<bsry><bsryId>B1</bsryId><xm>甲</xm><sfzjhm>h</sfzjhm><sfzjlx>201</sfzjlx><sjhm>138</sjhm><gw>g</gw></bsry>"
                     "<bsry><bsryId>B2</bsryId><xm>乙</xm><sfzjhm>h</sfzjhm><sfzjlx>201</sfzjlx><sjhm>138</sjhm><gw>g</gw></bsry>"
                     "<bsry><bsryId>B3</bsryId><xm>丙</xm><sfzjhm>h</sfzjhm><sfzjlx>201</sfzjlx><sjhm>139</sjhm></bsry>"
                     "</dwbsryxxList>"));
  std::string error;
  rtl::ComPtr<common::IBsryxxInf> staff;
  service_->QueryBsryxxList("D1", error, staff);
  ASSERT_NE(staff, nullptr) << error;
  EXPECT_EQ(staff->Count(), 2);  // the one without "gw" is left out
  // Locate searches by mobile number and selects the entry that the getters such as GetBsryId then
  // read, so it has to succeed before they are called.
  ASSERT_TRUE(staff->Locate("138"));
  std::string text;
  staff->GetBsryId(text);
  EXPECT_EQ(text, "B1");  // the first of two with the same mobile number
  EXPECT_FALSE(staff->Locate("139"));

  struct Row {
    std::string data, error;
  };
  // A refusal is shown as the code in brackets followed by the message. A missing code node and
  // data that is not Base64 are reported as parsing errors; in each case the caller's list stays
  // null.
  for (const Row& row : std::vector<Row>{
           {ReplyMessage("<code>E1</code><message>无权限</message>"), "[E1]无权限"},
           {ReplyMessage("<message>x</message>"), "反馈报文解析异常：未找到节点code"},
           {"not base64!", "反馈报文解析异常：返回报文不是Base64编码"},
       }) {
    rtl::ComPtr<common::IBsryxxInf> none;
    error.clear();
    Reply(kAnswered, row.data);
    service_->QueryBsryxxList("D1", error, none);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(error, row.error);
  }
  // When saving is refused the reason comes from sbyy, not from message as in the query.
  Reply(kAnswered, ReplyMessage("<cljgDm>E2</cljgDm><sbyy>证件号码错误</sbyy>"));
  EXPECT_FALSE(service_->SaveBsryxx("1", "x", "D1", "201", "h", "g", "B", "138", error));
  EXPECT_EQ(error, "[E2]证件号码错误");
  Reply(kFailed);
  EXPECT_FALSE(service_->SaveBsryxx("1", "x", "D1", "201", "h", "g", "B", "138", error));
  EXPECT_EQ(error, "网络连接失败");
}

}  // namespace

namespace {

TEST_F(RunEnvTest, TheWithholdingClientsFolderComesFromItsRegistryKey) {
  std::string folder = "x";
  EXPECT_FALSE(service_->GetDKDPath(folder));
  // Without a registry entry the path is empty and still gets its closing delimiter, so the caller
  // must go by the result and not by whether the text is empty.
  EXPECT_EQ(folder, "/");
  const char* key = "SOFTWARE\\Kavrin\\22660100010000";
  // A registered folder that is not on disk counts as not found.
  ASSERT_TRUE(win::WriteRegistryString(win::HKEY_CURRENT_USER, key, "AppPath", folder_.FullPath("missing")));
  EXPECT_FALSE(service_->GetDKDPath(folder));
  ASSERT_TRUE(win::WriteRegistryString(win::HKEY_CURRENT_USER, key, "AppPath", folder_.FullPath("TEMP")));
  std::filesystem::create_directories(folder_.FullPath("TEMP"));
  EXPECT_TRUE(service_->GetDKDPath(folder));
  EXPECT_EQ(folder, folder_.FullPath("TEMP") + "/");
}

// The installer writes the folder Windows-style; it is found on its drive and keeps its own delimiter.
TEST_F(RunEnvTest, AWindowsStyleFolderOfTheWithholdingClientIsFoundAndEndsInOneBackslash) {
  // Maps drive letters to folders below the given root for as long as the object lives. The
  // destructor undoes it even when an ASSERT leaves the test early.
  struct DriveRoot {
    explicit DriveRoot(const std::string& folder) { win::SetDriveRoot(folder); }
    ~DriveRoot() { win::SetDriveRoot(""); }
  } drives(folder_.FullPath("drives") + "/");
  // Drive C: is looked up as the lower-case folder c below the root, so C:\Kavrin\DKDJ is found at
  // drives/c/Kavrin/DKDJ.
  std::filesystem::create_directories(folder_.FullPath("drives/c/Kavrin/DKDJ"));
  struct Row { const char* stored; bool found; const char* folder; };  // the registry's text, then the answer
  // A stored path with or without its closing backslash gives the same answer with exactly one.
  // The third row shows that the path is filled in even when the folder is not found.
  const Row rows[] = {
      {"C:\\Kavrin\\DKDJ\\", true, "C:\\Kavrin\\DKDJ\\"},
      {"C:\\Kavrin\\DKDJ", true, "C:\\Kavrin\\DKDJ\\"},
      {"C:\\Kavrin\\Missing", false, "C:\\Kavrin\\Missing\\"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.stored);
    ASSERT_TRUE(win::WriteRegistryString(win::HKEY_CURRENT_USER, "SOFTWARE\\Kavrin\\22660100010000", "AppPath",
                                         row.stored));
    std::string folder;
    EXPECT_EQ(service_->GetDKDPath(folder), row.found);
    EXPECT_EQ(folder, row.folder);
  }
}

}  // namespace

namespace {

TEST_F(KjywrServiceTest, NavigationDataIsMadeOnceAndTheMainFrameDataIsTheHosts) {
  rtl::ComPtr<common::IShareDataInf> shared, again;
  service_->GetNavShareData(shared);
  service_->GetNavShareData(again);
  ASSERT_NE(shared, nullptr);
  // Both calls must return the same object; otherwise a value set by one user of the navigation
  // data would not be seen by another.
  EXPECT_EQ(shared, again);
  shared->SetValue("menu", "01");
  EXPECT_EQ(shared->GetValue("menu"), "01");

  EXPECT_EQ(service_->GetMainFrameData(), nullptr);
  std::string caption = "单位社保费申报";
  // The entry holds a pointer to caption, and frameData a pointer to the entry, so all three
  // locals must live for as long as the host may hand them out.
  common::TPlatformParam entry{"CurNavCaption", &caption};
  common::TPlatformParams frameData{1, {&entry}};
  host::HostState::Instance().SetMainFrameData(&frameData);
  // Compares addresses: the service passes on the host's own data and makes no copy.
  EXPECT_EQ(service_->GetMainFrameData(), &frameData);
  // The host state outlives this test while frameData does not, so the pointer is withdrawn before
  // it would dangle.
  host::HostState::Instance().SetMainFrameData(nullptr);
}

}  // namespace
