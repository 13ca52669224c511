#pragma once
// Test support for the business services: the host with base functions and the current company, TaxML
// fixtures, and replies built as the gateway codes them.

#include <string>

#include <nlohmann/json.hpp>

#include "carravel/system/tests/config_fixture.h"
#include "common/service_accessors.h"
#include "rtl/base64.h"
#include "rtl/encoding.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"

namespace carravel::testing {

inline constexpr char kCurrentDjxh[] = "10014403000000001";
inline constexpr char kCurrentZgswjg[] = "14403000000";

// A fixture file of tests/data/taxml as its bytes.
inline std::string TaxMlFixture(const std::string& name) {
  return rtl::testing::ReadBytes(std::string(M7_SOURCE_DIR) + "/carravel/services/tests/data/taxml/" + name);
}

// The TaxML inside a body's "data" (Base64 of the message's bytes).
inline std::string SentMessage(const nlohmann::json& body) {
  return rtl::Base64Decode(body.at("data").get<std::string>()).value_or("");
}

// A body handed over in GBK, as JSON.
inline nlohmann::json GbkBody(const std::string& bytes) { return rtl::ParseJson(rtl::GbkToUtf8(bytes)); }

// A TaxML reply's "data" from XML text.
inline std::string TaxMlReplyData(const std::string& xml) { return rtl::Base64Encode(xml); }

// The host of a service test: a folder, base functions, the current company.
class ServiceFixtureHost {
public:
  ServiceFixtureHost() {
    auto info = common::GetIKjywrInfo();
    info->SetDjxh(kCurrentDjxh);
    info->SetZgswjg(kCurrentZgswjg);
  }

  ConfigFolder folder;
  ServiceHost& host = ServiceHost::Instance();
};

}  // namespace carravel::testing
