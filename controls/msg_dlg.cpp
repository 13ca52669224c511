/*
 * Builds and drives a modal message box. FormCreate starts with the icons and buttons hidden,
 * ApplyKind shows those of the chosen kind, and a click on an answer button stores its number
 * before ending the modal loop. Message, kind, detail flag and tick-box caption have to be set
 * before ApplyKind, because the layout measures and reads them. Layout runs from width to height:
 * LayoutMessage settles the form's width, the buttons are centred in it, and AdjustHeight then
 * adds up the panels.
 */
#include "controls/msg_dlg.h"

#include <algorithm>

#include "controls/msg_dlg_icons.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/skin_frame_color.h"
#include "forms/frm_MsgDlg_bind.h"
#include "rtl/strings.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "win/messages.h"
#include "win/window.h"

namespace controls {

namespace {

struct KindLook {
  const char* title;
  MsgDlgIcon icon;
  int buttons;  // 1: left only; 2: left and right; 3: all three
  const char* left;
  const char* center;
  const char* right;
};

// Kinds 0-9; anything above keeps the design title and shows no icon and no button.
constexpr KindLook kKinds[] = {
    {"提示信息", MsgDlgIcon::Info, 1, "确定", "", ""},
    {"错误信息", MsgDlgIcon::Error, 1, "确定", "", ""},
    {"警告信息", MsgDlgIcon::Warn, 1, "确定", "", ""},
    {"确认信息", MsgDlgIcon::Confirm, 2, "确定", "", "取消"},
    {"确认信息", MsgDlgIcon::Confirm, 3, "是", "否", "取消"},
    {"确认信息", MsgDlgIcon::Confirm, 2, "是", "", "否"},
    {"确认信息", MsgDlgIcon::Confirm, 3, "是", "否", "取消"},
    {"确认信息", MsgDlgIcon::Confirm, 2, "是", "", "否"},
    {"确认信息", MsgDlgIcon::Confirm, 1, "确定", "", ""},
    {"提示信息", MsgDlgIcon::Confirm, 3, "打开", "打开文件夹", "关闭"},
};
// Must stay the index of the last row of kKinds, as ApplyKind checks it before the lookup.
constexpr uint8_t kLastKind = 9;
constexpr uint8_t kOpenKind = 9;

int RightEdge(const vcl::TControl& control) { return control.Left() + control.Width(); }

}  // namespace

Tfrm_MsgDlg::Tfrm_MsgDlg(vcl::TComponent* owner) : TfrmBaseEx(owner) { forms::Bindfrm_MsgDlg(*this); }

const vcl::TComponentClass& Tfrm_MsgDlg::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<Tfrm_MsgDlg>("Tfrm_MsgDlg", &TfrmBaseEx::StaticClass());
  return cls;
}

Tfrm_MsgDlg* Tfrm_MsgDlg::CreateMsgDlg(vcl::TComponent* owner) {
  auto* dialog = vcl::Create<Tfrm_MsgDlg>(owner);
  dialog->PlaceTitle();
  return dialog;
}

void Tfrm_MsgDlg::PlaceTitle() {
  pnlTitle->SetAlign(vcl::alTop);
  pnlTitle->SetHeight(44);
}

// A tool window with no owner: no taskbar button.
void Tfrm_MsgDlg::CreateParams(vcl::TCreateParams& params) {
  TfrmBaseEx::CreateParams(params);
  params.ExStyle |= win::WS_EX_TOOLWINDOW;
  params.WndParent = 0;
}

void Tfrm_MsgDlg::FormCreate(vcl::TObject* sender) {
  TfrmBaseEx::FormCreate(sender);
  SetWidth(GetMinWidth());
  pnl_body->SetBounds(1, 1, Width() - 2, Height() - 2);
  // The title stands inside the body, so that the frame colour edges the whole box.
  pnlTitle->SetParent(pnl_body);
  pnlTitle->SetTop(0);
  // Zero leaves the form's colour as it is.
  if (SkinFrameColor != 0) SetColor(SkinFrameColor);
  lblMsg->SetWordWrap(false);
  lblMsg->SetAutoSize(true);
  // ApplyKind and ShowButtons only switch icons and answer buttons on, so all must start hidden.
  for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{imgInfo, imgError, imgWarn, imgConfirm, btnLeft,
                                                                 btnCenter, btnRight, btnDetail, pnlDetail}) {
    c->SetVisible(false);
  }
  DrawMsgDlgIcon(imgInfo->Picture(), MsgDlgIcon::Info);
  DrawMsgDlgIcon(imgError->Picture(), MsgDlgIcon::Error);
  DrawMsgDlgIcon(imgWarn->Picture(), MsgDlgIcon::Warn);
  DrawMsgDlgIcon(imgConfirm->Picture(), MsgDlgIcon::Confirm);
}

// The label gets its widest width first, so that wrapping has a limit: with a maximum of 500 and
// the label at 60 it is 420. Call this once per box, as the message panel grows from its current
// height.
void Tfrm_MsgDlg::LayoutMessage() {
  lblMsg->SetWidth(GetMaxWidth() - lblMsg->Left() - 20);
  lblMsg->SetWordWrap(true);
  lblMsg->SetAutoSize(true);
  // A label this low is centred on imgInfo, whichever icon is shown.
  if (lblMsg->Height() <= 20) {
    lblMsg->SetTop(imgInfo->Top() + (imgInfo->Height() - lblMsg->Height()) / 2);
  }
  SetWidth(std::max(RightEdge(*lblMsg) + 20, GetMinWidth()));
  const int bottom = lblMsg->Top() + lblMsg->Height() + 10;
  // Only the overshoot is added: with a minimum of 80, a bottom of 130 makes the panel 50 higher.
  if (bottom > GetMinMsgHeight()) pnlMsg->SetHeight(pnlMsg->Height() + bottom - GetMinMsgHeight());
  AdjustHeight();
}

