/*
 * Makes a borderless dialog movable and resizable through its own title bar. A press on the bar
 * hands the drag to Windows, and a double click goes to ToggleMaximised, which changes the window
 * state and the two buttons together. FormCreate can put a picture on the bar, its path supplied
 * by a descendant through GetTitleImageFile.
 */
#include "dialogs/dlg_base.h"

#include <exception>

#include "controls/brel_panel.h"
#include "controls/png_image_button.h"
#include "forms/frm_DlgBase_bind.h"
#include "win/path.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/kernel/screen.h"
#include "win/messages.h"
#include "win/window.h"

namespace dialogs {

namespace {
constexpr win::WPARAM kMoveByTitle = 61458;  // SC_MOVE | 2: moves with the pointer
}

Tfrm_DlgBase::Tfrm_DlgBase(vcl::TComponent* owner) : vcl::TForm(owner) {
  forms::Bindfrm_DlgBase(*this);
}

const vcl::TComponentClass& Tfrm_DlgBase::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<Tfrm_DlgBase>("Tfrm_DlgBase", &vcl::TForm::StaticClass());
  return cls;
}

void Tfrm_DlgBase::GetTitleImageFile(std::string&) {}

void Tfrm_DlgBase::FillWorkArea() {
  int taskBarHeight = 0;
  if (win::HWND taskBar = win::FindWindow("Shell_TrayWnd", ""); taskBar != 0) {
    win::RECT rect{};
    if (win::GetWindowRect(taskBar, &rect)) taskBarHeight = rect.bottom - rect.top;
  }
  // A screen of 1920 by 1080 with a task bar 40 high gives 1920 by 1040.
  SetBounds(0, 0, vcl::Screen->Width(), vcl::Screen->Height() - taskBarHeight);
}

void Tfrm_DlgBase::FormCreate(vcl::TObject*) {
  std::string fileName;
  GetTitleImageFile(fileName);
  if (fileName.empty() || !win::FileExists(fileName)) return;
  try {
    pnl_Titile->BackgroundPicture().LoadFromFile(fileName);
  } catch (const std::exception&) {
    // The title bar stays as designed.
  }
}

void Tfrm_DlgBase::pnl_TitileMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
  if (WindowState() != vcl::wsNormal) return;
  // The press gave the mouse capture to the panel; unless it is released, the move loop that
  // WM_SYSCOMMAND starts does not get the pointer.
  vcl::InputDispatcher().ReleaseCapture();
  Perform(win::WM_SYSCOMMAND, kMoveByTitle, 0);
}

void Tfrm_DlgBase::pnl_TitileDblClick(vcl::TObject*) {
  // With both buttons hidden the dialog offers no maximising, so the double click is ignored too.
  if (!btn_Max->Visible() && !btn_Restore->Visible()) return;
  ToggleMaximised();
}

void Tfrm_DlgBase::ToggleMaximised() {
  if (WindowState() == vcl::wsMaximized) {
    SetWindowState(vcl::wsNormal);
    btn_Max->SetVisible(true);
    btn_Restore->SetVisible(false);
  } else {
    SetWindowState(vcl::wsMaximized);
    // Has to follow the state change, so that these bounds replace the ones that maximising set.
    FillWorkArea();
    btn_Max->SetVisible(false);
    btn_Restore->SetVisible(true);
  }
}

void Tfrm_DlgBase::btn_CloseClick(vcl::TObject*) { Close(); }

}  // namespace dialogs
