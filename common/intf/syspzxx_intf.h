#pragma once
// The system-configuration service: which menu functions exist, which the gateway enables and which are
// switched off while the client runs; the gateway's switches and parameters; the levy-period control;
// the home page's menu tree and shortcut layout; template files. Every plug-in calls it by position.
// "codes" texts are function codes separated by commas or white space; code lists come back one code
// per line, each line ended by a line break.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "common/intf/syspzxx_items_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"

namespace common {

class TZqkzHashTable;

struct ISyspzxxIntf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{2C8E1E96-2998-4B7C-ACB6-E0AEDE54C99E}");

  virtual void GetErrorInfo(rtl::ComPtr<IErrorInfo>& error) = 0;                      // 1
  // Loads the configuration (task "0164") unless loaded and not forced.
  virtual bool synSyspzxxCx(host::IProgressView* progress, bool force) = 0;          // 2
  // The declaration views call it IsFunctionAvailable.
  virtual bool IsFunctionEnabled(const std::string& code) = 0;                        // 3
  virtual void GetDisabledFunctions(std::string& codes) = 0;                          // 4
  virtual void GetEnabledFunctions(std::string& codes) = 0;                           // 5
  virtual void GetServerFunctions(std::string& codes) = 0;                            // 6
  virtual void ExcludeCodes(const std::string& codes, const std::string& excluded, std::string& result) = 0;  // 7
  // Switches the functions off and tells the host (flag 0).
  virtual void DisableFunctions(const std::string& codes) = 0;                        // 8
  // Takes one switch-off of each function back and tells the host (flag 1).
  virtual void EnableFunctions(const std::string& codes) = 0;                         // 9
  // As EnableFunctions; the host hears only of server functions.
  virtual void EnableServerFunctions(const std::string& codes) = 0;                   // 10
  // Forgets every switch-off without telling the host.
  virtual void ClearDisabledFunctions() = 0;                                          // 11
  virtual bool IsServerFunction(const std::string& code) = 0;                         // 12
  virtual bool IsSwjgyw(const std::string& swjgDm) = 0;                               // 13
  virtual bool IsZjdzqz() = 0;                                                        // 14
  virtual void GetAreaList(rtl::ComPtr<ICode_Name_Items>& areas) = 0;                 // 15
  virtual void DisableAllFunctions() = 0;                                             // 16
  virtual bool IsYbgrzhpzb(const std::string& djxh, const std::string& nsrsbh, const std::string& swjgDm,
                           ICode_Name_Items* agencies) = 0;                           // 17
  virtual bool IsNdjfgzSbf() = 0;                                                     // 18
  virtual bool IsEnableHj() = 0;                                                      // 19
  // Fetches the configuration again and hands out its member of that name.
  virtual bool synGetXtpzxx(const std::string& name, nlohmann::json& value) = 0;      // 20
  // The system parameter; the default when it is absent, empty or "null".
  virtual void GetXtcs(const std::string& name, const std::string& defaultValue, std::string& value) = 0;  // 21
  // Loads the query parameters (task "0217") unless loaded and not forced.
  virtual bool synCxkxtcsCx(host::IProgressView* progress, bool force) = 0;          // 22
  virtual void GetCxkxtcs(const std::string& csdm, std::string& csnr) = 0;            // 23
  virtual void GetSwjgCxkxtcs(const std::string& swjg_dm, const std::string& csdm, std::string& csnr) = 0;  // 24
  virtual bool IsKxyzEnabled() = 0;                                                   // 25
  virtual void GetKxYhzcUrl(std::string& url) = 0;                                    // 26
  virtual void GetKxWjmmUrl(std::string& url) = 0;                                    // 27
  // Appends the company's levy-period records (task "0235") to the caller's table: agency code (or
  // "all") -> its TZqkzObj, which goes with the table.
  // The declaration views call it InitZqkz.
  virtual bool cxZqkzpzxx(const std::string& data, const std::string& djxh, TZqkzHashTable* table) = 0;  // 28
  // 0 inside the period or nothing applies, 1 outside it (start and end set), -1 a malformed period.
  virtual int32_t CheckZqkz(TZqkzHashTable* table, const nlohmann::json& agencies, const std::string& code,
                            const std::string& unused, std::string& start, std::string& end) = 0;  // 29
  virtual void FilterFunctionsByJfrlx() = 0;                                          // 30
  virtual void FindJsxtcs(const std::string& swjg_dm, const std::string& csmc, rtl::ComPtr<IJsxtcsItem>& item) = 0;  // 31
  virtual void FilterFunctionsBySwjg(const nlohmann::json& offices) = 0;              // 32
  virtual bool IsFunctionInSwjg(const std::string& code, const nlohmann::json& offices) = 0;  // 33
  virtual void GetHomepageXmlFile(bool defaultOnly, std::string& path) = 0;           // 34
  virtual void RefreshAllMenuItems(bool defaultOnly) = 0;                             // 35
  // The service's own tree: changing it changes the service's.
  virtual void GetMenuTree(nlohmann::json*& tree) = 0;                                // 36
  virtual bool SaveHomepageSetting(const nlohmann::json& items) = 0;                  // 37
  virtual int32_t GetHomepageShortcutCount() = 0;                                     // 38
  virtual bool ZnnfVisible(const nlohmann::json& swjgCodes, const nlohmann::json& agencyCodes) = 0;  // 39
  // Makes the template file present in the application's "Temp" folder.
  virtual bool getTemplateFiles(const std::string& fileName, std::string& path) = 0;  // 40
};

}  // namespace common
