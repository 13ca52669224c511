/*
 * Keeps the session's values behind one mutex and hands out copies, so no caller holds a reference
 * into the shared record. The routines that other layers install are stored the same way: a call
 * copies the routine under the lock, releases the lock and then runs the copy. That order lets a
 * routine call back into HostState without blocking on the mutex its own caller holds. Reset
 * replaces the record as a whole, while the skin follower lives outside it and survives.
 */
#include "host/host_state.h"

#include "rtl/ini_file.h"

namespace host {

namespace {

// Takes the value by copy, so a setter's string or struct is copied before the lock is taken and
// only moved while it is held. T is deduced from both field and value, which must therefore have
// the same type.
template <class T>
void SetGuarded(std::mutex& mutex, T& field, T value) {
  std::lock_guard lock(mutex);
  field = std::move(value);
}

// Returns by value on purpose: the copy is finished before the lock is released, so a concurrent
// setter cannot change it half-way.
template <class T>
T GetGuarded(std::mutex& mutex, const T& field) {
  std::lock_guard lock(mutex);
  return field;
}

}  // namespace

HostState& HostState::Instance() {
  // Built on first use; the language guarantees a single construction even when several threads
  // arrive together.
  static HostState state;
  return state;
}

void HostState::SetAppHandle(win::HWND handle) { SetGuarded(mutex_, session_.appHandle, handle); }
win::HWND HostState::AppHandle() const { return GetGuarded(mutex_, session_.appHandle); }
void HostState::SetMainFrameHandle(win::HWND handle) { SetGuarded(mutex_, session_.mainFrameHandle, handle); }
win::HWND HostState::MainFrameHandle() const { return GetGuarded(mutex_, session_.mainFrameHandle); }

void HostState::SetAppPath(const std::string& folder) {
  std::string path = folder;
  // "/opt/app" becomes "/opt/app/", "/opt/app/" stays as it is, and "" stays empty instead of
  // turning into the root folder.
  if (!path.empty() && path.back() != '/') path += '/';
  SetGuarded(mutex_, session_.appPath, std::move(path));
}
std::string HostState::AppPath() const { return GetGuarded(mutex_, session_.appPath); }
void HostState::SetCurSubAppCode(const std::string& code) { SetGuarded(mutex_, session_.curSubAppCode, code); }
std::string HostState::CurSubAppCode() const { return GetGuarded(mutex_, session_.curSubAppCode); }
void HostState::SetCurFuncCode(const std::string& code) { SetGuarded(mutex_, session_.curFuncCode, code); }
std::string HostState::CurFuncCode() const { return GetGuarded(mutex_, session_.curFuncCode); }

void HostState::SetStaticParamsFile(const std::string& path) { SetGuarded(mutex_, session_.staticParamsFile, path); }

std::string HostState::StaticParam(const std::string& key) const {
  // Only the file name is read under the lock; the file itself is opened afterwards, so slow disk
  // access does not hold up other callers.
  std::string file = GetGuarded(mutex_, session_.staticParamsFile);
  if (file.empty() || key.empty()) return "";
  return rtl::IniFile(file).ReadString("StaticInfo", key, "");
}

// Only the pointer is guarded and stored. Ownership stays with the caller, who has to keep the
// object alive while it is set here; the other void pointers follow the same rule.
void HostState::SetUserInfo(void* object) { SetGuarded(mutex_, session_.userInfo, object); }
void* HostState::UserInfo() const { return GetGuarded(mutex_, session_.userInfo); }
void HostState::SetCompanyInfo(void* object) { SetGuarded(mutex_, session_.companyInfo, object); }
void* HostState::CompanyInfo() const { return GetGuarded(mutex_, session_.companyInfo); }
void HostState::SetCurrentCompany(const HostCompany& company) { SetGuarded(mutex_, session_.currentCompany, company); }
HostCompany HostState::CurrentCompany() const { return GetGuarded(mutex_, session_.currentCompany); }
void HostState::SetMainFrameData(void* object) { SetGuarded(mutex_, session_.mainFrameData, object); }
void* HostState::MainFrameData() const { return GetGuarded(mutex_, session_.mainFrameData); }

void HostState::SetCurParentForm(void* form) { SetGuarded(mutex_, session_.curParentForm, form); }
void* HostState::CurParentForm() const { return GetGuarded(mutex_, session_.curParentForm); }
void HostState::SetMainFrameParentForm(void* form) { SetGuarded(mutex_, session_.mainFrameParentForm, form); }
void* HostState::MainFrameParentForm() const { return GetGuarded(mutex_, session_.mainFrameParentForm); }

// The skin is stored before the follower is told, so a follower that reads Skin() does not find
// the old values.
void HostState::SetSkin(const SkinValues& skin) {
  SetGuarded(mutex_, session_.skin, skin);
  TellSkinFollower(skin);
}

// Installing a follower does not call it; it hears nothing until the next SetSkin or Reset.
void HostState::SetSkinFollower(std::function<void(const SkinValues&)> follower) {
  SetGuarded(mutex_, skinFollower_, std::move(follower));
}

void HostState::TellSkinFollower(const SkinValues& skin) const {
  auto follower = GetGuarded(mutex_, skinFollower_);
  if (follower) follower(skin);
}
SkinValues HostState::Skin() const { return GetGuarded(mutex_, session_.skin); }
void HostState::SetSkinApplier(SkinApplier applier) { SetGuarded(mutex_, session_.skinApplier, std::move(applier)); }

void HostState::ApplySkin(void* form) const {
  SkinApplier applier = GetGuarded(mutex_, session_.skinApplier);
  if (applier) applier(form);
}

void HostState::SetModuleFormPresenter(ModuleFormPresenter presenter) {
  SetGuarded(mutex_, session_.moduleFormPresenter, std::move(presenter));
}

bool HostState::ShowModuleForm(int32_t mode, void* form, const std::string& params) const {
  ModuleFormPresenter presenter = GetGuarded(mutex_, session_.moduleFormPresenter);
  return presenter && presenter(mode, form, params);
}

void HostState::SetFunctionOpener(FunctionOpener opener) {
  SetGuarded(mutex_, session_.functionOpener, std::move(opener));
}

void HostState::OpenFunction(const std::string& funcCode, const std::string& params) const {
  FunctionOpener opener = GetGuarded(mutex_, session_.functionOpener);
  if (opener) opener(funcCode, params);
}

void HostState::SetPluginExportLookup(PluginExportLookup lookup) {
  SetGuarded(mutex_, session_.pluginExportLookup, std::move(lookup));
}

void* HostState::FindPluginExport(const std::string& name) const {
  PluginExportLookup lookup = GetGuarded(mutex_, session_.pluginExportLookup);
  return lookup ? lookup(name) : nullptr;
}

void HostState::SetSplashText(const std::string& text) { SetGuarded(mutex_, session_.splashText, text); }
std::string HostState::SplashText() const { return GetGuarded(mutex_, session_.splashText); }

// The sub-application records are cleared separately because they are not part of Session.
// Assigning a fresh Session also drops the installed presenter, opener, applier and export lookup.
// The inner block ends the lock before the follower is called, since TellSkinFollower takes the
// same non-recursive mutex.
void HostState::Reset() {
  subApps_.Clear();
  {
    std::lock_guard lock(mutex_);
    session_ = Session();
  }
  TellSkinFollower(SkinValues());
}

}  // namespace host
