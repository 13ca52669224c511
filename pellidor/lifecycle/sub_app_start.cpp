/*
 * Runs the sub-application's start as a fixed sequence. The upgrade check is queued first; the
 * current company's data and database upgrade depend on the service library, while the area, the
 * process id and the system configuration follow even without it. A refused configuration ends the
 * process, whereas an exception is logged and the start goes on to the tax-service centre. The
 * library's handle and the replaceable process ending are kept for the life of the process.
 */
#include "pellidor/lifecycle/sub_app_start.h"

#include <exception>
#include <vector>

#include "common/async_calls.h"
#include "common/bsfwzx_util.h"
#include "common/differ_service.h"
#include "common/host_window.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/service_locator.h"
#include "host/tarvex/tarvex.h"
#include "pellidor/lifecycle/fk_init.h"
#include "pellidor/lifecycle/syspzxx_form.h"
#include "pellidor/shell/feature_links.h"
#include "pellidor/shell/feltrim.h"
#include "rtl/ini_file.h"
#include "win/binary_name.h"
#include "win/debug_output.h"
#include "win/error_message.h"
#include "win/last_error.h"
#include "win/module.h"
#include "win/path.h"
#include "win/process.h"
#include "win/thread_ids.h"

namespace pellidor {

namespace {

constexpr size_t kServiceLibBufferSize = 4096;
using InitServiceFactoryProc = void (*)(const char* buffer);

// Zero means not loaded yet. The reference lets InitServiceLib both test the handle and store it.
win::HMODULE& ValdrisHandle() {
  static win::HMODULE handle = 0;
  return handle;
}

ProcessEnder& Ender() {
  static ProcessEnder ender;
  return ender;
}

void EndProcess() {
  // A replacement may return, so control can come back to InitSubApp, which therefore leaves by
  // its own return after this call.
  if (Ender()) {
    Ender()();
    return;
  }
  win::HANDLE self = win::OpenProcess(win::GetCurrentProcessId());
  // As an unsigned 32-bit value -1 is 4294967295, whose low eight bits give the status 255.
  win::TerminateProcess(self, static_cast<win::UINT>(-1));
}

std::string HostFolder() { return win::ApplicationFolder(); }

void InitArea() {
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  rtl::ComPtr<kelvane::IDifferService> differ;
  common::GetDifferService("", differ);
  // A service that cannot be had and an area it refuses take the same path: the user sees the
  // error, but the start is not stopped.
  if (differ != nullptr && differ->InitArea(area)) {
    common::LogError("[提示]:地区代码：" + area);
    return;
  }
  common::GetIUIService()->ShowError("初始化行政区划代码失败！", 0);
  common::LogError("[错误]:差异化时初始化地区失败！" + area);
}

bool LoadSystemConfiguration() {
  rtl::ComPtr<host::IProgressView> progress;
  common::GetIUIService()->GetProgress(progress);
  return common::GetISyspzxxIntf()->synSyspzxxCx(progress.Get(), false);
}

// The upgrade reaches the current company's database, which the local-data component makes on the
// company's first start: it is prepared before the upgrade rather than at the company switch only.
void PrepareCurrentCompanyData() {
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  // Without a current company there is no file to prepare.
  if (djxh.empty()) return;
  TfkInit::Init();
  TfkInit::SwitchCompany(djxh);
}

struct StartLog {
  StartLog() { common::LogEnter("InitSubApp"); }
  ~StartLog() { common::LogLeave("InitSubApp"); }
};

}  // namespace

bool InitServiceLib() {
  win::HMODULE& valdris = ValdrisHandle();
  if (valdris != 0) return true;
  const std::string file = HostFolder() + "\\AppModules\\MIREX\\Common\\Valdris.dll";
  const win::HMODULE loaded = win::LoadLibrary(file);
  if (loaded == 0) {
    win::OutputDebugString("[InitServiceLib]" + win::SysErrorMessage(win::GetLastError()));
    return false;
  }
  // A library without the export is freed and the stored handle stays zero, so a later call starts
  // again from the load.
  auto init = win::GetProcAddressAs<InitServiceFactoryProc>(loaded, "InitServiceFactory");
  if (init == nullptr) {
    // The error is read before FreeLibrary, which could replace it.
    win::OutputDebugString("[InitServiceLib]" + win::SysErrorMessage(win::GetLastError()));
    win::FreeLibrary(loaded);
    return false;
  }
  valdris = loaded;  // stays loaded until the process ends
  std::vector<char> buffer(kServiceLibBufferSize, '\0');
  // The rest of the buffer is already zero, so these two characters form a terminated string.
  buffer[0] = 'M';
  buffer[1] = '7';
  init(buffer.data());
  rtl::ComPtr<host::IServiceFactory> factory;
  common::GetIServiceFactory(factory);
  if (factory == nullptr) return false;
  // The result is kept rather than returned at once, because the sub-application code is set even
  // when the configuration could not be read.
  const bool loadedConfig =
      factory->LoadServiceConfig(win::ResolvePath(HostFolder() + "AppModules\\MIREX\\ServiceConfig.app"), nullptr);
  factory->SetSubAppCode("M7");
  return loadedConfig;
}

void RunUpgradeCheck() {
  SplashStatus("正在检测升级，请稍候。");
  try {
    std::vector<char> buffer(kUpgradeCheckBufferSize, '\0');
    // The minus one leaves out the literal's terminator: 21 characters are copied, and the zeros
    // after them end the string.
    std::copy(std::begin(kUpgradeCheckParams), std::end(kUpgradeCheckParams) - 1, buffer.begin());
    GetFeltrim().UpgradeApp(buffer.data());
  } catch (const std::exception&) {
    // The check is a courtesy: it never stops the start.
  }
  // Placed after the handler, so that the splash also closes when the check raised a standard
  // exception.
  CloseSplash();
}

void StartUpgradeCheck() {
  // Made before the keeper, so that it is freed after the keeper has waited for the check.
  GetFeltrim();
  common::AsyncCall(common::GetAsyncCallsHelper(), &RunUpgradeCheck);
}

void WritePortalProcessId() {
  try {
    for (const win::ProcessEntry& process : win::ListProcesses()) {
      if (win::IsProgramName(process.exeName, "JexPortalSB.exe") || win::IsProgramName(process.exeName, "JexPortalSB1.exe") ||
          win::IsProgramName(process.exeName, "JexPortalnew.exe")) {
        std::string root;
        common::GetIPlatformManager()->GetHostRootDir(root);
        const std::string file = win::ResolvePath(root + "Common\\sysbinfo.ini");
        // The folder is made first, so that the settings file can be written on a host root that
        // lacks it.
        win::ForceDirectories(win::ExtractFileDir(file));
        rtl::IniFile(file).WriteInteger("info", "pid", static_cast<int>(process.pid));
        return;
      }
    }
  } catch (const std::exception&) {
    // Only the host's portal reads the id: a failure here is not the start's.
  }
}

bool InitSubApp() {
  bool result = false;
  {
    // The inner block ends this log before the tax-service centre starts; the early return below
    // ends it too.
    const StartLog log;
    try {
      StartUpgradeCheck();
      result = InitServiceLib();
      if (result) {
        PrepareCurrentCompanyData();
        std::string error;
        Links().upgradeDatabase(error);
      }
      InitArea();
      WritePortalProcessId();
      if (!LoadSystemConfiguration()) {
        common::LogError("获取系统配置失败，程序将退出。");
        ShowSystemConfigFailure();
        // Sent only once the user has closed the dialog, since the modal call above returns then,
        // and before the process ends.
        common::SendCopyDataToMainFrame(kSystemConfigFailedCommand, "");
        EndProcess();
        return false;
      }
      // With a current company this is the second Init, after the one in
      // PrepareCurrentCompanyData; without one it is the first.
      TfkInit::Init();
    } catch (const std::exception& e) {
      // The result keeps what it had when the exception came: if InitArea raises after the library
      // loaded, the answer is still true.
      common::LogError(std::string("[InitSubApp]") + e.what());
    }
  }
  Links().startTaxServiceCentre();
  // The centre learns the channel once at the start; nothing was sent before it.
  std::string sentChannel;
  common::TBsfwzxUtil::SyncChannel(sentChannel, "");
  return result;
}

// An empty function brings back the real ending, as EndProcess tests for one before calling it.
void SetProcessEnder(ProcessEnder ender) { Ender() = std::move(ender); }

}  // namespace pellidor
