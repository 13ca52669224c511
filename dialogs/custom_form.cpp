/*
 * Links a module form to its host: it reads the host's environment, skins the form and passes
 * messages between the form and the main frame. AfterConstruction and BeforeDestruction move the
 * window work to the main thread, whichever thread asked for it. FormCreate reads the environment
 * before it applies the skin. WndProc then serves the host's messages, and FormDestroy lets go of
 * the owner record and reports the end under the id that ReadEnvironment obtained.
 */
#include "dialogs/custom_form.h"

#include <string>

#include "common/host_window.h"
#include "dialogs/main_thread_call.h"
#include "forms/frm_Custom_bind.h"
#include "host/tarvex/tarvex.h"
#include "host/view_protocol.h"
#include "vcl/kernel/virtual_keys.h"
#include "win/messages.h"
#include "win/message_queue.h"
#include "win/window.h"

namespace dialogs {

Tfrm_Custom::Tfrm_Custom(vcl::TComponent* owner) : vcl::TForm(owner) {
  forms::Bindfrm_Custom(*this);
}

const vcl::TComponentClass& Tfrm_Custom::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<Tfrm_Custom>("Tfrm_Custom", &vcl::TForm::StaticClass());
  return cls;
}

void Tfrm_Custom::AfterConstruction() {
  int32_t result = CallOnMainThread([this] {
    vcl::TForm::AfterConstruction();
    // Makes the window inside this call, so that it belongs to the main thread and not to the
    // thread that asked.
    HandleNeeded();
    return 0;
  });
  if (result != 0) throw EMainThreadCallError("Tfrm_Custom: created off the main thread without a main frame");
}

void Tfrm_Custom::BeforeDestruction() {
  CallOnMainThread([this] {
    vcl::TForm::BeforeDestruction();
    // Still on the main thread, because Windows lets only the thread that made a window destroy
    // it.
    DestroyHandles(*this);
    return 0;
  });
}

void Tfrm_Custom::FormCreate(vcl::TObject*) {
  ReadEnvironment();
  // ReportDestruction sends this copy, so it has to follow ReadEnvironment, which fills funcCode_.
  funcCodeCopy_ = funcCode_;
  ApplySkin();
}

void Tfrm_Custom::ReadEnvironment() {
  appHandle_ = GetAppHandle();
  mainFrameHandle_ = GetMainFrameHandle();
  GetAppPath(&appPath_);
  subAppPath_ = common::GetSubAppFolder();
  subAppCode_ = common::GetSubAppCodeOfModule();
  GetCurFuncCode(&funcCode_);
  subAppInfo_ = subAppCode_.empty() ? nullptr : GetpSubAppInfo(subAppCode_.c_str());
  subAppValue_ = subAppInfo_ != nullptr ? subAppInfo_->number : 0;
  userInfo_ = GetUserInfoVO();
  companyInfo_ = GetCompanyInfoVO();
  curParentForm_ = GetCurParentForm();
  mainFrameParentForm_ = GetjwMainFrameParentForm();
  win::LRESULT id = common::SendToMainFrameEx(host::kModuleFormIdMessage, 0, static_cast<win::LPARAM>(Handle()));
  // A zero or negative answer is stored as 0, which keeps ReportDestruction silent.
  frameId_ = id > 0 ? static_cast<uint64_t>(id) : 0;
}

void Tfrm_Custom::ApplySkin() {
  Font().SetCharset(giSysFontCharSet);
  Font().SetSize(giSysFontSize);
  Font().SetColor(gclSysFontColor);
  SetColor(gclModuleBackColor);
  if (ModuleToolbar != nullptr) ModuleToolbar->SetColor(gclModuleToolBarColor);
  SetSkinSchemeCtrls(this);
}

void Tfrm_Custom::FormClose(vcl::TObject*, vcl::TCloseAction& action) { action = vcl::caFree; }

void Tfrm_Custom::FormDestroy(vcl::TObject*) {
  ForgetOwnerRecord();
  ReportDestruction();
}

void Tfrm_Custom::ForgetOwnerRecord() {
  // The record came by message and is not owned here, so it is told to clear its form and is not
  // deleted.
  if (ownerRecord_ != nullptr) ownerRecord_->ClearForm();
  ownerRecord_ = nullptr;
}

void Tfrm_Custom::ReportDestruction() {
  // The frame issued the id; a form it never named has nothing to report under.
  if (frameId_ == 0) return;
  // Function code "A1" and id 57 give the text "A1|57".
  common::SendCopyDataToMainFrame(host::kModuleFormDestroyedCommand, funcCodeCopy_ + "|" + std::to_string(frameId_));
}

void Tfrm_Custom::FormKeyDown(vcl::TObject*, uint16_t& key, vcl::TShiftState) {
  if (key == vcl::VK_F1) common::SendToMainFrameEx(host::kHelpRequestMessage, 0, 0);
}

void Tfrm_Custom::WndProc(vcl::TMessage& message) {
  switch (message.Msg) {
    case host::kModuleFormQuitMessage: Close(); return;
    case host::kApplySkinMessage: ApplySkin(); return;
    case host::kHostNotifyMessage: HostNotify(); return;
    case host::kModuleOwnerMessage:
      // The pointer is kept as it came, so the record has to outlive the form or be replaced by
      // another such message; a zero LParam clears it.
      ownerRecord_ = reinterpret_cast<host::ModuleOwnerRecord*>(message.LParam);
      return;
  }
  vcl::TForm::WndProc(message);
  // The activation state is the low word only. The high word tells whether the window is
  // minimised, so without the mask 0x00010000, an inactive minimised window, would count as
  // active.
  if (message.Msg == win::WM_ACTIVATE && (message.WParam & 0xFFFF) != win::WA_INACTIVE && mainFrameHandle_ != 0) {
    // Keeps the host's title bar drawn active while its module form has the focus.
    win::SendMessage(mainFrameHandle_, win::WM_NCACTIVATE, 1, 0);
  }
}

vcl::TModalResult Tfrm_Custom::ShowModal() {
  // -1 when another thread asks and no main frame can show it.
  return static_cast<vcl::TModalResult>(
      CallOnMainThread([this] { return static_cast<int32_t>(vcl::TForm::ShowModal()); }));
}

}  // namespace dialogs
