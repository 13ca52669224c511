#pragma once
// Test support for the association views: the base services loaded by the host's loader, the view
// compiled into the test program, the company and contribution services scripted from the demo scenario,
// and the gateway simulator in the process on the virtual clock. A view is opened as the host opens it
// and waited for until its first load chose a registration.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "in_process_host.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"
#include "vcl/testing/test_driver.h"

namespace m7test {

inline constexpr char kAssociationDemo[] = M7_SOURCE_DIR "/resources/scenarios/demo.json";

template <class View>
class AssociationViewSuite : public InProcessHostSuite {
protected:
  static void SetUpTestSuite() { StartWith({}); }
  // The host with regional options for every area.
  static void StartWith(std::vector<std::pair<std::string, std::string>> differs) {
    StartHost({.hostScenario = kAssociationDemo,
               .gatewayScenario = kAssociationDemo,
               .plugins = {"libcarravel.so"},
               .differs = std::move(differs)});
    common::GetIKjywrInfo()->SetDjxh("10114403000046211548");
    common::GetIKjywrInfo()->SetZgswjg("14403050000");
    common::GetIKjywrInfo()->SetKjywrbm("91440300MA5FXK7Q2B");
    common::GetIKjywrInfo()->SetKjywrmc("深圳市南山区云帆科技有限公司");
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host_->RestartScenario();
    host::ScriptedComponents& components = host_->Application().Services().components;
    components.LoadScenario(rtl::ParseJson(ReadText(kAssociationDemo)));
    components.journal->Clear();
    host_->Application().Services().ui->ClearJournal();
    posted_ = host_->Gateway().Posts().size();
  }
  void TearDown() override {
    if (view_ != nullptr) view_->Free();
  }

  void Open() {
    view_ = vcl::Create<View>(nullptr, "");
    view_->SetBounds(0, 0, 1400, 720);
    view_->Show();
    ASSERT_TRUE(driver_.WaitUntil([&] { return view_->Current() != nullptr; }, 5000));
  }
  static std::string TaskUrl(const std::string& taskId) {
    const std::string table = ReadText(std::string(M7_SOURCE_DIR) + "/resources/task/Task.xml");
    std::smatch match;
    const std::regex row("<TaskID>" + taskId + "</TaskID>[\\s\\S]*?<URL>([^<]*)</URL>");
    return std::regex_search(table, match, row) ? match[1].str() : "";
  }
  // The posts of the task since the test began, and the last one's message as the gateway decoded it.
  size_t Posts(const std::string& taskId) { return host_->PostsTo(TaskUrl(taskId), posted_).size(); }
  std::string Message(const std::string& taskId) {
    const auto posts = host_->PostsTo(TaskUrl(taskId), posted_);
    if (posts.empty()) return "";
    EXPECT_EQ(posts.back().verdict, gateway::SignatureVerdict::kValid);
    return rtl::Base64Decode(rtl::ParseJson(posts.back().plainBody)["data"].get<std::string>()).value_or("");
  }
  std::vector<host::RecordedCall> Calls(const std::string& operation) {
    return host_->Application().Services().components.journal->CallsOf(operation);
  }
  std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const host::MessageRecord& record : host_->Application().Services().ui->Journal()) texts.push_back(record.text);
    return texts;
  }

  View* view_ = nullptr;
  vcl::driver::TestDriver driver_;
  size_t posted_ = 0;
};

}  // namespace m7test
