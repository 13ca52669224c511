#pragma once
// The host's platform manager: facts about the running host, sub-application and company, the named
// database connections and the wait hint. Conventions of the host's interfaces: operations in the
// order of their positions (unused positions have no placeholder), texts UTF-8 (8-bit texts too),
// out interfaces rtl::ComPtr<T>&, out texts std::string&. An operation without a position number sits
// between the numbered ones around it, in the order the host's callers know them.

#include <cstdint>
#include <string>

#include "host/db_mechanism_intf.h"
#include "host/proxy_params_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

// The connection names by sub-application code.
constexpr const char* kMirexConnection = "MIREXMainCon";  // sub-application "M7"
constexpr const char* kVorinConnection = "VORINMainCon";  // any other

struct IPlatformManager : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{644D3FE1-3F3E-47E4-A51C-8FC1179C5494}");

  // The connection of that name to the current company's database; null for another name or when no
  // company is current. The object answers IDBMechanism too.
  virtual void GetDBObject(const std::string& connectionName, rtl::ComPtr<IDBObject>& object) = 0;  // 1
  virtual void GetSchemeCode(std::string& code) = 0;                                                 // 3
  virtual bool IsOfflineMode() = 0;                                                                  // 5
  virtual bool IsHallEdition() = 0;                                                                  // 6
  virtual void GetAreaCode(std::string& areaCode) = 0;                                               // 7
  // The running sub-application's code ("M7").
  virtual void GetCurSubAppCode(std::string& code) = 0;
  // Ends with "/"; "" for a code the host does not know.
  virtual void GetSubAppFolder(const std::string& subAppCode, std::string& folder) = 0;              // 25
  virtual void GetProductVersion(const std::string& appCode, std::string& version) = 0;              // 28
  // The channel value of the sub-application; "" when the host has none.
  virtual void GetChannelValue(const std::string& subAppCode, std::string& value) = 0;
  // The per-user settings file of the (sub-)application, for the base functions' settings operations.
  // The views call it GetSubAppSettingsFile.
  virtual void GetSettingsFile(const std::string& code, std::string& file) = 0;                      // 32
  virtual void GetAppCode(std::string& appCode) = 0;                                                 // 33
  // The current company's taxpayer id and name; "" when no company is current.
  virtual void GetNsrsbh(std::string& nsrsbh) = 0;
  virtual void GetNsrmc(std::string& nsrmc) = 0;
  // Function codes (comma-separated) added to (flag 0) or removed from (flag 1) the disabled list.
  virtual void NotifyFunctionCodes(const std::string& codes, int32_t removed) = 0;                  // 37
  // Upper-case hex SHA-256 of the text's UTF-8 bytes.
  virtual void PasswordDigest(const std::string& text, std::string& digest) = 0;                    // 41
  // The host's id of the company with that taxpayer id under any portal user; "" when none.
  virtual void FindHostCompany(const std::string& nsrsbh, std::string& companyId) = 0;
  // Makes the host's company current; reserved is null.
  virtual void SelectHostCompany(const std::string& companyId, void* reserved) = 0;
  // 0 when the portal user exists; the user id and its mobile, login name, display name and options.
  virtual int32_t FindPortalUser(std::string& userId, std::string& mobile, std::string& loginName,
                                 std::string& displayName, std::string& options) = 0;               // 50
  // 0 on success, with the new user's id; options ("SyncType=2") come back as stored.
  virtual int32_t CreatePortalUser(const std::string& mobile, int32_t flags, const std::string& displayName,
                                   const std::string& loginName, int32_t kind, const std::string& password,
                                   std::string& userId, std::string& options) = 0;                  // 51
  // 0 on success: the company (taxpayer id, name) bound to the user, with the company id and a message.
  virtual int32_t BindPortalCompany(int32_t flags, const std::string& userId, const std::string& nsrsbh,
                                    const std::string& nsrmc, int32_t kind, std::string& companyId,
                                    std::string& message) = 0;                                      // 52
  // 0 when the company was taken from the user's list, else non-zero and message says why.
  virtual int32_t RemoveHostCompany(const std::string& companyId, int32_t flags, const std::string& userId,
                                    std::string& message) = 0;
  // Opens another host function (such as "M7300-01-02-01-01") with its parameter text: recorded, and a menu
  // function opens its view in the main frame when there is one; reserved is null.
  virtual void OpenFunction(void* reserved, const std::string& functionCode, const std::string& params) = 0;
  // The host's network-settings dialog.
  virtual void ShowNetworkSettings() = 0;
  virtual void ShowWaitHint(const std::string& text) = 0;                                            // 68
  virtual void HideWaitHint() = 0;                                                                   // 69
  // Called right before a new current company is set; flags 0.
  virtual void PrepareCompanyChange(int32_t flags) = 0;
  // Called right before the client hands over to another program or ends its own process.
  virtual void NotifyExit() = 0;
  // The 1-based number of the button chosen; captions joined by ";".
  virtual int32_t AskWithButtons(const std::string& title, const std::string& text, const std::string& captions) = 0;
  // As position 1, handing out the connection interface itself.
  virtual void GetDBMechanism(const std::string& connectionName, rtl::ComPtr<IDBMechanism>& mechanism) = 0;  // 84
  // Points the named connection at the company's file (the company becomes current); EDatabaseError,
  // with nothing changed, when djxh is no serial number.
  virtual void SwitchConnection(const std::string& connectionName, const std::string& djxh) = 0;
  // Closes every open connection; answers how many were open. The transport calls it
  // CloseDBConnections.
  virtual int32_t CloseConnections() = 0;
  // The version of the sub-application (the "version" header of gateway requests); "" when unknown.
  virtual void GetSubAppVersion(const std::string& subAppCode, std::string& version) = 0;
  // The current proxy settings; null when the host has none. The two numbers are always 0.
  virtual void GetProxyParams(int32_t reserved1, int32_t reserved2, rtl::ComPtr<IProxyParams>& params) = 0;
  // The sub-application's second folder, holding "Common\Base\" and, when UseBaseDirForData, the data
  // folder; ends with "/", "" for a code the host does not know.
  virtual void GetSubAppBaseDir(const std::string& subAppCode, std::string& folder) = 0;
  // Whether the company data lies under GetSubAppBaseDir rather than GetSubAppFolder.
  virtual bool UseBaseDirForData() = 0;
  // The root folder of the host's installation, ending with "/".
  virtual void GetHostRootDir(std::string& folder) = 0;
  // Prepares the host's system settings before OpenFunction opens them; flags 0.
  virtual void PreOpenSettings(int32_t flags) = 0;
};

}  // namespace host
