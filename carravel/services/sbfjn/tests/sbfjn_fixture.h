#pragma once
// Test support for the fee-payment service: the service as the library makes it, the scripted gateway,
// the log, and the sent bodies read back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "carravel/services/sbfjn/sbfjn_service.h"
#include "carravel/services/tests/recording_progress.h"
#include "carravel/services/tests/service_test_support.h"
#include "rtl/encoding.h"
#include "rtl/json_parse.h"

namespace carravel::testing {

class SbfjnTest : public ::testing::Test {
protected:
  SbfjnTest() { common::GetIKjywrInfo()->SetDjxh(kCurrentDjxh); }

  FakeNetComm& Comm() { return *fixture_.host.comm; }
  // The next post is answered through the automatic response with the data.
  void Answer(const std::string& data) {
    Comm().replies.push_back(ScriptedReply{.result = common::http_post_result::kAnsweredLater, .data = data});
  }
  // The next post fails in the transport with the text.
  void FailPost(const std::string& error) {
    Comm().replies.push_back(ScriptedReply{.result = common::http_post_result::kFailed, .error = error});
  }
  // The last post's body as our text (it went in GBK).
  std::string PostedText() { return rtl::GbkToUtf8(Comm().posted.back().body); }
  // The TaxML of the last post, as its bytes.
  std::string PostedMessage() { return SentMessage(rtl::ParseJson(PostedText())); }
  std::string Error() { return service_->GetErrorMsg(); }
  // "Kind:text" of each log line so far.
  std::vector<std::string> Log() {
    std::vector<std::string> lines;
    for (const auto& line : fixture_.host.library->debugger->lines) lines.push_back(line.kind + ":" + line.text);
    return lines;
  }
  // No log line holds any of the texts.
  void ExpectLogWithout(const std::vector<std::string>& texts) {
    for (const std::string& line : Log()) {
      for (const std::string& text : texts) EXPECT_EQ(line.find(text), std::string::npos) << line;
    }
  }

  ServiceFixtureHost fixture_;
  rtl::ComPtr<common::ISbfjnService> service_ = CreateService<common::ISbfjnService>(kSbfjnServiceClass);
};

}  // namespace carravel::testing
