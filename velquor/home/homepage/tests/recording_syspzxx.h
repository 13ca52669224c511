/*
 * Stands in for the configuration and user-rights services so that a test can check what the home
 * page asked of them and in which order. The configuration's changing calls all append to one
 * list, so shows, hides, clears and filters can be compared as a single sequence. Its getters give
 * back what the test stored and leave no trace in that list. The rights service answers as an
 * administrator without role users, and its other operations do nothing or return false.
 */
#pragma once
// Test support: the system-configuration fake that records every show (EnableFunctions) and hide
// (DisableFunctions) in order, the tax-office and payer-kind filters, and gives the layout file and the
// hidden-function text a test sets; and a user-rights service that counts ApplyUserRights.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/user_rights_intf.h"
#include "common/tests/fake_syspzxx.h"

namespace velquor::testing {

class RecordingSyspzxx : public common::testing::FakeSyspzxx {
public:
  // The codes are kept as one text, exactly as passed: "M7300-01-02-01-00" is recorded as "show
  // M7300-01-02-01-00".
  void EnableFunctions(const std::string& codes) override { calls.push_back("show " + codes); }
  void DisableFunctions(const std::string& codes) override { calls.push_back("hide " + codes); }
  void ClearDisabledFunctions() override { calls.push_back("clear"); }
  void GetEnabledFunctions(std::string& codes) override { codes = visible; }
  void GetDisabledFunctions(std::string& codes) override { codes = hidden; }
  void FilterFunctionsByJfrlx() override { calls.push_back("by payer kind"); }
  // The offices are recorded as compact JSON, so a list with one code reads: by tax office
  // ["14403050000"].
  void FilterFunctionsBySwjg(const nlohmann::json& offices) override { calls.push_back("by tax office " + offices.dump()); }
  void GetHomepageXmlFile(bool, std::string& path) override { path = layoutFile; }

  std::vector<std::string> calls;
  // Set by the test only. Recorded shows, hides and clears do not change visible or hidden, so the
  // getters never reflect them.
  std::string visible, hidden, layoutFile;
};

class CountingUserRights : public rtl::InterfacedObject<common::IUserRightsService> {
public:
  void GetErrorInfo(rtl::ComPtr<common::IErrorInfo>&) override {}
  bool IsRoleUserEnabled() override { return false; }
  bool IsAdmin() override { return true; }
  void GetUserRole(std::string&) override {}
  void GetUserName(std::string&) override {}
  void GetRoleList(rtl::ComPtr<common::IuserRolePzItems>&) override {}
  void SetAdmin(bool) override {}
  void SetUserRole(const std::string&) override {}
  void SetUserName(const std::string&) override {}
  void ApplyUserRights() override { ++applied; }
  void NewUserItems(rtl::ComPtr<common::IuserRightsItems>&) override {}
  void NewUserItem(rtl::ComPtr<common::IuserRightsItem>&) override {}
  bool synUserLogin(const std::string&, common::IuserRightsItem*, host::IProgressView*, bool&) override { return false; }
  bool synGetUserList(rtl::ComPtr<common::IuserRightsItems>&, host::IProgressView*) override { return false; }
  bool synAddUser(common::IuserRightsItem*, host::IProgressView*) override { return false; }
  bool synModifyUser(const std::string&, const std::string&, host::IProgressView*, common::IuserRightsItem*) override {
    return false;
  }
  bool synCheckUserPassword(common::IuserRightsItem*, host::IProgressView*) override { return false; }
  void GetRoleName(const std::string&, std::string&) override {}
  void GetYxbzText(const std::string&, std::string&) override {}
  bool synGetUserRoleList(bool, host::IProgressView*) override { return false; }

  // Never reset here; a test that looks at one step compares the count before and after it.
  int applied = 0;
};

}  // namespace velquor::testing
