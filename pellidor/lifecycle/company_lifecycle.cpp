/*
 * Carries out the host's company events. A switch moves the main connection and the local data to
 * the company the host reports as current, then notifies the home page. A logout goes through a
 * counter kept for the life of the process, so what a call does depends on the calls before it.
 * Exceptions leave a switch, whereas a logout logs them and answers false.
 */
#include "pellidor/lifecycle/company_lifecycle.h"

#include <exception>
#include <string>

#include "common/log.h"
#include "common/service_accessors.h"
#include "host/sys_param_intf.h"
#include "pellidor/lifecycle/fk_init.h"
#include "pellidor/shell/feature_links.h"
#include "pellidor/shell/pellidor_accessors.h"
#include "win/message_queue.h"

namespace pellidor {

namespace {

int32_t& LogoutCounter() {
  static int32_t counter = 0;
  return counter;
}

void NotifyHomePage() {
  rtl::ComPtr<host::ISharedValues> params;
  common::GetISysParamIntf()->GetSharedValues(params);
  const int32_t homePage = params != nullptr ? params->GetInt("homepage_handle", 0) : 0;
  win::PostMessage(static_cast<win::HWND>(homePage), kCompanyDataReadyMessage, 0, 0);
}

void LogOut() {
  if (GetIHallService()->IsHallVer()) {
    std::string error;
    if (!GetIHallService()->ClearData(error)) common::LogError("清除数据失败：" + error);
  }
  if (common::GetIPaymentMgr()->GetArrearsCount() > 0) {
    common::GetIUIService()->ShowInfo("存在未缴费的社保费欠费信息，为了避免影响待遇享受，请及时缴纳社保费。", 0);
  }
  common::GetIPlatformManager()->CloseConnections();
  TfkInit::Close();
}

struct RoutineLog {
  explicit RoutineLog(const char* name) : name_(name) { common::LogEnter(name_); }
  ~RoutineLog() { common::LogLeave(name_); }
  const char* name_;
};

}  // namespace

bool CompanySwitchedNotify() {
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  common::LogError("切换到企业：" + djxh);
  // The number is read once, so the connection and the local data are given the same company even
  // if the host's value changes meanwhile.
  common::GetIPlatformManager()->SwitchConnection("MIREXMainCon", djxh);
  std::string failures;
  Links().showCompanyInitProgress(failures);
  // Failures gathered by the progress step are only shown; the local data still switches and the
  // answer stays true.
  if (!failures.empty()) common::GetIUIService()->ShowWarning(failures, 0);
  TfkInit::SwitchCompany(djxh);
  NotifyHomePage();
  return true;
}

bool FreeDLLProc() {
  const RoutineLog log("FreeDLLProc");
  try {
    common::LogError("企业登出：" + common::GetIKjywrInfo()->GetDjxh());
    // The first call makes the counter 1 and does nothing more; the second makes it 2 and logs
    // out, as does each later one.
    if (++LogoutCounter() > 1) LogOut();
    return true;
  } catch (const std::exception& e) {
    common::LogError(std::string("[FreeDLLProc]") + e.what());
    return false;
  }
}

bool CloseCustomDBConn() { return common::GetIPlatformManager()->CloseConnections() != 0; }

bool InitCompany() { return true; }

void ResetLogoutCounterForTesting() { LogoutCounter() = 0; }

}  // namespace pellidor
