/*
 * Answers in place of the real payment service, so code that needs one can run without reaching
 * it. A test fills the public JSON members, the code under test calls through the interface, and
 * the two account queries copy those members out and succeed. The other bool operations return
 * false without writing to their output parameters or to the error text, so a caller keeps
 * whatever it had there.
 */
#pragma once
// Test support: the fee-payment service with the company's deposit accounts; every other operation
// answers false.

#include "common/intf/sbfjn_service_intf.h"
#include "rtl/interfaced_object.h"

namespace velquor::testing {

class FakeSbfjnService : public rtl::InterfacedObject<common::ISbfjnService> {
public:
  std::string GetErrorMsg() override { return error; }
  void SetErrorMsg(const std::string& message) override { error = message; }
  bool synCxnsrckzhbgxx(const std::string&, nlohmann::json& records, bool, host::IProgressView*, int32_t) override {
    // Replaces the whole target, so records from an earlier query do not survive. If the test set
    // no accounts, the caller gets an empty array and still true.
    records = accounts;
    return true;
  }
  // Creates nothing: a caller that passes in an empty pointer still holds an empty one afterwards.
  void NewShbxfjfrCkzhzhjbxxForm(rtl::ComPtr<common::IShbxfjfrCkzhzhjbxxForm>&) override {}
  void NewDJNsrckzhzhxxVO(rtl::ComPtr<common::IDJNsrckzhzhxxVO>&) override {}
  bool synBcnsrckzhzhbgxx(const std::string&, const std::string&, const std::string&, common::IShbxfjfrCkzhzhjbxxForm*,
                          common::IDJNsrckzhzhxxVO*, int32_t, host::IProgressView*) override {
    return false;
  }
  void NewJfpzyxxCxjgItem(rtl::ComPtr<common::IJfpzyxxCxjgItem>&) override {}
  void NewJfpzyxxCxjgItems(rtl::ComPtr<common::IJfpzyxxCxjgItems>&) override {}
  bool synYhdjfpzyxxCx(const std::string&, const std::string&, rtl::ComPtr<common::IJfpzyxxCxjgItems>&,
                       host::IProgressView*) override {
    return false;
  }
  bool synYzkkztCx(const std::string&, const nlohmann::json&, nlohmann::json&, host::IProgressView*, int32_t) override {
    return false;
  }
  bool synDzsphmCx(const std::string&, const nlohmann::json&, nlohmann::json&, host::IProgressView*, int32_t) override {
    return false;
  }
  bool synSdqfxxJs(const std::string&, const std::string&, const std::string&, std::string&, std::string&,
                   std::string&, host::IProgressView*, int32_t) override {
    return false;
  }
  bool synSdqfxxJs_multi(const std::string&, const nlohmann::json&, nlohmann::json&) override { return false; }
  bool synJfmxCx(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
                 const nlohmann::json&, nlohmann::json&, host::IProgressView*, int32_t) override {
    return false;
  }
  bool synSaveGzTfzh(const nlohmann::json&, host::IProgressView*, int32_t) override { return false; }
  bool synQfCxByYzpzxh(const nlohmann::json&, const nlohmann::json&, std::string&, const std::string&,
                       const std::string&) override {
    return false;
  }
  // The annuity collection accounts: the query is kept, the accounts answered.
  bool synZynjgjzhxxCx(const nlohmann::json& agencies, nlohmann::json& result) override {
    // Adds one entry per call, in call order, so a test can check how often the accounts were
    // asked for and for which agencies.
    annuityQueries.push_back(agencies);
    result = annuityAccounts;
    return true;
  }

  // Starts as an array because a default json is null, which is a different type to code that
  // expects a list.
  nlohmann::json accounts = nlohmann::json::array();
  nlohmann::json annuityAccounts = nlohmann::json::array();
  std::vector<nlohmann::json> annuityQueries;
  // Holds what SetErrorMsg stored or a test assigned; a false answer does not fill it.
  std::string error;
};

}  // namespace velquor::testing
