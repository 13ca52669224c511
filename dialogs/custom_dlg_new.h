#pragma once
// Tfrm_CustomDlgNew: the dialog frame skinned by the host, with F1 help (message 1296 to the main frame)
// and a reskin on message 1303. Its windows live on the main thread: created, destroyed or shown modally
// from another thread, the work runs on the main thread through message 1366 to the main frame while
// the calling thread waits. Off the main thread with no main frame, creation raises
// ECustomDlgThreadError and ShowModal answers -1.

#include <cstdint>
#include <string>

#include "forms/frm_CustomDlgNew_members.h"
#include "rtl/exception.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/image_list.h"
#include "vcl/controls/label.h"
#include "vcl/layout/layout_bindings.h"
#include "win/types.h"

namespace controls {
class TFormShadow;
}  // namespace controls

namespace host {
struct SubAppRecord;
}

namespace dialogs {

class ECustomDlgThreadError : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

class Tfrm_CustomDlgNew : public vcl::TForm, public vcl::TLayoutBindings, public forms::frm_CustomDlgNewMembers {
public:
  explicit Tfrm_CustomDlgNew(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void AfterConstruction() override;
  void BeforeDestruction() override;
  vcl::TModalResult ShowModal() override;
  void WndProc(vcl::TMessage& message) override;

  // The form's own creation (layout, OnCreate, window) and destruction; always on the main thread.
  virtual void CreateStep();
  virtual void DestroyStep();
  // Tarvex's SetSkinSchemeCtrls on this form.
  virtual void ApplyHostSkin();
  // Brings any window (restored when minimised) to the front and answers whether it is the foreground
  // window then; as the kit's ForceForegroundWindow, no system-wide setting changes.
  static bool ForceForeground(win::HWND window);

  virtual void FormCreate(vcl::TObject* sender);
  virtual void FormShow(vcl::TObject* sender);
  virtual void FormDestroy(vcl::TObject* sender);
  void FormKeyDown(vcl::TObject* sender, uint16_t& key, vcl::TShiftState shift);
  void pnl_TitileMouseDown(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
  void sbtn_MaxClick(vcl::TObject* sender);
  void sbtn_CloseClick(vcl::TObject* sender);

  controls::TFormShadow* Shadow() const { return FShadow; }

protected:
  controls::TFormShadow* FShadow = nullptr;
  bool FMaxVisible = false;
  std::string FFuncCode;
  win::HWND FAppHandle = 0;
  win::HWND FMainFrameHandle = 0;
  std::string FAppPath;
  std::string FSubAppFolder;
  std::string FSubAppCode;
  const host::SubAppRecord* FSubAppRecord = nullptr;
  int32_t FSubAppRecordValue = 0;
  void* FUserInfoVO = nullptr;
  void* FCompanyInfoVO = nullptr;
  std::string FSysSkinScheme;

private:
  void ReadHostEnvironment();
};

}  // namespace dialogs
