/*
 * Turns the parameter text of a menu entry into a visible business view. LoadViewer extracts the
 * function code, extends the text and passes both to CreateViewer, then hands the resulting window
 * to ShowView. The loaded library and its export are kept in the manager, so later calls reuse
 * them. Exceptions end inside these three methods and reach the caller as false or kNoView.
 */
#include "pellidor/menu/view_manager.h"

#include <exception>

#include "common/log.h"
#include "host/tarvex/tarvex.h"
#include "pellidor/menu/dkdj_warped_custom_dialog.h"
#include "pellidor/menu/param_buffer.h"
#include "pellidor/menu/view_params.h"
#include "vcl/kernel/application.h"
#include "win/module.h"
#include "win/path.h"
#include "win/window.h"

namespace pellidor {

namespace {

constexpr char kPravikFile[] = "AppModules\\MIREX\\Common\\Pravik.dll";
constexpr char kViewIdText[] = ";VIEW_ID=MIREX";

// Log enter and leave around a routine, also when it raises.
class TLogScope {
public:
  // Only the pointer is kept, so the routine name must outlive the scope; string literals do.
  explicit TLogScope(const char* routine) : routine_(routine) { common::LogEnter(routine_); }
  ~TLogScope() { common::LogLeave(routine_); }
  TLogScope(const TLogScope&) = delete;
  TLogScope& operator=(const TLogScope&) = delete;

private:
  const char* routine_;
};

}  // namespace

TViewManager& TViewManager::Instance() {
  // Destroyed when the module unloads: a manager left on the heap would be lost with the module's memory.
  static TViewManager manager;
  return manager;
}

bool TViewManager::LoadViewer(intptr_t handle, int32_t mode, TParamBuffer& params) {
  TLogScope scope("TViewManager.LoadViewer");
  try {
    // For "funccode=M7300-01-04-01-00" the code becomes "01-04-01-00". It is checked before
    // Append, so a text without a code leaves the buffer untouched.
    const std::string code = ViewCodeOf(FuncCodeOf(params.Text()));
    if (code.empty()) return false;
    if (!params.Append(kViewIdText)) {
      common::LogError("[TViewManager.LoadViewer]参数缓冲区不足");
      return false;
    }
    // Read again after Append, so that the view centre and the frame both get the VIEW_ID part.
    const std::string text = params.Text();
    const win::HWND view = CreateViewer(handle, code, text);
    if (!win::IsWindow(view)) return false;
    return ShowView(view, mode, text);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TViewManager.LoadViewer]") + e.what());
    return false;
  }
}

win::HWND TViewManager::CreateViewer(intptr_t handle, const std::string& code, const std::string& params) {
  TLogScope scope("TViewManager.CreateViewer");
  try {
    // Handles below 32 count as load failures, the old LoadLibrary convention; the initial 0 falls
    // under the same test.
    if (pravik_ < 32) pravik_ = win::LoadLibrary(win::ApplicationFolder() + kPravikFile);
    if (pravik_ < 32) return host::kNoView;  // the next call tries again
    if (viewCenter_ == nullptr) {
      viewCenter_ = win::GetProcAddressAs<host::ViewCenterProc>(pravik_, host::kViewCenterExport);
    }
    if (viewCenter_ == nullptr) return host::kNoView;
    return viewCenter_(handle, code.c_str(), params.c_str());
  } catch (...) {
    return host::kNoView;
  }
}

bool TViewManager::ShowView(win::HWND view, int32_t mode, const std::string& params) {
  TLogScope scope("TViewManager.ShowView");
  // Declared outside the try so the handler can free a form that was created but not shown. If
  // creation itself raised, it is still null.
  Tfrm_DKDJWarpedCustom* form = nullptr;
  try {
    form = vcl::Create<Tfrm_DKDJWarpedCustom>(vcl::Application, view);
    ModuleFormShowProc(mode, static_cast<vcl::TCustomForm*>(form), params.c_str(), 0, 0, 0, 1);
    return true;
  } catch (const std::exception& e) {
    common::LogError(std::string("[TViewManager.ShowView]") + e.what());
    if (form != nullptr) form->Free();
    return false;
  }
}

void TViewManager::ResetForTesting() {
  if (pravik_ >= 32) win::FreeLibrary(pravik_);
  pravik_ = 0;
  // The pointer led into the library just freed and must not survive it.
  viewCenter_ = nullptr;
}

}  // namespace pellidor
