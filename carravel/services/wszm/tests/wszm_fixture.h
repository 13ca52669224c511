#pragma once
// Test support for the certificate service: a fresh service on the scripted communication object, the
// bodies it handed over, and replies built as the gateway codes them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "carravel/core/default_progress_view.h"
#include "carravel/services/tests/service_test_support.h"
#include "carravel/services/wszm/wszm_service.h"
#include "host/progress_view.h"
#include "rtl/json_parse.h"

namespace carravel::testing {

// A progress object that writes down what it was asked: "show <text> <max> <caption>", "at <position>",
// "close".
class ProgressLog : public TDefaultProgressView {
public:
  int32_t GetPosition() override { return position; }
  void SetPosition(int32_t value) override {
    position = value;
    events.push_back("at " + std::to_string(value));
  }
  void ShowProgress(const std::string& text, int32_t max, const std::string& caption) override {
    events.push_back("show " + text + " " + std::to_string(max) + " " + caption);
  }
  void CloseProgress() override { events.push_back("close"); }

  int32_t position = 0;
  std::vector<std::string> events;
};

class WszmFixture : public ::testing::Test {
protected:
  WszmFixture() { service_ = CreateService<common::IWszmService>(kWszmServiceClass); }

  FakeNetComm& Comm() { return *fixture_.host.comm; }
  // A final answer (2) carrying data; the communication object's text when it is not accepted.
  void Answer(const std::string& data, int32_t result = common::http_post_result::kAnsweredLater) {
    Comm().replies.push_back(ScriptedReply{.result = result, .data = data, .error = "网络连接失败"});
  }
  // The n-th posted body as JSON (handed over in GBK).
  nlohmann::json Body(size_t n = 0) { return GbkBody(Comm().posted.at(n).body); }
  // The member names of the n-th posted body in the order written.
  std::vector<std::string> BodyKeys(size_t n = 0) {
    const auto body = rtl::ParseJson<nlohmann::ordered_json>(rtl::GbkToUtf8(Comm().posted.at(n).body));
    std::vector<std::string> keys;
    for (const auto& member : body.items()) keys.push_back(member.key());
    return keys;
  }
  std::vector<std::string> Errors() { return fixture_.host.Errors(); }
  std::vector<std::string> Lines(const char* kind) {
    std::vector<std::string> lines;
    for (const auto& line : fixture_.host.library->debugger->lines) {
      if (line.kind.starts_with(kind)) lines.push_back(line.text);
    }
    return lines;
  }

  ServiceFixtureHost fixture_;
  rtl::ComPtr<common::IWszmService> service_;
};

}  // namespace carravel::testing
