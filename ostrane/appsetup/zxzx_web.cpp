/*
 * Decides where a consultation request is shown: in the shared TFrmZxzxWeb window or in a separate
 * program. ShowZxzxWeb sends the Q&A id to ShowZnnfWindow and other ids, with the
 * sub-application's version, to OpenOnlineConsultation. Both check the browser run time first and
 * stop when it is not ready. The window path fills a TZxzxWebTarget for ShowWindowFor, while the
 * program path writes the parameters file before it starts the program.
 */
#include "ostrane/appsetup/zxzx_web.h"

#include "common/global_var_accessor.h"
#include "common/host_window.h"
#include "common/log.h"
#include "common/service_accessor.h"
#include "common/service_accessors.h"
#include "ostrane/appsetup/cef_setup.h"
#include "ostrane/core/consult_address.h"
#include "ostrane/appsetup/consult_program.h"
#include "ostrane/appsetup/zxzx_web_dialog.h"
#include "ostrane/appsetup/znnf_url.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/core/platform_codes.h"
#include "rtl/strings.h"
#include "win/module.h"
#include "win/path.h"

namespace ostrane::zxzx {

namespace {

constexpr char kSetupFailed[] = "安装功能组件包失败！";
constexpr char kWindowArea[] = "51";
constexpr char kQaNavigation[] = "dwZnnf";
constexpr char kQaNavigationId[] = "znnf";

// A function-local static is made on first use, so a check can be set whatever the order of static
// initialisation.
TCefReadyCheck& ReadyCheck() {
  static TCefReadyCheck check;
  return check;
}

bool CefReady() {
  const bool ready = ReadyCheck() ? ReadyCheck()() : RunSetupCef();
  if (!ready) GetIUIService()->ShowInfo(kSetupFailed, 0);
  return ready;
}

// Hides the window when it exists, else makes it; shows it for the target, restored and in front.
void ShowWindowFor(const TZxzxWebTarget& target) {
  TFrmZxzxWeb* window = TFrmZxzxWeb::Current();
  if (window != nullptr) {
    // The target is read in FormShow, which a Show on an already visible window would not raise
    // again.
    window->Hide();
  } else {
    window = vcl::Create<TFrmZxzxWeb>(nullptr);
  }
  // Must come before Show: FormShow takes the title style, the address and the page from the
  // target.
  window->SetTarget(target);
  window->Show();
  if (window->WindowState() == vcl::wsMinimized) window->SetWindowState(vcl::wsNormal);
  dialogs::Tfrm_CustomDlgNew::ForceForeground(window->Handle());
}

void StartConsultProgramWith(const std::string& params) {
  const std::string hostFolder = win::ExtractFilePath(win::GetModuleFileName(0));
  // A program started without its parameters would show another company's: nothing starts then.
  if (!WriteConsultParams(hostFolder, params)) {
    common::LogError("[OpenOnlineConsultation] the consultation's parameters file cannot be written");
    return;
  }
  if (!StartConsultProgram(hostFolder)) common::LogError("[OpenOnlineConsultation] the consultation program did not start");
}

}  // namespace

void SetCefReadyCheck(TCefReadyCheck check) { ReadyCheck() = std::move(check); }

void ShowZxzxWeb(bool isM7, const std::string& navigationId, const std::string& unitName, const std::string& unitId,
                 const std::string& position) {
  // The Q&A window reads its company data from the info service when it loads its page, so the
  // unit's name, id and position are not passed on.
  if (rtl::SameText(navigationId, kQaNavigation)) {
    ShowZnnfWindow(isM7);
    return;
  }
  std::string version;
  GetIPlatformManager()->GetSubAppVersion(common::GetSubAppCodeOfModule(), version);
  OpenOnlineConsultation(isM7, navigationId, unitName, unitId, position, version);
}

void CloseZxzxWeb() {
  // FormClose answers with caFree, so the next request makes a new window with a new browser.
  if (TFrmZxzxWeb* window = TFrmZxzxWeb::Current()) window->Close();
}

void ShowZnnfWindow(bool isM7) {
  if (!CefReady()) return;
  TZxzxWebTarget target;
  target.qaMode = true;
  target.isM7 = isM7;
  target.navigationId = kQaNavigationId;
  ShowWindowFor(target);
}

void OpenOnlineConsultation(bool isM7, const std::string& navigationId, const std::string& unitName,
                            const std::string& unitId, const std::string& position, const std::string& version) {
  if (!CefReady()) return;
  // Company data goes only to an authenticated server.
  if (!IsHttpsUrl(ReadConsultationAddress())) {
    GetIUIService()->ShowInfo(kConsultNotOpen, 0);
    return;
  }
  // Reached only with an https address, so that rule holds for the external program as well as for
  // the window.
  if (AreaCode() != kWindowArea) {
    const std::string params =
        common::GetIGlobalVar()->BuildConsultParam(isM7, navigationId, unitName, unitId, "", position, version);
    StartConsultProgramWith(params + "&" + "encryptLanguage=0");
    return;
  }
  // The leading false is qaMode: it selects the consultation's style and address in the window.
  ShowWindowFor(TZxzxWebTarget{false, isM7, navigationId, unitName, unitId, position, version});
}

}  // namespace ostrane::zxzx
