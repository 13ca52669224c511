#pragma once
// The host's platform manager over the host's settings. It keeps the state a person would see or the
// host would store: the wait hint, the disabled function codes, the portal user and its companies,
// and the named connection to the current company's database.

#include <deque>
#include <map>
#include <optional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "host/db_mechanism.h"
#include <nlohmann/json_fwd.hpp>

#include "host/host_config.h"
#include "host/host_state.h"
#include "host/platform_manager_intf.h"
#include "host/wait_form.h"
#include "rtl/interfaced_object.h"

namespace host {

struct WaitHintState {
  bool visible = false;
  std::string text;
  std::vector<std::string> shown;  // every text shown, in order
};

struct PortalUser {
  std::string id;
  std::string mobile;
  std::string loginName;
  std::string displayName;
  std::string options;
  std::map<std::string, std::string> companies;  // taxpayer id -> company id
};

// What the client asked of the host beyond plain facts, as a person would see it; tests and the demo read it.
struct HostRequests {
  std::string currentCompanyId;  // the host company last selected
  std::vector<std::pair<std::string, std::string>> openedFunctions;  // function code, parameter text
  int networkSettingsShown = 0;
  int settingsPrepared = 0;  // PreOpenSettings calls
  int companyChanges = 0;  // PrepareCompanyChange calls
  int exitNotices = 0;     // NotifyExit calls
  std::vector<std::string> buttonQuestions;  // "title|text|captions" of each AskWithButtons, in order
};

class PlatformManager : public rtl::InterfacedObject<IPlatformManager> {
public:
  explicit PlatformManager(HostConfig config);

  WaitHintState WaitHint() const;
  std::set<std::string> DisabledFunctions() const;
  // The name of the host's connection for its sub-application.
  std::string ConnectionName() const;
  // The host's proxy settings change (none: no proxy settings at all).
  void SetProxySettings(std::optional<ProxySettings> proxy);
  // The company's area from now on (a test's area, as a company switch changes it); on the main thread.
  void SetAreaCode(const std::string& areaCode) { areaCode_ = areaCode; }
  HostRequests Requests() const;
  // The host's operators and their companies from the scenario's "hostOperators": an array of objects with
  // "loginName", "displayName", "mobile" and "companies" (objects with "djxh", "nsrsbh", "nsrmc").
  // rtl::Exception naming the member when one has the wrong type.
  void LoadHostCompanies(const nlohmann::json& scenario);
  // The company last selected (SelectHostCompany); empty fields while none is.
  HostCompany CurrentHostCompany() const;
  // The answer of the next AskWithButtons; a question with none queued raises EUnansweredQuestion.
  void QueueButtonAnswer(int32_t answer);

  void GetDBObject(const std::string& connectionName, rtl::ComPtr<IDBObject>& object) override;
  void GetSchemeCode(std::string& code) override;
  bool IsOfflineMode() override;
  bool IsHallEdition() override;
  void GetAreaCode(std::string& areaCode) override;
  void GetCurSubAppCode(std::string& code) override;
  void GetSubAppFolder(const std::string& subAppCode, std::string& folder) override;
  void GetProductVersion(const std::string& appCode, std::string& version) override;
  void GetChannelValue(const std::string& subAppCode, std::string& value) override;
  void GetSettingsFile(const std::string& code, std::string& file) override;
  void GetAppCode(std::string& appCode) override;
  void GetNsrsbh(std::string& nsrsbh) override;
  void GetNsrmc(std::string& nsrmc) override;
  void NotifyFunctionCodes(const std::string& codes, int32_t removed) override;
  void PasswordDigest(const std::string& text, std::string& digest) override;
  void FindHostCompany(const std::string& nsrsbh, std::string& companyId) override;
  void SelectHostCompany(const std::string& companyId, void* reserved) override;
  int32_t FindPortalUser(std::string& userId, std::string& mobile, std::string& loginName, std::string& displayName,
                         std::string& options) override;
  int32_t CreatePortalUser(const std::string& mobile, int32_t flags, const std::string& displayName,
                           const std::string& loginName, int32_t kind, const std::string& password,
                           std::string& userId, std::string& options) override;
  int32_t BindPortalCompany(int32_t flags, const std::string& userId, const std::string& nsrsbh,
                            const std::string& nsrmc, int32_t kind, std::string& companyId,
                            std::string& message) override;
  int32_t RemoveHostCompany(const std::string& companyId, int32_t flags, const std::string& userId,
                            std::string& message) override;
  void OpenFunction(void* reserved, const std::string& functionCode, const std::string& params) override;
  void ShowNetworkSettings() override;
  void ShowWaitHint(const std::string& text) override;
  void HideWaitHint() override;
  void PrepareCompanyChange(int32_t flags) override;
  void NotifyExit() override;
  int32_t AskWithButtons(const std::string& title, const std::string& text, const std::string& captions) override;
  void GetDBMechanism(const std::string& connectionName, rtl::ComPtr<IDBMechanism>& mechanism) override;
  void SwitchConnection(const std::string& connectionName, const std::string& djxh) override;
  int32_t CloseConnections() override;
  void GetSubAppVersion(const std::string& subAppCode, std::string& version) override;
  void GetProxyParams(int32_t reserved1, int32_t reserved2, rtl::ComPtr<IProxyParams>& params) override;
  void GetSubAppBaseDir(const std::string& subAppCode, std::string& folder) override;
  bool UseBaseDirForData() override;
  void GetHostRootDir(std::string& folder) override;
  void PreOpenSettings(int32_t flags) override;

private:
  // With the lock held: the client database of the sub-application when it exists, else "".
  std::string ExistingClientFile() const;
  // The one serial number the client database stores for the taxpayer id, else "".
  std::string StoredSerialNumber(const std::string& nsrsbh) const;
  // With the lock held: the named connection on the company's file (djxh checked), or on none ("").
  void PointConnectionAt(const std::string& djxh);
  // With the lock held: the company is the host's current one, its file the connection's; an empty
  // record leaves none current.
  void MakeCurrent(const HostCompany& company);

  mutable std::mutex mutex_;
  std::string areaCode_;  // a changed area; empty: the configuration's
  const HostConfig config_;
  std::string djxh_;
  mutable std::string clientFile_;       // the client database's resolved path, while it exists
  rtl::ComPtr<DBMechanism> connection_;  // created with the first company
  // The hint is the same form as the UI service's wait form, keeping the texts it showed.
  const rtl::ComPtr<WaitForm> waitHint_ = rtl::MakeCom<WaitForm>();
  std::set<std::string> disabledFunctions_;
  std::vector<PortalUser> portalUsers_;
  std::map<std::string, HostCompany> hostCompanies_;  // by the host's company id
  HostCompany currentCompany_;
  std::optional<ProxySettings> proxy_;
  HostRequests requests_;
  std::deque<int32_t> buttonAnswers_;
};

}  // namespace host
