#pragma once
// Test support for the company-account service: a service made as the service library makes it, over
// the scripted communication object, with a current company set, and the fixtures of tax-authority
// messages.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/system/global_var.h"
#include "carravel/system/kjywr_service.h"
#include "carravel/system/syspzxx.h"
#include "carravel/services/tests/service_test_support.h"
#include "carravel/system/tests/config_fixture.h"
#include "carravel/system/user_rights.h"
#include "common/service_accessors.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"
#include "rtl/tests/test_files.h"

namespace carravel::testing {

using common::http_post_result::kAnswered;
using common::http_post_result::kAnsweredLater;
using common::http_post_result::kFailed;

constexpr char kCurrentNsrsbh[] = "91440300CURRENT01";
// md5sum of "abc" and of the GBK bytes of "密码".
constexpr char kAbcDigest[] = "900150983cd24fb0d6963f7d28e17f72";
constexpr char kGbkDigest[] = "d2293e30f0c964c5f6242486aa8a483c";

class KjywrServiceTest : public ::testing::Test {
protected:
  KjywrServiceTest() {
    ServeClass<common::ISyspzxxIntf, carravel::TSyspzxxImpl>();
    ServeClass<common::IGlobalVar, carravel::TGlobalVar>();
    ServeClass<common::IUserRightsService, carravel::TuserRightsImpl>();
    auto info = common::GetIKjywrInfo();
    info->SetDjxh(kCurrentDjxh);
    info->SetKjywrbm(kCurrentNsrsbh);
    carravel::GetIGlobalVar()->SetToken("");
    carravel::GetIUserRightsService()->SetAdmin(false);
    service_ = CreateService<common::IKjywrService>(carravel::kKjywrServiceImplClass);
  }

  void Reply(int32_t result, const std::string& data = "", const std::string& type = "SUCCESS",
             const std::string& code = "null", const std::string& message = "") {
    host_.comm->replies.push_back(
        ScriptedReply{.result = result, .type = type, .data = data, .code = code, .message = message, .error = "网络连接失败"});
  }
  const carravel::testing::PostedRequest& Posted() {
    EXPECT_EQ(host_.comm->posted.size(), 1u);
    return host_.comm->posted.back();
  }
  std::string ErrorInfo() {
    rtl::ComPtr<common::IErrorInfo> error;
    service_->GetErrorInfo(error);
    return error->GetMessage();
  }

  ConfigFolder folder_;
  ServiceHost& host_ = ServiceHost::Instance();
  rtl::ComPtr<common::IKjywrService> service_;
};
inline std::string Fixture(const std::string& name) {
  return rtl::testing::ReadBytes(std::string(M7_SOURCE_DIR) + "/carravel/system/tests/data/taxml/" + name);
}

// The message as the request carried it, with its line ends shown as LF.
inline std::string MessageOf(const std::string& body) {
  const std::string text = rtl::Base64Decode(rtl::ParseJson(body)["data"].get<std::string>()).value_or("");
  EXPECT_EQ(rtl::StringReplace(text, "\r\n", "", rtl::ReplaceAll).find('\n'), std::string::npos);
  return rtl::StringReplace(text, "\r\n", "\n", rtl::ReplaceAll);
}

// The fixture as a request's "data" carries it: CR LF line ends, Base64.
inline std::string FixtureData(const std::string& name) {
  return rtl::Base64Encode(rtl::StringReplace(Fixture(name), "\n", "\r\n", rtl::ReplaceAll));
}

inline std::string ReplyMessage(const std::string& inner) {
  return rtl::Base64Encode("<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML>" + inner + "</taxML>");
}

}  // namespace carravel::testing
