#pragma once
// Test support for the insurance-registration service: the service made as the library makes it, a
// progress object that records what it is shown, TaxML replies and the requests' messages.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "carravel/services/cbjfxxgl/cbjfxxgl_service.h"
#include "carravel/services/tests/recording_progress.h"
#include "carravel/system/base_dict.h"
#include "carravel/system/tests/config_fixture.h"
#include "common/service_accessors.h"
#include "rtl/base64.h"
#include "rtl/encoding.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"

namespace carravel::testing {

// A Base64 TaxML reply with the code and the body's elements.
inline std::string CodedTaxMlReplyData(const std::string& code, const std::string& elements = "") {
  return rtl::Base64Encode("<taxML><code>" + code + "</code><message>说明</message>" + elements + "</taxML>");
}

class CbjfxxglTest : public ::testing::Test {
protected:
  CbjfxxglTest() {
    ServeClass<common::IBaseDictService, TBaseDictIntf>();
    common::GetIKjywrInfo()->SetDjxh("10014403000000001");
  }

  // The next post is answered (automatic response) with the data.
  void Answer(const std::string& data) {
    host_.comm->replies.push_back(ScriptedReply{.result = common::http_post_result::kAnsweredLater, .data = data});
  }
  std::string Error() { return service_->GetErrorInfo()->GetMessage(); }
  // The last post's body, read back from GBK.
  nlohmann::json Body() { return rtl::ParseJson(rtl::GbkToUtf8(host_.comm->posted.back().body)); }
  // The last post's TaxML message.
  std::string Message() { return rtl::Base64Decode(Body()["data"].get<std::string>()).value_or(""); }
  static std::string Fixture(const std::string& name) {
    return rtl::testing::ReadBytes(std::string(M7_SOURCE_DIR) + "/carravel/services/cbjfxxgl/tests/data/" + name);
  }
  // The kinds and texts of the log lines so far, "Kind:text" each.
  std::vector<std::string> Log() {
    std::vector<std::string> lines;
    for (const auto& line : host_.library->debugger->lines) lines.push_back(line.kind + ":" + line.text);
    return lines;
  }

  ConfigFolder folder_;
  ServiceHost& host_ = ServiceHost::Instance();
  rtl::ComPtr<common::ICbjfxxglIntf> service_ = CreateService<common::ICbjfxxglIntf>(kCbjfxxglImplClass);
};

}  // namespace carravel::testing
