#pragma once
// The agreement service's end-to-end suites: the host with Carravel and the demo scenario's gateway, the
// bodies each test posted (GBK, members in the order sent), and the agreement message they carry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "expect_not_logged.h"
#include "in_process_host.h"
#include "rtl/base64.h"
#include "rtl/encoding.h"
#include "rtl/json_parse.h"

namespace m7test {

// The members of the agreement record, in the order every agreement message carries them.
inline const std::vector<std::string> kSfxyRecordMembers = {
    "sfxydjuuid", "pkbz",       "djxh",     "skssswjgDm", "sfxyh",    "yhhbDm",   "qsyhhh", "khyhhh", "jkzh",
    "jkzhmc",     "sfxyyztgRq", "xzqhszDm", "yhyywdDm",   "sfxyztDm", "sfxyyzxx", "lrrDm",  "xgrDm",  "nsrsbh"};

// An agreement of the company with the scenario's branch of bank "102" and its account, and a member
// beyond the record ("yhhbMc") that no message carries.
inline nlohmann::json SfxyTestAgreement(const std::string& djxh, const std::string& skssswjgDm) {
  return {{"pkbz", "Y"},
          {"djxh", djxh},
          {"skssswjgDm", skssswjgDm},
          {"sfxyh", "3244030000003"},
          {"yhhbDm", "102"},
          {"qsyhhh", "102584002017"},
          {"khyhhh", "102584002017"},
          {"jkzh", "4000023309200188871"},
          {"jkzhmc", "深圳市南山区云帆科技有限公司"},
          {"xzqhszDm", "440300"},
          {"yhyywdDm", "102584002017"},
          {"yhhbMc", "中国工商银行"}};
}

// The text cut at every CR LF; a text ending in CR LF ends in "".
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// The decoded "data" of a body.
inline std::string SentData(const nlohmann::ordered_json& body) {
  return rtl::Base64Decode(body.value("data", "")).value_or("");
}

// The agreement message a body carries: UTF-8 lines ending in CR LF, the record's members in their fixed
// order (those the agreement lacks empty), under the operation's message type and schema file.
inline void ExpectAgreementMessage(const nlohmann::ordered_json& body, const std::string& messageType,
                                   const std::string& schemaFile, const nlohmann::json& agreement) {
  const std::string message = SentData(body);
  const std::vector<std::string> lines = CrLfLines(message);
  ASSERT_EQ(lines.size(), kSfxyRecordMembers.size() + 6) << message;  // five around the record, "" at the end
  EXPECT_EQ(lines[0], R"(<?xml version="1.0" encoding="UTF-8"?>)");
  EXPECT_EQ(lines[1].rfind(R"(<taxML xsi:type=")" + messageType + R"(" )", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find(" " + schemaFile + R"(")"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2], "<ZSsfxyVO>");
  for (size_t i = 0; i < kSfxyRecordMembers.size(); ++i) {
    const std::string& name = kSfxyRecordMembers[i];
    EXPECT_EQ(lines[3 + i], "<" + name + ">" + agreement.value(name, "") + "</" + name + ">");
  }
  EXPECT_EQ(lines[lines.size() - 3], "</ZSsfxyVO>");
  EXPECT_EQ(lines[lines.size() - 2], "</taxML>");
  EXPECT_EQ(lines.back(), "");
}

class SfxyGatewaySuite : public InProcessHostSuite {
protected:
  // Carravel alone, the company of the host scenario, the demo's gateway, the regional options given.
  static void StartSfxyHost(const std::string& hostScenario,
                            const std::vector<std::pair<std::string, std::string>>& differs) {
    StartHost({.hostScenario = hostScenario,
               .gatewayScenario = M7_SOURCE_DIR "/resources/scenarios/demo.json",
               .plugins = {"libcarravel.so"},
               .differs = differs});
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host_->RestartScenario();
    firstPost_ = host_->Gateway().Posts().size();
  }

  // This test's posts to the task URL.
  std::vector<gateway::ReceivedPost> PostsTo(const std::string& url) const { return host_->PostsTo(url, firstPost_); }

  // The n-th body this test sent to the task URL, its members in the order sent.
  nlohmann::ordered_json BodyTo(const std::string& url, size_t n = 0) const {
    const auto posts = PostsTo(url);
    EXPECT_LT(n, posts.size()) << url;
    return n < posts.size() ? rtl::ParseJson<nlohmann::ordered_json>(rtl::GbkToUtf8(posts[n].plainBody))
                            : nlohmann::ordered_json::object();
  }
  // The one body this test sent to the task URL.
  nlohmann::ordered_json OnlyBodyTo(const std::string& url) const {
    EXPECT_EQ(PostsTo(url).size(), 1u) << url;
    return BodyTo(url);
  }

  static std::vector<std::string> MemberNames(const nlohmann::ordered_json& body) {
    std::vector<std::string> names;
    for (const auto& member : body.items()) names.push_back(member.key());
    return names;
  }

  // None of the texts reaches the day's log, in UTF-8 or GBK.
  static void ExpectNotLogged(const std::vector<std::string>& texts) {
    m7test::ExpectNotIn(host_->LogText(), texts, "day's log");
  }

  size_t firstPost_ = 0;
};

}  // namespace m7test
