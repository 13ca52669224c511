/*
 * Answers the client's questions about the running host from the settings and keeps the changeable
 * state in memory: portal users, companies, disabled codes, recorded requests and one database
 * connection. Binding a company gives it an id and a stored serial number; selecting that id makes
 * the company current and points the connection at its file, which later requests for the
 * connection then receive. A company change first clears the current company and disconnects. One
 * non-recursive mutex guards the shared state, so the private helpers expect it to be held and
 * must not call a public method that locks it.
 */
#include "host/platform_manager.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "host/client_database.h"
#include "host/host_state.h"
#include "host/company_file.h"
#include "host/proxy_params.h"
#include "host/sqlite_connection.h"
#include "host/ui_service.h"
#include "rtl/digest.h"
#include "rtl/guid.h"
#include "rtl/hex.h"
#include "rtl/strings.h"
#include "rtl/text_split.h"

namespace host {

namespace {

// Results of the portal calls: zero is success, "not found" covers an unknown user or company, and
// "refused" covers input that is not accepted, such as an empty or already used login name.
constexpr int32_t kPortalOk = 0;
constexpr int32_t kPortalNotFound = 1;
constexpr int32_t kPortalRefused = 2;

// Drops the first and last character of the GUID's text, so a braced form of 38 characters leaves
// the 36 between the braces. Users and companies both get their ids here.
std::string NewPortalId() {
  std::string id = rtl::Guid::Create().ToString();
  return id.substr(1, id.size() - 2);
}

}  // namespace

// The serial number and proxy are read from config_, not from the parameter, which has already
// been moved from. This relies on config_ being declared before djxh_ and proxy_ in the class,
// because members are initialized in declaration order.
PlatformManager::PlatformManager(HostConfig config) : config_(std::move(config)), djxh_(config_.djxh), proxy_(config_.proxy) {}

WaitHintState PlatformManager::WaitHint() const {
  return {waitHint_->Visible(), waitHint_->Text(), waitHint_->Shown()};
}

std::set<std::string> PlatformManager::DisabledFunctions() const {
  std::lock_guard lock(mutex_);
  return disabledFunctions_;
}

std::string PlatformManager::ConnectionName() const {
  return config_.subAppCode == "M7" ? kMirexConnection : kVorinConnection;
}

// A null result means that the name is not this host's or that there is neither a company nor a
// client database to open. The same connection object is handed out each time, so callers share
// its state.
void PlatformManager::GetDBMechanism(const std::string& connectionName, rtl::ComPtr<IDBMechanism>& mechanism) {
  std::lock_guard lock(mutex_);
  mechanism.Reset();
  // An open connection keeps the client database it attached; the file is looked for again when the
  // connection opens anew, never under a transaction in progress.
  if (connectionName == ConnectionName() && connection_ && connection_->Connected()) {
    mechanism = connection_;
    return;
  }
  const std::string clientFile = ExistingClientFile();
  // The client database alone is enough for a connection: with no serial number but an existing
  // client file, the connection is created with an empty company file. Only when both are absent
  // does the caller get null.
  if (connectionName != ConnectionName() || (djxh_.empty() && clientFile.empty())) return;
  if (!connection_) {
    const std::string file = djxh_.empty() ? std::string() : config_.DatabaseFile(djxh_);
    connection_ = rtl::MakeCom<DBMechanism>(connectionName, file, config_.databaseKey);
  }
  // Reached only while the connection is closed, so a client file that appeared or vanished since
  // the last use is taken into account before the next opening.
  connection_->SetClientFile(clientFile);
  mechanism = connection_;
}

// Takes no lock of its own, since GetDBMechanism locks the same non-recursive mutex and a second
// lock on this thread would hang.
void PlatformManager::GetDBObject(const std::string& connectionName, rtl::ComPtr<IDBObject>& object) {
  rtl::ComPtr<IDBMechanism> mechanism;
  GetDBMechanism(connectionName, mechanism);
  object = mechanism;
}

// Every data access asks for the connection, and resolving the path reads each of its folders: the
// resolved file is kept while it is there.
std::string PlatformManager::ExistingClientFile() const {
  // The cached path is tested against the disk on each call; once the file is gone the cache is
  // cleared and the path is resolved again from the sub-application's folder. The caller must hold
  // the lock, because this const method changes clientFile_.
  if (!clientFile_.empty() && std::filesystem::is_regular_file(clientFile_)) return clientFile_;
  clientFile_.clear();
  const std::string folder = config_.SubAppFolder(config_.subAppCode);
  if (folder.empty()) return "";
  std::string file = ClientDatabaseFile(folder);
  if (!std::filesystem::is_regular_file(file)) return "";
  clientFile_ = file;
  return file;
}

// The client stores a company before it asks the host to bind it. A taxpayer id stored under more than
// one serial number names no single file: the host then keeps none.
std::string PlatformManager::StoredSerialNumber(const std::string& nsrsbh) const {
  const std::string clientFile = ExistingClientFile();
  if (clientFile.empty()) return "";
  try {
    // Reads through a connection of its own, so the named connection is neither needed nor
    // disturbed. DISTINCT makes repeated rows with one serial number count once: A and A give A,
    // while A and B give two rows and therefore "".
    QueryResult serials = SqliteConnection::Open(clientFile, config_.databaseKey)
                              ->Query("SELECT DISTINCT DJXH FROM KJYWRXXB WHERE KJYWRBM = ?", {nsrsbh});
    // A single row can still hold NULL or a number, so the kind is checked before the text is
    // read.
    if (serials.rows.size() != 1 || serials.rows[0][0].GetKind() != SqlValue::Kind::Text) return "";
    return serials.rows[0][0].Text();
  } catch (const EDatabaseError&) {
    return "";  // an unreadable list gives no serial number: selecting the company then opens no file
  }
}

void PlatformManager::SwitchConnection(const std::string& connectionName, const std::string& djxh) {
  if (connectionName != ConnectionName()) {
    throw rtl::Exception("The host has no database connection named " + connectionName);
  }
  // A serial number that names no file is refused before anything changes.
  if (!djxh.empty()) config_.DatabaseFile(djxh);
  std::lock_guard lock(mutex_);
  PointConnectionAt(djxh);
}

// Before the first use there is no connection, and remembering the serial number is enough:
// GetDBMechanism creates the connection from it. An existing object is switched rather than
// replaced, so holders of it follow the change. The serial number is stored before its path is
// built, so callers must pass a checked one or "".
void PlatformManager::PointConnectionAt(const std::string& djxh) {
  djxh_ = djxh;
  if (connection_) connection_->SwitchFile(djxh.empty() ? std::string() : config_.DatabaseFile(djxh));
}

// HostState is told while the lock is held, so nothing it runs from here may call a locking method
// of this manager on the same thread.
void PlatformManager::MakeCurrent(const HostCompany& company) {
  currentCompany_ = company;
  HostState::Instance().SetCurrentCompany(company);
  PointConnectionAt(company.djxh);
}

// Answers 0 or 1, as there is a single connection. The object and its serial number are kept, so
// the next GetDBMechanism hands it out again after a fresh look for the client file.
int32_t PlatformManager::CloseConnections() {
  std::lock_guard lock(mutex_);
  if (!connection_ || !connection_->Connected()) return 0;
  connection_->Disconnect();
  return 1;
}

void PlatformManager::GetSchemeCode(std::string& code) { code = config_.schemeCode; }
bool PlatformManager::IsOfflineMode() { return config_.offlineMode; }
bool PlatformManager::IsHallEdition() { return config_.hallEdition; }
void PlatformManager::GetAreaCode(std::string& areaCode) { areaCode = areaCode_.empty() ? config_.areaCode : areaCode_; }
void PlatformManager::GetAppCode(std::string& appCode) { appCode = config_.appCode; }
void PlatformManager::GetCurSubAppCode(std::string& code) { code = config_.subAppCode; }
// A company made current through the portal stands in for the one of the settings.
void PlatformManager::GetNsrsbh(std::string& nsrsbh) {
  HostCompany company = CurrentHostCompany();
  // The serial number is the mark of a current company, not the taxpayer id: SelectHostCompany
  // stores an empty record when the number is unusable, and the settings then answer again.
  nsrsbh = company.djxh.empty() ? config_.nsrsbh : company.nsrsbh;
}

void PlatformManager::GetNsrmc(std::string& nsrmc) {
  HostCompany company = CurrentHostCompany();
  nsrmc = company.djxh.empty() ? config_.nsrmc : company.nsrmc;
}

void PlatformManager::GetSubAppFolder(const std::string& subAppCode, std::string& folder) {
  folder = config_.SubAppFolder(subAppCode);
}

void PlatformManager::GetProductVersion(const std::string& appCode, std::string& version) {
  auto found = config_.versions.find(appCode);
  version = found == config_.versions.end() ? std::string() : found->second;
}

// The installation keeps one folder per sub-application: the base folder is the same one.
void PlatformManager::GetSubAppBaseDir(const std::string& subAppCode, std::string& folder) {
  folder = config_.SubAppFolder(subAppCode);
}

bool PlatformManager::UseBaseDirForData() { return config_.useBaseDirForData; }

void PlatformManager::GetHostRootDir(std::string& folder) { folder = config_.appFolder; }

// Sub-applications and applications share the codes of the [Versions] section.
void PlatformManager::GetSubAppVersion(const std::string& subAppCode, std::string& version) {
  GetProductVersion(subAppCode, version);
}

void PlatformManager::SetProxySettings(std::optional<ProxySettings> proxy) {
  std::lock_guard lock(mutex_);
  proxy_ = std::move(proxy);
}

void PlatformManager::GetProxyParams(int32_t, int32_t, rtl::ComPtr<IProxyParams>& params) {
  std::lock_guard lock(mutex_);
  params.Reset();
  if (proxy_) params = rtl::MakeCom<ProxyParams>(*proxy_);
}

void PlatformManager::GetSettingsFile(const std::string& code, std::string& file) {
  // The parts are joined without a separator, so the folder must already end with one: code "M7"
  // gives the folder followed by "M7.ini". An empty code gives no file rather than one named
  // ".ini".
  file = code.empty() ? std::string() : config_.userSettingsFolder + code + ".ini";
}

// Any non-zero flag removes. Empty items are skipped, so "A,,B" with flag 0 disables just A and B;
// repeating a code or removing an absent one changes nothing.
void PlatformManager::NotifyFunctionCodes(const std::string& codes, int32_t removed) {
  std::lock_guard lock(mutex_);
  for (const auto& code : rtl::SplitDelimited(codes, {',', '"', false})) {
    if (code.empty()) continue;
    if (removed != 0) {
      disabledFunctions_.erase(code);
    } else {
      disabledFunctions_.insert(code);
    }
  }
}

void PlatformManager::PasswordDigest(const std::string& text, std::string& digest) { digest = rtl::HexUpper(rtl::Sha256(text)); }

// Reports the first user in the list, whether created or loaded. When there is none, the out texts
// keep what the caller passed.
int32_t PlatformManager::FindPortalUser(std::string& userId, std::string& mobile, std::string& loginName,
                                        std::string& displayName, std::string& options) {
  std::lock_guard lock(mutex_);
  if (portalUsers_.empty()) return kPortalNotFound;
  const PortalUser& user = portalUsers_.front();
  userId = user.id;
  mobile = user.mobile;
  loginName = user.loginName;
  displayName = user.displayName;
  options = user.options;
  return kPortalOk;
}

int32_t PlatformManager::CreatePortalUser(const std::string& mobile, int32_t, const std::string& displayName,
                                          const std::string& loginName, int32_t, const std::string&,
                                          std::string& userId, std::string& options) {
  std::lock_guard lock(mutex_);
  // Both refusals come before the list grows, so a refused call leaves no half-filled user behind.
  if (loginName.empty()) return kPortalRefused;
  for (const auto& user : portalUsers_) {
    if (rtl::SameText(user.loginName, loginName)) return kPortalRefused;
  }
  PortalUser& user = portalUsers_.emplace_back();
  user.id = NewPortalId();
  user.mobile = mobile;
  user.loginName = loginName;
  user.displayName = displayName;
  // The options text works in both directions: the caller's value is stored here and stays in
  // place as the answer.
  user.options = options;
  userId = user.id;
  return kPortalOk;
}

int32_t PlatformManager::BindPortalCompany(int32_t, const std::string& userId, const std::string& nsrsbh,
                                           const std::string& nsrmc, int32_t, std::string& companyId,
                                           std::string& message) {
  std::lock_guard lock(mutex_);
  for (auto& user : portalUsers_) {
    if (user.id != userId) continue;
    if (nsrsbh.empty()) {
      message = "纳税人识别号为空";
      return kPortalRefused;
    }
    // Binding the same taxpayer id to the same user again returns the first company id, and the
    // new id made for the call is discarded. The stored name and serial number are then not
    // refreshed. Another user binding that taxpayer id gets a separate company id.
    auto [entry, added] = user.companies.try_emplace(nsrsbh, NewPortalId());
    companyId = entry->second;
    if (added) hostCompanies_[companyId] = HostCompany{companyId, StoredSerialNumber(nsrsbh), nsrsbh, nsrmc};
    message.clear();
    return kPortalOk;
  }
  message = "用户不存在";
  return kPortalNotFound;
}

void PlatformManager::ShowWaitHint(const std::string& text) { waitHint_->Show(text); }

void PlatformManager::HideWaitHint() { waitHint_->Close(); }

HostRequests PlatformManager::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void PlatformManager::QueueButtonAnswer(int32_t answer) {
  std::lock_guard lock(mutex_);
  buttonAnswers_.push_back(answer);
}

void PlatformManager::GetChannelValue(const std::string& subAppCode, std::string& value) {
  auto found = config_.channelValues.find(subAppCode);
  value = found == config_.channelValues.end() ? std::string() : found->second;
}

// The users are searched in list order, so when several have the taxpayer id, the first one's
// company id is returned.
void PlatformManager::FindHostCompany(const std::string& nsrsbh, std::string& companyId) {
  std::lock_guard lock(mutex_);
  companyId.clear();
  for (const auto& user : portalUsers_) {
    auto found = user.companies.find(nsrsbh);
    if (found == user.companies.end()) continue;
    companyId = found->second;
    return;
  }
}

void PlatformManager::SelectHostCompany(const std::string& companyId, void*) {
  std::lock_guard lock(mutex_);
  // The request is recorded even when the id is unknown or its company unusable, so this field can
  // differ from what CurrentHostCompany reports.
  requests_.currentCompanyId = companyId;
  auto found = hostCompanies_.find(companyId);
  // The named connection opens the company's file. A company without a serial number that names one
  // is not made current: the connection then serves no company rather than the previous one.
  const bool usable = found != hostCompanies_.end() && IsSerialNumber(found->second.djxh);
  MakeCurrent(usable ? found->second : HostCompany{});
}

HostCompany PlatformManager::CurrentHostCompany() const {
  std::lock_guard lock(mutex_);
  return currentCompany_;
}

// Adds to the users already present rather than replacing them. A missing "hostOperators" or text
// member is accepted, the latter as "", while a wrong type raises. Operators read before the
// faulty entry stay in the list.
void PlatformManager::LoadHostCompanies(const nlohmann::json& scenario) {
  auto operators = scenario.find("hostOperators");
  if (operators == scenario.end()) return;
  auto text = [](const nlohmann::json& object, const char* key) -> std::string {
    auto member = object.find(key);
    if (member == object.end()) return "";
    if (!member->is_string()) throw rtl::Exception(std::string("hostOperators: \"") + key + "\" is no text");
    return member->get<std::string>();
  };
  if (!operators->is_array()) throw rtl::Exception("hostOperators is no array");
  std::lock_guard lock(mutex_);
  for (const nlohmann::json& entry : *operators) {
    if (!entry.is_object()) throw rtl::Exception("hostOperators: an operator is no object");
    PortalUser& user = portalUsers_.emplace_back();
    user.id = NewPortalId();
    user.loginName = text(entry, "loginName");
    user.displayName = text(entry, "displayName");
    user.mobile = text(entry, "mobile");
    auto companies = entry.find("companies");
    if (companies == entry.end()) continue;
    if (!companies->is_array()) throw rtl::Exception("hostOperators: \"companies\" is no array");
    for (const nlohmann::json& company : *companies) {
      if (!company.is_object()) throw rtl::Exception("hostOperators: a company is no object");
      // The serial number is taken as written; SelectHostCompany checks it when the company is
      // chosen.
      HostCompany record{NewPortalId(), text(company, "djxh"), text(company, "nsrsbh"), text(company, "nsrmc")};
      user.companies[record.nsrsbh] = record.id;
      hostCompanies_[record.id] = record;
    }
  }
}

int32_t PlatformManager::RemoveHostCompany(const std::string& companyId, int32_t, const std::string& userId,
                                           std::string& message) {
  std::lock_guard lock(mutex_);
  for (auto& user : portalUsers_) {
    if (user.id != userId) continue;
    // The user's map is keyed by taxpayer id, so finding a company id means looking through the
    // values. A miss leaves the loop and ends in the same answer as an unknown user.
    auto entry = std::find_if(user.companies.begin(), user.companies.end(),
                              [&](const auto& company) { return company.second == companyId; });
    if (entry == user.companies.end()) break;
    user.companies.erase(entry);
    if (requests_.currentCompanyId == companyId) requests_.currentCompanyId.clear();
    message.clear();
    return kPortalOk;
  }
  message = "企业不存在";
  return kPortalNotFound;
}

void PlatformManager::OpenFunction(void*, const std::string& functionCode, const std::string& params) {
  {
    std::lock_guard lock(mutex_);
    requests_.openedFunctions.emplace_back(functionCode, params);
  }
  // The opened view may ask this manager again while it is created.
  HostState::Instance().OpenFunction(functionCode, params);
}

void PlatformManager::ShowNetworkSettings() {
  std::lock_guard lock(mutex_);
  ++requests_.networkSettingsShown;
}

void PlatformManager::PreOpenSettings(int32_t) {
  std::lock_guard lock(mutex_);
  ++requests_.settingsPrepared;
}

void PlatformManager::PrepareCompanyChange(int32_t) {
  std::lock_guard lock(mutex_);
  ++requests_.companyChanges;
  // The named connections close and forget the company's file: until the next company is selected none
  // is current, and the next use opens no company's file.
  MakeCurrent(HostCompany{});
  // Disconnecting matters because GetDBMechanism returns an open connection at once; a closed one
  // makes it look for the client file again.
  if (connection_) connection_->Disconnect();
}

void PlatformManager::NotifyExit() {
  std::lock_guard lock(mutex_);
  ++requests_.exitNotices;
}

int32_t PlatformManager::AskWithButtons(const std::string& title, const std::string& text,
                                        const std::string& captions) {
  std::lock_guard lock(mutex_);
  // Recorded before the answer is looked up, so a question that raises for want of an answer still
  // appears in Requests. Answers are used up in the order they were queued, one per question.
  requests_.buttonQuestions.push_back(title + "|" + text + "|" + captions);
  if (buttonAnswers_.empty()) throw EUnansweredQuestion("No answer queued for the question \"" + text + "\"");
  const int32_t answer = buttonAnswers_.front();
  buttonAnswers_.pop_front();
  return answer;
}

}  // namespace host
