// The menu's small entries that open no view: the host's system settings, the operating manual, the
// withholding client and its channel, the intelligent-declaration channel, and an entry that does nothing.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "common/log.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "host/plugin_protocol.h"
#include "pellidor/menu/param_buffer.h"
#include "pellidor/menu/znnf_visible.h"
#include "rtl/strings.h"
#include "vcl/controls/open_dialog.h"
#include "win/path.h"
#include "win/shell.h"
#include "win/window.h"

namespace pellidor {

namespace {

// Runs an entry for the host: nothing it raises reaches the host, it is logged under the entry's name.
template <class Body>
void RunEntry(const char* name, Body body) {
  try {
    body();
  } catch (const std::exception& e) {
    common::LogError(std::string("[") + name + "]" + e.what());
  } catch (...) {
    common::LogError(std::string("[") + name + "] unknown exception");
  }
}

std::string AppCode() {
  std::string code;
  common::GetIPlatformManager()->GetAppCode(code);
  return code;
}

void OpenSystemSettings() {
  auto platform = common::GetIPlatformManager();
  auto funcs = common::GetIBaseFuncs();
  platform->PreOpenSettings(0);
  std::string params;
  funcs->SetParamValue(params, "curSubApp", AppCode());
  funcs->SetParamValue(params, "FunTitle", "系统设置");
  platform->OpenFunction(nullptr, "01010-01-09", params);
}

void SaveOperatingManual() {
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder(AppCode(), folder);
  const std::string source = win::ResolvePath(folder + "Templates\\Doc\\操作手册.doc");
  if (!win::FileExists(source)) return;
  std::unique_ptr<vcl::TSaveDialog, vcl::Freer> dialog(vcl::Create<vcl::TSaveDialog>(nullptr));
  dialog->SetFilter("*.doc|*.doc");
  dialog->SetDefaultExt("*.doc");
  dialog->SetFileName("单位Halvenor操作手册.doc");
  if (!dialog->Execute()) return;
  // An existing file of that name stays as it is, and nothing is said.
  common::CopyToNewFile(source, dialog->FileName());
}

bool WithholdingClientFolder(std::string& folder) { return common::GetIKjywrService()->GetDKDPath(folder); }

void StartWithholdingClient() {
  std::string folder;
  if (!WithholdingClientFolder(folder)) {
    common::GetIUIService()->ShowInfo("未找到代扣代缴软件。", 0);
    return;
  }
  win::ShellExecute(0, "open", folder + "Orlisk_SH.exe", "", "", win::SW_HIDE);
}

bool WithholdingChannelVisible() {
  std::string folder;
  if (!WithholdingClientFolder(folder)) return false;
  std::string value;
  common::GetISysDifferService()->GetDifferValue("showDKDJChannel", "", value);
  return rtl::SameText(value, "01");
}

}  // namespace

}  // namespace pellidor

extern "C" M7_EXPORT void showXtsz(intptr_t, intptr_t, char**) {
  pellidor::RunEntry("showXtsz", &pellidor::OpenSystemSettings);
}

extern "C" M7_EXPORT void exportCzsc(intptr_t, intptr_t, char**) {
  pellidor::RunEntry("exportCzsc", &pellidor::SaveOperatingManual);
}

extern "C" M7_EXPORT void launchDKDJ(intptr_t, intptr_t, char**) {
  pellidor::RunEntry("launchDKDJ", &pellidor::StartWithholdingClient);
}

extern "C" M7_EXPORT void launchDKDJVisible(intptr_t, intptr_t, char** argv) {
  if (argv == nullptr || *argv == nullptr) return;
  pellidor::RunEntry("launchDKDJVisible",
                     [argv] { pellidor::WriteChannelAnswer(argv, pellidor::WithholdingChannelVisible()); });
}

extern "C" M7_EXPORT void ZnnfVisible(intptr_t, intptr_t, char** argv) {
  if (argv == nullptr || *argv == nullptr) return;  // nowhere to answer: nothing is asked
  pellidor::RunEntry("ZnnfVisible",
                     [argv] { pellidor::WriteChannelAnswer(argv, pellidor::ZnnfVisibleForCurrentCompany()); });
}

extern "C" M7_EXPORT void doNothing(intptr_t, intptr_t, intptr_t) {}
