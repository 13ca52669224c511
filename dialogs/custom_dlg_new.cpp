/*
 * Runs a host-skinned dialog whose window work stays on the main thread. Construction, destruction
 * and ShowModal check the calling thread and, when it is another one, send a plain function and
 * the form's pointer to the main frame, which runs the matching step there. FormCreate then adds
 * the shadow, copies the host's environment into the fields and applies the skin; FormDestroy
 * releases the shadow.
 */
#include "dialogs/custom_dlg_new.h"

#include "common/host_window.h"
#include "controls/base_form_window.h"
#include "controls/brel_panel.h"
#include "controls/form_shadow.h"
#include "controls/png_image_button.h"
#include "dialogs/main_thread_call.h"
#include "forms/frm_CustomDlgNew_bind.h"
#include "host/tarvex/tarvex.h"
#include "vcl/kernel/screen.h"
#include "win/thread_ids.h"

namespace dialogs {

namespace {

constexpr win::UINT kHelpMessage = 1296;
constexpr win::UINT kReskinMessage = 1303;
constexpr uint16_t kF1 = 112;

int32_t RunCreateStep(void* form) {
  // The pointer must have been passed as a Tfrm_CustomDlgNew*. The class has several bases, so a
  // void* made from another base pointer could be off by an offset.
  static_cast<Tfrm_CustomDlgNew*>(form)->CreateStep();
  return 0;
}

int32_t RunDestroyStep(void* form) {
  static_cast<Tfrm_CustomDlgNew*>(form)->DestroyStep();
  return 0;
}

// Calls the virtual ShowModal again, now on the main thread, where it takes the direct branch into
// the form's own modal loop.
int32_t RunShowModal(void* form) { return static_cast<Tfrm_CustomDlgNew*>(form)->ShowModal(); }

}  // namespace

Tfrm_CustomDlgNew::Tfrm_CustomDlgNew(vcl::TComponent* owner) : vcl::TForm(owner) {
  forms::Bindfrm_CustomDlgNew(*this);
}

const vcl::TComponentClass& Tfrm_CustomDlgNew::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<Tfrm_CustomDlgNew>("Tfrm_CustomDlgNew", &vcl::TForm::StaticClass());
  return cls;
}

void Tfrm_CustomDlgNew::AfterConstruction() {
  if (win::IsMainThread()) {
    CreateStep();
    return;
  }
  // RunCreateStep answers 0, so a different result means the step did not complete and the form
  // has no usable window.
  if (common::SendProcToMainFrame(&RunCreateStep, this) != 0) {
    throw ECustomDlgThreadError(
        "Tfrm_CustomDlgNew: created off the main thread and the main frame did not create it");
  }
}

void Tfrm_CustomDlgNew::CreateStep() {
  vcl::TForm::AfterConstruction();
  // A window belongs to the thread that creates it. Forcing the handle now keeps it from being
  // created later by whichever thread first asks for it.
  HandleNeeded();
}

void Tfrm_CustomDlgNew::BeforeDestruction() {
  if (win::IsMainThread()) DestroyStep();
  else common::SendProcToMainFrame(&RunDestroyStep, this);
}

void Tfrm_CustomDlgNew::DestroyStep() {
  vcl::TForm::BeforeDestruction();
  // Windows lets a window be destroyed only by its own thread, so the handles go here and not in a
  // destructor that may run elsewhere.
  DestroyHandles(*this);
}

vcl::TModalResult Tfrm_CustomDlgNew::ShowModal() {
  if (win::IsMainThread()) return vcl::TForm::ShowModal();
  return static_cast<vcl::TModalResult>(common::SendProcToMainFrame(&RunShowModal, this));
}

void Tfrm_CustomDlgNew::WndProc(vcl::TMessage& message) {
  if (message.Msg == kReskinMessage) {
    ApplyHostSkin();
    return;
  }
  vcl::TForm::WndProc(message);
}

void Tfrm_CustomDlgNew::ApplyHostSkin() { SetSkinSchemeCtrls(this); }

bool Tfrm_CustomDlgNew::ForceForeground(win::HWND window) { return controls::ForceForegroundWindow(window); }

void Tfrm_CustomDlgNew::ReadHostEnvironment() {
  FAppHandle = GetAppHandle();
  FMainFrameHandle = GetMainFrameHandle();
  GetAppPath(&FAppPath);
  FSubAppFolder = common::GetSubAppFolder();
  FSubAppCode = common::GetSubAppCodeOfModule();
  GetCurFuncCode(&FFuncCode);
  FSubAppRecord = common::GetSubAppRecord();
  FSubAppRecordValue = common::GetSubAppRecordValue();
  FUserInfoVO = GetUserInfoVO();
  FCompanyInfoVO = GetCompanyInfoVO();
  gsSysSkinScheme(&FSysSkinScheme);
}

void Tfrm_CustomDlgNew::FormCreate(vcl::TObject*) {
  FShadow = vcl::Create<controls::TFormShadow>(this);
  FShadow->SetForm(this);
  // Read before the skin is applied, so an ApplyHostSkin override can already use these fields.
  // The reskin message does not read them again.
  ReadHostEnvironment();
  ApplyHostSkin();
  // Keeps the button's visibility from the layout, before sbtn_MaxClick starts to switch it.
  FMaxVisible = sbtn_Max->Visible();
}

void Tfrm_CustomDlgNew::FormShow(vcl::TObject*) {
  if (FShadow != nullptr) FShadow->SetShadowVisible(true);
}

void Tfrm_CustomDlgNew::FormDestroy(vcl::TObject*) {
  if (FShadow != nullptr) FShadow->Free();
  // Cleared so that Shadow() gives no dangling pointer and a later FormShow skips it.
  FShadow = nullptr;
}

void Tfrm_CustomDlgNew::FormKeyDown(vcl::TObject*, uint16_t& key, vcl::TShiftState) {
  if (key == kF1) common::SendToMainFrame(kHelpMessage);
}

void Tfrm_CustomDlgNew::pnl_TitileMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
  controls::DragFormByTitle(*this);
}

void Tfrm_CustomDlgNew::sbtn_MaxClick(vcl::TObject*) {
  if (WindowState() == vcl::wsMaximized) {
    SetWindowState(vcl::wsNormal);
    sbtn_Max->SetVisible(true);
    sbtn_restore->SetVisible(false);
  } else {
    SetWindowState(vcl::wsMaximized);
    vcl::TRect area = vcl::Screen->WorkAreaRect();
    // The bounds are set after the state, which would otherwise replace them. The work area leaves
    // out the taskbar; an area from 0, 0 to 1920, 1040 gives a form of 1920 by 1040.
    SetBounds(area.Left, area.Top, area.Right - area.Left, area.Bottom - area.Top);
    sbtn_Max->SetVisible(false);
    sbtn_restore->SetVisible(true);
  }
}

void Tfrm_CustomDlgNew::sbtn_CloseClick(vcl::TObject*) { Close(); }

}  // namespace dialogs
