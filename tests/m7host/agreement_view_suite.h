#pragma once
// The agreement views end to end: a view compiled into the test program as the business plug-in has it,
// Carravel's agreement and bank-dictionary services loaded by the host's loader, posting signed over TLS to
// the gateway simulator of the agreement demo in this process on the virtual clock.

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "sfxy_gateway_suite.h"
#include "vcl/testing/test_driver.h"

namespace m7test {

inline constexpr char kAgreementDemo[] = M7_SOURCE_DIR "/resources/scenarios/sfxy_demo.json";

template <class View>
class AgreementViewSuite : public SfxyGatewaySuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = kAgreementDemo,
               .gatewayScenario = kAgreementDemo,
               .plugins = {"libcarravel.so"},
               .differs = {}});
    common::GetIKjywrInfo()->SetDjxh("10114403000046211548");
    common::GetIKjywrInfo()->SetZgswjg("14403050000");
  }
  void SetUp() override {
    SfxyGatewaySuite::SetUp();
    host_->Application().Services().ui->ClearJournal();
  }
  void TearDown() override {
    if (view_ != nullptr) view_->Free();
  }

  // The view shown at the size given.
  void Show(int width, int height) {
    view_ = vcl::Create<View>(nullptr);
    view_->SetBounds(0, 0, width, height);
    view_->Show();
  }
  static void Yes() { host_->Application().Services().ui->QueueAnswer(1); }
  static std::string Texts() {
    std::string all;
    for (const std::string& text : ShownTexts()) all += text + "\n";
    return all;
  }

  vcl::driver::TestDriver driver_;
  View* view_ = nullptr;
};

}  // namespace m7test
