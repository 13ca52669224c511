#include "host/tarvex/tarvex.h"

#include <exception>

#include "host/host_state.h"
#include "rtl/ini_file.h"

namespace {

host::HostState& State() { return host::HostState::Instance(); }

std::string TextOf(const char* text) { return text != nullptr ? text : ""; }

void Put(std::string* out, std::string value) {
  if (out != nullptr) *out = std::move(value);
}

// Runs a call that reaches files or the UI layer; no exception may leave an export, so a failure gives
// the fallback.
template <class Result, class Call>
Result Guarded(Result fallback, Call call) {
  try {
    return call();
  } catch (const std::exception&) {
    return fallback;
  }
}

}  // namespace

extern "C" {

int32_t gclModuleBackColor = State().Skin().moduleBackColor;
int32_t gclModuleToolBarColor = State().Skin().moduleToolBarColor;
int32_t gclSysFontColor = State().Skin().fontColor;
int32_t giSysFontCharSet = State().Skin().fontCharSet;
int32_t giSysFontSize = State().Skin().fontSize;

}  // extern "C"

namespace {

// The values follow the host's skin, so that a module form re-skinned by the host (1303) reads the new one.
void FollowSkin(const host::SkinValues& skin) {
  gclModuleBackColor = skin.moduleBackColor;
  gclModuleToolBarColor = skin.moduleToolBarColor;
  gclSysFontColor = skin.fontColor;
  giSysFontCharSet = skin.fontCharSet;
  giSysFontSize = skin.fontSize;
}

// Follows while this library is loaded; it may be unloaded before the host's session ends.
struct SkinFollowing {
  SkinFollowing() { State().SetSkinFollower(&FollowSkin); }
  ~SkinFollowing() { State().SetSkinFollower(nullptr); }
  SkinFollowing(const SkinFollowing&) = delete;
  SkinFollowing& operator=(const SkinFollowing&) = delete;
};
const SkinFollowing kSkinFollowing;

}  // namespace

extern "C" {

win::HWND GetAppHandle() { return State().AppHandle(); }

win::HWND GetMainFrameHandle() { return State().MainFrameHandle(); }

void GetAppPath(std::string* folder) { Put(folder, State().AppPath()); }

void GetCurSubAppCode(std::string* code) { Put(code, State().CurSubAppCode()); }

const host::SubAppRecord* GetSubAppMoudleByPath(const char* modulePath) {
  if (modulePath == nullptr || *modulePath == '\0') return nullptr;
  return State().SubApps().FindByModule(modulePath);
}

void GetSubAppPath(const char* code, std::string* folder) { Put(folder, State().SubApps().FolderOf(TextOf(code))); }

const host::SubAppRecord* GetpSubAppInfo(const char* code) { return State().SubApps().FindByCode(TextOf(code)); }

void GetCurFuncCode(std::string* code) { Put(code, State().CurFuncCode()); }

void* GetUserInfoVO() { return State().UserInfo(); }

void* GetCompanyInfoVO() { return State().CompanyInfo(); }

void GetCurCompany(std::string* djxh, std::string* nsrsbh, std::string* nsrmc) {
  const host::HostCompany company = State().CurrentCompany();
  if (djxh != nullptr) *djxh = company.djxh;
  if (nsrsbh != nullptr) *nsrsbh = company.nsrsbh;
  if (nsrmc != nullptr) *nsrmc = company.nsrmc;
}

void* GetMainFrameDataVO() { return State().MainFrameData(); }

void* GetCurParentForm() { return State().CurParentForm(); }

void* GetjwMainFrameParentForm() { return State().MainFrameParentForm(); }

void SetSubAppUserConfigParam(const char* code, const char* section, const char* name, const char* value) {
  std::string folder = State().SubApps().FolderOf(TextOf(code));
  if (folder.empty()) return;
  Guarded(false, [&] {
    rtl::IniFile(folder + "UserConfig.ini").WriteString(TextOf(section), TextOf(name), TextOf(value));
    return true;
  });
}

void gsSysSkinScheme(std::string* scheme) { Put(scheme, State().Skin().scheme); }

void SetSkinSchemeCtrls(void* form) {
  if (form == nullptr) return;
  Guarded(false, [&] {
    State().ApplySkin(form);
    return true;
  });
}

void GetJexStaticParam(const char* key, int32_t /*reserved*/, std::string* value) {
  Put(value, Guarded(std::string(), [&] { return State().StaticParam(TextOf(key)); }));
}

win::BOOL ModuleFormShowProc(int32_t mode, void* form, const char* params, intptr_t, intptr_t, intptr_t,
                             int32_t) {
  if (form == nullptr) return win::FALSE;
  bool shown = Guarded(false, [&] { return State().ShowModuleForm(mode, form, TextOf(params)); });
  return shown ? win::TRUE : win::FALSE;
}

void SplashStatus(const char* text) { State().SetSplashText(TextOf(text)); }

void CloseSplash() { State().SetSplashText(""); }

}  // extern "C"
