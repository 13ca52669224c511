/*
 * Asks the user to confirm a payment: ShowJkqr creates the modal form, fills it, waits for the
 * answer and frees it. Fill sets the amounts and the channel texts and fixes where the bank label
 * stands; the paint handler then derives the outline from those same controls through
 * ChannelOutline. The outline therefore depends on the current label widths and visibility, not on
 * a stored rectangle.
 */
#include "velquor/payment/jkqr_dialog.h"

#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmJkqr_bind.h"
#include "rtl/json_member_text.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/smooth_painter.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/form_classes.h"
#include "velquor/payment/account_mask.h"
#include "velquor/payment/jkfs_xz_dialog.h"
#include "velquor/payment/label_row.h"
#include "velquor/core/payment_json.h"
#include "velquor/widgets/round_rect_drawing.h"

namespace velquor {

namespace {

constexpr vcl::TColor kChannelOutlineColor = 15262947;
constexpr int kChannelOutlineCorner = 3;
constexpr int kOutlineBankGap = 16;

}  // namespace

TFrmJkqr::TFrmJkqr(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmJkqr(*this);
}

const vcl::TComponentClass& TFrmJkqr::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmJkqr>("TFrmJkqr", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmJkqr::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmJkqr::Fill(int kind, const std::string& zje, const std::string& znj, const nlohmann::json& sfxy,
                    const vcl::TPicture& picture) {
  lblZje->SetCaption(zje);
  lblZnj->SetCaption(znj);
  // The sum is taken from the two shown texts, so it agrees with what stands beside it even when
  // they contain thousands separators.
  lblHj->SetCaption(TotalOfShownAmounts(zje, znj));
  LayOutLabelRow(*lblZje->Parent());
  imgIcon->SetPicture(picture);
  lblJkfs->SetCaption(PayChannelName(kind));
  const bool agreement = kind == kChannelAgreement;
  lblSfxyyhxx->SetVisible(agreement);
  // Other channels leave the label's old caption in place; it is hidden, and ChannelOutline skips
  // hidden text.
  if (agreement) {
    lblSfxyyhxx->SetCaption(rtl::JsonMemberText(sfxy, "yhyywdMc") + "\r\n" + MaskAccount(rtl::JsonMemberText(sfxy, "jkzh")));
  }
  // The bank follows the channel's name inside the outline.
  lblSfxyyhxx->SetLeft(lblJkfs->Left() + lblJkfs->Width() + kOutlineBankGap);
  lblJkpzHint->SetVisible(kind == kChannelVoucher);
  // New captions change the outline's size, so the panel has to be painted again.
  pnlBackground->Invalidate();
}

vcl::TRect TFrmJkqr::ChannelOutline() const {
  // The 30 covers the margins and the space between icon and name. With an icon 32 wide at left 40
  // and a name 80 wide, the width is 142 and the outline runs from 30 to 171, both ends included,
  // hence the -1 below.
  int width = imgIcon->Width() + lblJkfs->Width() + 30;
  if (lblSfxyyhxx->Visible()) width += lblSfxyyhxx->Width() + kOutlineBankGap;
  const int left = imgIcon->Left() - 10;
  const int top = imgIcon->Top() - 6;
  return {left, top, left + width - 1, top + imgIcon->Height() + 12 - 1};
}

void TFrmJkqr::pnlBackgroundPaint(vcl::TObject*) {
  vcl::TCanvas* canvas = pnlBackground->Canvas();
  if (canvas == nullptr) return;
  vcl::SmoothPainter painter(*canvas);
  DrawRoundRectOutline(painter, kChannelOutlineColor, ChannelOutline(), kChannelOutlineCorner, kChannelOutlineCorner);
}

void TFrmJkqr::btnOkClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }
void TFrmJkqr::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ShowJkqr(int kind, const std::string& zje, const std::string& znj, const nlohmann::json& sfxy,
              const vcl::TPicture& picture) {
  auto* dialog = vcl::Create<TFrmJkqr>(nullptr);
  dialog->Fill(kind, zje, znj, sfxy, picture);
  // Closing the form in a way that does not yield mrOk counts as a refusal.
  const bool ok = dialog->ShowModal() == vcl::mrOk;
  dialog->Free();
  return ok;
}

}  // namespace velquor
