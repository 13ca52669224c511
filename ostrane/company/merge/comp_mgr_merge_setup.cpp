// The merged manager's installation of the other edition: path choice, silent run with progress.

#include <string>
#include <vector>

#include "controls/nuv_speed_button.h"
#include "ostrane/company/merge/normalize_dir_path.h"
#include "ostrane/company/merge/silent_setup.h"
#include "ostrane/core/soft_merge.h"
#include "ostrane/core/progress_frame.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/company/merge/comp_mgr_merge_form.h"
#include "rtl/exception.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "win/path.h"

namespace ostrane {

namespace {

// Patience rather than a limit on the whole run: AwaitInstaller measures it from the last
// progress, and RunSetupSilently raises it to kLeastSetupPatienceMs when that is larger.
constexpr uint32_t kSetupTimeoutMs = 60000;

void ShowSetupFailure(const std::string& reason) { GetIUIService()->ShowError("安装失败：" + reason, 0); }

}  // namespace

// Reverses SetInstallingState control by control, while lblSetupCapt stays visible in both and
// only changes its caption. The text of edtPath is kept, so after a failed run the user can
// correct the folder and try again.
void TfrmCompMgrMerge::SetPathChoiceState() {
  btnBeginSetup->Show();
  lblSetupCapt->SetCaption("安装路径：");
  imgSetupHint->Hide();
  edtPath->Show();
  btnBlowPath->Show();
  prProgress->Hide();
  lblProgressHint->Hide();
}

void TfrmCompMgrMerge::SetInstallingState() {
  btnBeginSetup->Hide();
  lblSetupCapt->SetCaption("正在安装：");
  imgSetupHint->Show();
  edtPath->Hide();
  btnBlowPath->Hide();
  prProgress->Show();
  lblProgressHint->SetCaption("0%");
  lblProgressHint->Show();
}

void TfrmCompMgrMerge::ShowSetupProgress(win::WPARAM percent) {
  // The bar handles pending messages as it repaints, so a later progress may be shown meanwhile: the
  // latest one is what stays.
  setupPercent_ = percent;
  lblProgressHint->SetCaption(std::to_string(percent) + "%");
  prProgress->SetMax(100);
  prProgress->SetPosition(static_cast<int>(setupPercent_));
  // Reads the member, not the parameter: if 55 is handled while the bar repaints for 40, this
  // outer call must end on "55%" and not put "40%" back.
  lblProgressHint->SetCaption(std::to_string(setupPercent_) + "%");
}

void TfrmCompMgrMerge::btnBeginSetupClick(vcl::TObject*) {
  const std::string setupFile = GetSoftMerge().GetOtherSetupFile();
  // Checked before the page switches, so a missing package leaves the path choice as it was.
  if (!win::FileExists(win::ResolvePath(setupFile))) {
    GetIUIService()->ShowError("安装包丢失！请手动下载安装包进行安装！", 0);
    return;
  }
  SetInstallingState();
  std::string error;
  bool installed = false;
  try {
    std::vector<std::string> arguments;
    // A folder refused by SilentSetupArguments skips the run and leaves its reason in error. The
    // run handles messages while it waits, so this form's handlers can be entered before it
    // returns.
    installed = SilentSetupArguments(NormalizeDirPath(edtPath->Text()), arguments, error) &&
                RunSetupSilently(Handle(), setupFile, arguments, error, kSetupTimeoutMs);
  } catch (const std::exception& e) {
    // An exception becomes a failure text like the others, so the page still returns to the path
    // choice.
    error = e.what();
  }
  if (installed) {
    StartOrShowOther();
    return;
  }
  SetPathChoiceState();
  ShowSetupFailure(error);
}

void TfrmCompMgrMerge::btnBlowPathClick(vcl::TObject*) {
  std::string folder;
  if (GetIUIService()->ChooseFolder(folder, "请选择安装目录", "d:\\")) edtPath->SetText(folder);
}

}  // namespace ostrane
