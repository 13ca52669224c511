/*
 * Implements the configuration interface with answers read from public fields, which a test sets
 * directly before it runs the code that asks. Lookups go to the maps and the set, and the switches
 * and addresses are handed back as they stand. Operations that would change or load something
 * mostly do nothing, so calling them does not alter later answers. The exception is the load of
 * the query parameters, which writes its outcome into the error object that GetErrorInfo shares
 * with the caller.
 */
#pragma once
// Test support: the system-configuration service with the switches (GetXtcs), the query parameters
// (GetCxkxtcs, or the failure of their load), the enabled functions, the verified-identity switch and its
// two addresses a test gives; every other operation answers a neutral value.

#include <map>
#include <set>
#include <string>

#include "common/error_info.h"
#include "common/intf/syspzxx_intf.h"
#include "rtl/interfaced_object.h"

namespace common::testing {

class FakeSyspzxx : public rtl::InterfacedObject<common::ISyspzxxIntf> {
public:
  void GetErrorInfo(rtl::ComPtr<common::IErrorInfo>& error) override { error = errorInfo; }
  bool synSyspzxxCx(host::IProgressView*, bool) override { return false; }
  // The code must match an entry of the set exactly. EnableFunctions and DisableFunctions do not
  // touch that set, so a test has to edit enabledFunctions itself.
  bool IsFunctionEnabled(const std::string& code) override { return enabledFunctions.count(code) > 0; }
  // The output text is left as the caller passed it, not emptied; the same holds for the other
  // empty methods here that have an output parameter.
  void GetDisabledFunctions(std::string&) override {}
  void GetEnabledFunctions(std::string&) override {}
  void GetServerFunctions(std::string&) override {}
  void ExcludeCodes(const std::string&, const std::string&, std::string&) override {}
  void DisableFunctions(const std::string&) override {}
  void EnableFunctions(const std::string&) override {}
  void EnableServerFunctions(const std::string&) override {}
  void ClearDisabledFunctions() override {}
  bool IsServerFunction(const std::string&) override { return false; }
  bool IsSwjgyw(const std::string&) override { return false; }
  bool IsZjdzqz() override { return zjdzqz; }
  void GetAreaList(rtl::ComPtr<common::ICode_Name_Items>&) override {}
  void DisableAllFunctions() override {}
  bool IsYbgrzhpzb(const std::string&, const std::string&, const std::string&, common::ICode_Name_Items*) override {
    return false;
  }
  bool IsNdjfgzSbf() override { return ndjfgzSbf; }
  bool IsEnableHj() override { return hjEnabled; }
  bool synGetXtpzxx(const std::string&, nlohmann::json&) override { return false; }
  // The default applies when the name has no entry. An entry with an empty value counts as found
  // and wins over the default.
  void GetXtcs(const std::string& name, const std::string& defaultValue, std::string& value) override {
    auto found = xtcs.find(name);
    value = found != xtcs.end() ? found->second : defaultValue;
  }
  // The message is written on success too, so a failure text from an earlier load is replaced by
  // the empty one. With cxkxtcsFailure set to "x", the call returns false and the shared error
  // object carries "x".
  bool synCxkxtcsCx(host::IProgressView*, bool) override {
    errorInfo->SetMessage(cxkxtcsFailure);
    return cxkxtcsFailure.empty();
  }
  // There is no default here: an unknown csdm empties the output. The answer does not depend on
  // cxkxtcsFailure, so entries remain readable after a failed load.
  void GetCxkxtcs(const std::string& csdm, std::string& csnr) override {
    auto found = cxkxtcs.find(csdm);
    csnr = found != cxkxtcs.end() ? found->second : std::string();
  }
  void GetSwjgCxkxtcs(const std::string&, const std::string&, std::string&) override {}
  bool IsKxyzEnabled() override { return kxyzEnabled; }
  void GetKxYhzcUrl(std::string& url) override { url = registerUrl; }
  void GetKxWjmmUrl(std::string& url) override { url = forgotPasswordUrl; }
  bool cxZqkzpzxx(const std::string&, const std::string&, common::TZqkzHashTable*) override { return false; }
  // Both ends of the window are written whatever the answer is, and the arguments have no
  // influence on it.
  int32_t CheckZqkz(common::TZqkzHashTable*, const nlohmann::json&, const std::string&, const std::string&,
                    std::string& start, std::string& end) override {
    start = zqkzStart;
    end = zqkzEnd;
    return zqkzAnswer;
  }
  void FilterFunctionsByJfrlx() override {}
  void FindJsxtcs(const std::string&, const std::string&, rtl::ComPtr<common::IJsxtcsItem>&) override {}
  void FilterFunctionsBySwjg(const nlohmann::json&) override {}
  bool IsFunctionInSwjg(const std::string&, const nlohmann::json&) override { return false; }
  void GetHomepageXmlFile(bool, std::string&) override {}
  void RefreshAllMenuItems(bool) override {}
  void GetMenuTree(nlohmann::json*&) override {}
  bool SaveHomepageSetting(const nlohmann::json&) override { return false; }
  int32_t GetHomepageShortcutCount() override { return 0; }
  bool ZnnfVisible(const nlohmann::json&, const nlohmann::json&) override { return false; }
  bool getTemplateFiles(const std::string&, std::string&) override { return false; }

  std::map<std::string, std::string> xtcs;
  std::map<std::string, std::string> cxkxtcs;  // the query parameters by csdm
  std::string cxkxtcsFailure;                  // when set, loading them fails with this message
  rtl::ComPtr<common::IErrorInfo> errorInfo = common::NewErrorInfo();
  std::set<std::string> enabledFunctions;
  bool kxyzEnabled = false;
  bool hjEnabled = false;  // "EnableHj": arrears may be paid later
  bool zjdzqz = false;    // documents are sealed electronically
  std::string registerUrl, forgotPasswordUrl;
  bool ndjfgzSbf = false;
  // CheckZqkz answers zqkzAnswer with the window zqkzStart ~ zqkzEnd.
  int32_t zqkzAnswer = 0;
  std::string zqkzStart, zqkzEnd;
};

}  // namespace common::testing