void Tfrm_MsgDlg::AdjustHeight() {
  int extra = 0;
  if (pnlCheck->Visible()) {
    extra = pnlCheck->Height();
    chk->SetLeft(Width() - chk->Width() - 10);
  }
  // The detail pane counts with the virtual GetDetailHeight, not with its own height.
  if (pnlDetail->Visible()) extra += GetDetailHeight();
  SetHeight(pnlTitle->Height() + pnlMsg->Height() + pnlButton->Height() + extra);
}

// In a form 300 wide with buttons of 80, one button stands at 110, two at 65 and 160, three at 20,
// 110 and 200.
void Tfrm_MsgDlg::ShowButtons(int count) {
  const int formWidth = Width();
  const int w = btnLeft->Width();
  btnLeft->SetVisible(true);
  if (count == 1) {
    btnLeft->SetLeft((formWidth - w) / 2);
  } else if (count == 2) {
    btnLeft->SetLeft(formWidth / 2 - w - 5);
    btnRight->SetLeft(RightEdge(*btnLeft) + 15);
    btnRight->SetVisible(true);
  } else {
    // The centre button goes first because the other two are placed from its edges.
    btnCenter->SetLeft((formWidth - w) / 2);
    btnLeft->SetLeft(btnCenter->Left() - 10 - w);
    btnRight->SetLeft(RightEdge(*btnCenter) + 10);
    btnCenter->SetVisible(true);
    btnRight->SetVisible(true);
  }
}

void Tfrm_MsgDlg::ApplyKind() {
  LayoutMessage();
  if (FKind <= kLastKind) {
    const KindLook& look = kKinds[FKind];
    lblSysTitle->SetCaption(look.title);
    // Indexed by MsgDlgIcon, so this order must match the enum's: Info, Error, Warn, Confirm.
    vcl::TImage* icons[] = {imgInfo, imgError, imgWarn, imgConfirm};
    icons[static_cast<int>(look.icon)]->SetVisible(true);
    btnLeft->SetCaption(look.left);
    btnCenter->SetCaption(look.center);
    btnRight->SetCaption(look.right);
    btnRight->SetButtonKind(mbkClose);
    if (FKind == kOpenKind) {
      btnLeft->SetButtonKind(mbkNormal);
      btnCenter->SetButtonKind(mbkNormal);
      // The width must change before ShowButtons, which sets the right button 10 past the centre
      // one's edge.
      btnCenter->SetWidth(88);
    }
    ShowButtons(look.buttons);
  }
  SetCaption(lblSysTitle->Caption());
  btnDetail->SetVisible(FShowDetail);
  if (FShowDetail) PlaceDetailButton();
  AdjustHeight();
}

void Tfrm_MsgDlg::PlaceDetailButton() {
  btnDetail->SetCaption(GetShowDetailCaption());
  // Searched from right to left, so the detail button lands 15 past the last button shown; with
  // none shown it is centred.
  for (TNuvSpeedButton* b : {btnRight, btnCenter, btnLeft}) {
    if (b->Visible()) {
      btnDetail->SetLeft(RightEdge(*b) + 15);
      return;
    }
  }
  btnDetail->SetLeft((Width() - btnLeft->Width()) / 2);
}

// This leaves the form's height alone; AdjustHeight has to run afterwards, as it does in
// ApplyKind.
void Tfrm_MsgDlg::SetCheckCaption(const std::string& caption) {
  if (rtl::Trim(caption).empty()) {
    pnlCheck->SetVisible(false);
    return;
  }
  pnlCheck->SetVisible(true);
  chk->SetCaption(caption);
  pnlCheck->SetTop(pnlButton->Top() + pnlButton->Height());
}

bool Tfrm_MsgDlg::GetChecked() const { return chk->Checked(); }
void Tfrm_MsgDlg::SetChecked(bool value) { chk->SetChecked(value); }

// The answer buttons all end with mrOk, so the modal result only tells an answer from a cancel;
// FResult tells which button it was.
void Tfrm_MsgDlg::CloseWith(int result) {
  FResult = result;
  SetModalResult(vcl::mrOk);
}

void Tfrm_MsgDlg::btnLeftClick(vcl::TObject*) { CloseWith(1); }
void Tfrm_MsgDlg::btnCenterClick(vcl::TObject*) { CloseWith(2); }
// Answers are numbered without a gap: kind 3 shows the centre button and gives 3 here, kind 5 does
// not and gives 2.
void Tfrm_MsgDlg::btnRightClick(vcl::TObject*) { CloseWith(btnCenter->Visible() ? 3 : 2); }

void Tfrm_MsgDlg::btnDetailClick(vcl::TObject*) {
  pnlDetail->SetVisible(!pnlDetail->Visible());
  btnDetail->SetCaption(pnlDetail->Visible() ? GetHideDetailCaption() : GetShowDetailCaption());
  // Has to follow the toggle, since it reads the pane's visibility.
  AdjustHeight();
}

void Tfrm_MsgDlg::FormKeyDown(vcl::TObject*, uint16_t& key, vcl::TShiftState) {
  if (key == win::VK_ESCAPE) SetModalResult(vcl::mrCancel);
}

}  // namespace controls
