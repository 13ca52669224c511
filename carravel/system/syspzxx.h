#pragma once
// The system-configuration service: what the tax authority switched on for this client. It keeps the
// menu functions of the menu file, those the gateway enables (task "0164") and those switched off
// while the client runs (every change told to the host), the gateway's switches and parameters, the
// query parameters by tax office (task "0217"), and serves the levy-period control, the home page's
// menu tree and shortcut layout, the intelligent tax-service entry and template files.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "carravel/system/code_list.h"
#include "carravel/system/syspzxx_items.h"
#include "common/business_object.h"
#include "common/intf/syspzxx_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

class TSyspzxxImpl : public common::BusinessObject<common::ISyspzxxIntf, common::IBusinessObject> {
public:
  // Reads the menu file; raises when it is missing or cannot be decoded.
  TSyspzxxImpl();

  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  void GetErrorInfo(rtl::ComPtr<common::IErrorInfo>& error) override { error = error_; }
  bool synSyspzxxCx(host::IProgressView* progress, bool force) override;
  bool IsFunctionEnabled(const std::string& code) override;
  void GetDisabledFunctions(std::string& codes) override;
  void GetEnabledFunctions(std::string& codes) override;
  void GetServerFunctions(std::string& codes) override { codes = serverFunctions_.Text(); }
  void ExcludeCodes(const std::string& codes, const std::string& excluded, std::string& result) override;
  void DisableFunctions(const std::string& codes) override;
  void EnableFunctions(const std::string& codes) override;
  void EnableServerFunctions(const std::string& codes) override;
  void ClearDisabledFunctions() override { switchedOff_.Clear(); }
  bool IsServerFunction(const std::string& code) override { return serverFunctions_.Contains(code); }
  bool IsSwjgyw(const std::string& swjgDm) override { return businessOffices_.Contains(swjgDm); }
  bool IsZjdzqz() override { return zjdzqz_ == "Y"; }
  void GetAreaList(rtl::ComPtr<common::ICode_Name_Items>& areas) override { areas = areas_; }
  void DisableAllFunctions() override;
  bool IsYbgrzhpzb(const std::string& djxh, const std::string& nsrsbh, const std::string& swjgDm,
                   common::ICode_Name_Items* agencies) override;
  bool IsNdjfgzSbf() override { return ndjfgzSbf_ == "Y"; }
  bool IsEnableHj() override { return enableHj_; }
  bool synGetXtpzxx(const std::string& name, nlohmann::json& value) override;
  void GetXtcs(const std::string& name, const std::string& defaultValue, std::string& value) override;
  bool synCxkxtcsCx(host::IProgressView* progress, bool force) override;
  void GetCxkxtcs(const std::string& csdm, std::string& csnr) override;
  void GetSwjgCxkxtcs(const std::string& swjg_dm, const std::string& csdm, std::string& csnr) override;
  bool IsKxyzEnabled() override { return SystemParameter("ENABLE_KXYZ") == "Y"; }
  void GetKxYhzcUrl(std::string& url) override { url = SystemParameter("KX_YHZC_URL"); }
  void GetKxWjmmUrl(std::string& url) override { url = SystemParameter("KX_WJMM_URL"); }
  bool cxZqkzpzxx(const std::string& data, const std::string& djxh, common::TZqkzHashTable* table) override;
  int32_t CheckZqkz(common::TZqkzHashTable* table, const nlohmann::json& agencies, const std::string& code,
                    const std::string& unused, std::string& start, std::string& end) override;
  void FilterFunctionsByJfrlx() override;
  void FindJsxtcs(const std::string& swjg_dm, const std::string& csmc,
                  rtl::ComPtr<common::IJsxtcsItem>& item) override;
  void FilterFunctionsBySwjg(const nlohmann::json& offices) override;
  bool IsFunctionInSwjg(const std::string& code, const nlohmann::json& offices) override;
  void GetHomepageXmlFile(bool defaultOnly, std::string& path) override;
  void RefreshAllMenuItems(bool defaultOnly) override;
  void GetMenuTree(nlohmann::json*& tree) override { tree = &menuTree_; }
  bool SaveHomepageSetting(const nlohmann::json& items) override;
  int32_t GetHomepageShortcutCount() override;
  bool ZnnfVisible(const nlohmann::json& swjgCodes, const nlohmann::json& agencyCodes) override;
  bool getTemplateFiles(const std::string& fileName, std::string& path) override;

private:
  // The configuration reply's data; false (no message) when it is no object or has no "menuLb" array.
  bool ReadConfiguration(const std::string& data);
  void ReadMenuList(const nlohmann::json& menuList);
  // The "JS_XTCS" member as text; "" without system parameters or member.
  std::string SystemParameter(const std::string& name) const;
  // The functions of GetEnabledFunctions.
  std::vector<std::string> EnabledFunctions() const;
  // The function's pair value in a pair list; nullopt without a pair.
  static std::optional<std::string> PairValue(const std::unordered_map<std::string, std::string>& pairs,
                                              const std::string& code);
  // The configuration once the menu file is read; the home-page configuration once found.
  const nlohmann::json* HomepageConfig();
  bool FetchTemplate(const std::string& fileName, const std::string& path);

  rtl::ComPtr<common::IErrorInfo> error_;
  bool loaded_ = false;
  CodeList allCodes_;
  nlohmann::json menuTree_ = nlohmann::json::array();
  std::optional<nlohmann::json> homepageConfig_;
  CodeList serverFunctions_;
  CodeList unlisted_;
  CodeList switchedOff_;
  std::unordered_map<std::string, std::string> payerKinds_;  // by folded code; the first pair of a code
  std::unordered_map<std::string, std::string> taxOffices_;  // likewise
  CodeList businessOffices_;
  std::string zjdzqz_;
  rtl::ComPtr<common::ICode_Name_Items> areas_;
  rtl::ComPtr<TYbgrzhpzbItems> ybgrzh_;
  std::string ndjfgzSbf_;
  bool enableHj_ = false;
  std::unordered_map<std::string, std::string> systemParameters_;  // "JS_XTCS" members as text
  rtl::ComPtr<TCxkxtcsItems> queryParameters_;
  bool queryParametersLoaded_ = false;
  rtl::ComPtr<TJsxtcsItems> parameters_;
  CodeList fetchedTemplates_;
};

extern const host::ServiceClassRef kSyspzxxImplClass;

}  // namespace carravel
