#pragma once
// What the host knows about its running session, as its module library (Tarvex) reports it to the
// plug-ins: window handles, folders, the current sub-application and function, static parameters, the
// sub-applications' records, the session's data objects and the skin. The host runtime fills it before the
// plug-ins load; the UI layer installs the routines that show module forms and apply the skin.
// One per process; thread-safe.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "host/sub_app_registry.h"
#include "win/types.h"

namespace host {

struct SkinValues {
  int32_t moduleBackColor = 0xFFFFFF;     // white
  int32_t moduleToolBarColor = 0xF7F3F0;  // light grey-blue
  int32_t fontColor = 0x333333;
  int32_t fontCharSet = 134;              // GB2312
  int32_t fontSize = 9;
  std::string scheme = "Default";
};

// A company of the host's own list: the host's id, the registration serial number (may be empty when the
// host was only told the taxpayer id), the taxpayer id and the name.
struct HostCompany {
  std::string id;
  std::string djxh;
  std::string nsrsbh;
  std::string nsrmc;
};

// Shows a module form in the host's frame (mode, form, parameter text); true when it was shown.
using ModuleFormPresenter = std::function<bool(int32_t mode, void* form, const std::string& params)>;
// Opens a menu function's view in the host's frame (function code, parameter text).
using FunctionOpener = std::function<void(const std::string& funcCode, const std::string& params)>;
// Applies the host's skin scheme to a form's controls.
using SkinApplier = std::function<void(void* form)>;
// The address of an export of the plug-ins the host has loaded (the first that has it), or null.
using PluginExportLookup = std::function<void*(const std::string& name)>;

class HostState {
public:
  static HostState& Instance();

  void SetAppHandle(win::HWND handle);
  win::HWND AppHandle() const;
  void SetMainFrameHandle(win::HWND handle);
  win::HWND MainFrameHandle() const;  // 0 while there is no main frame

  // The application folder; kept with a trailing '/'.
  void SetAppPath(const std::string& folder);
  std::string AppPath() const;
  void SetCurSubAppCode(const std::string& code);
  std::string CurSubAppCode() const;
  void SetCurFuncCode(const std::string& code);
  std::string CurFuncCode() const;

  // Static parameters: the keys of section "StaticInfo" of this settings file, read at each request
  // (a missing file or key reads "").
  void SetStaticParamsFile(const std::string& path);
  std::string StaticParam(const std::string& key) const;

  SubAppRegistry& SubApps() { return subApps_; }

  // The session's data objects, opaque to the host library; null until the session sets them.
  void SetUserInfo(void* object);
  void* UserInfo() const;
  void SetCompanyInfo(void* object);
  void* CompanyInfo() const;
  // The host's current company, set when the client selects one; empty fields while none is.
  void SetCurrentCompany(const HostCompany& company);
  HostCompany CurrentCompany() const;
  void SetMainFrameData(void* object);
  void* MainFrameData() const;

  // The forms that module forms take as their parents; null until the UI layer sets them.
  void SetCurParentForm(void* form);
  void* CurParentForm() const;
  void SetMainFrameParentForm(void* form);
  void* MainFrameParentForm() const;

  // The follower (the module library's skin values) hears every change of the skin, also by Reset; it
  // is not part of the session.
  void SetSkin(const SkinValues& skin);
  SkinValues Skin() const;
  void SetSkinFollower(std::function<void(const SkinValues&)> follower);
  void SetSkinApplier(SkinApplier applier);
  // Applies the skin through the installed routine; nothing without one.
  void ApplySkin(void* form) const;

  void SetModuleFormPresenter(ModuleFormPresenter presenter);
  // False when no presenter is installed or it refused the form.
  bool ShowModuleForm(int32_t mode, void* form, const std::string& params) const;

  // Installed by the main frame while it lives; without one a request opens nothing.
  void SetFunctionOpener(FunctionOpener opener);
  void OpenFunction(const std::string& funcCode, const std::string& params) const;

  // Set by the host runtime while its plug-ins are loaded; the view centre finds the views through it.
  void SetPluginExportLookup(PluginExportLookup lookup);
  // Null when no lookup is installed or no loaded plug-in has the export.
  void* FindPluginExport(const std::string& name) const;

  // The text of the start-up splash; "" when closed.
  void SetSplashText(const std::string& text);
  std::string SplashText() const;

  // Back to the state of a process that has no host session.
  void Reset();

private:
  HostState() = default;

  // Everything Reset puts back, in one place.
  struct Session {
    win::HWND appHandle = 0;
    win::HWND mainFrameHandle = 0;
    std::string appPath;
    std::string curSubAppCode;
    std::string curFuncCode;
    std::string staticParamsFile;
    void* userInfo = nullptr;
    void* companyInfo = nullptr;
    void* mainFrameData = nullptr;
    HostCompany currentCompany;
    void* curParentForm = nullptr;
    void* mainFrameParentForm = nullptr;
    SkinValues skin;
    SkinApplier skinApplier;
    ModuleFormPresenter moduleFormPresenter;
    FunctionOpener functionOpener;
    PluginExportLookup pluginExportLookup;
    std::string splashText;
  };

  void TellSkinFollower(const SkinValues& skin) const;

  mutable std::mutex mutex_;
  Session session_;
  std::function<void(const SkinValues&)> skinFollower_;
  SubAppRegistry subApps_;
};

}  // namespace host
