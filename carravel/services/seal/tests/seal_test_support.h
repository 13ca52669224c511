#pragma once
// Test support for the seal service: the service made as the library makes it, PDF files in the test's
// folder, replies scripted with the HttpPost result they come with, the bodies read back in their member
// order, and a progress object that records every position it is moved to.

#include <sys/stat.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "carravel/core/default_progress_view.h"
#include "carravel/services/seal/seal_service.h"
#include "carravel/services/tests/service_test_support.h"
#include "rtl/json_parse.h"

namespace carravel::testing {

class PositionsProgress : public TDefaultProgressView {
public:
  int32_t GetPosition() override { return positions.empty() ? 0 : positions.back(); }
  void SetPosition(int32_t value) override { positions.push_back(value); }
  std::vector<int32_t> positions;
};

inline constexpr char kInputPdf[] = "%PDF-1.4 input";
inline constexpr char kSealedPdf[] = "%PDF-1.4 sealed";

class SealTest : public ::testing::Test {
protected:
  SealTest() : service_(CreateService<common::ISealService>(kSealServiceClass)) {}

  FakeNetComm& Comm() { return *fixture_.host.comm; }
  // The next post gives result with the reply data (type "SUCCESS" unless given).
  void Answer(const std::string& data, int32_t result = common::http_post_result::kAnsweredLater,
              const std::string& type = "SUCCESS") {
    Comm().replies.push_back(ScriptedReply{.result = result, .type = type, .data = data});
  }
  // A file of the test's folder holding bytes; its path.
  std::string File(const std::string& name, const std::string& bytes = kInputPdf) {
    const std::string path = fixture_.folder.Path() + name;
    rtl::testing::WriteBytes(path, bytes);
    return path;
  }
  // The last post's body, members in the order sent (the bytes as UTF-8, or as GBK when gbk).
  nlohmann::ordered_json Body(bool gbk = false) {
    const std::string& bytes = Comm().posted.back().body;
    return rtl::ParseJson<nlohmann::ordered_json>(gbk ? rtl::GbkToUtf8(bytes) : bytes);
  }
  static std::vector<std::string> Keys(const nlohmann::ordered_json& body) {
    std::vector<std::string> keys;
    for (const auto& member : body.items()) keys.push_back(member.key());
    return keys;
  }
  static std::string SealFixture(const std::string& name) {
    return rtl::testing::ReadBytes(std::string(M7_SOURCE_DIR) + "/carravel/services/seal/tests/data/" + name);
  }
  static unsigned Mode(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
  }
  std::vector<std::string> Errors() { return fixture_.host.Errors(); }

  ServiceFixtureHost fixture_;
  rtl::ComPtr<common::ISealService> service_;
};

}  // namespace carravel::testing
