/*
 * Asks the user to confirm the declarations before anything is sent. The shared dialog lists them,
 * the class here adds the two counts, and the modal result carries the answer back to the caller.
 */
#include "velquor/construction/cjdw_sbf_sb/cjdw_sbf_sb_qr_dialog.h"

#include "controls/nuv_speed_button.h"
#include "forms/FrmCjdwSbfSbQr_bind.h"
#include "vcl/controls/label.h"
#include "velquor/core/view_layout.h"

namespace velquor {

namespace {

constexpr int kHintLeft = 20;

// Sums the items over all declarations; one without an "hdxxList" array adds 0.
size_t ItemCount(const nlohmann::json& declarations) {
  size_t count = 0;
  for (const auto& declaration : declarations) {
    auto items = declaration.find("hdxxList");
    if (items != declaration.end() && items->is_array()) count += items->size();
  }
  return count;
}

}  // namespace

TFrmCjdwSbfSbQr::TFrmCjdwSbfSbQr(vcl::TComponent* owner) : TCjdwDeclarationDlg(owner, false, "FrmCjdwSbfSbQr_102") {
  forms::BindFrmCjdwSbfSbQr(*this);
}

const vcl::TComponentClass& TFrmCjdwSbfSbQr::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmCjdwSbfSbQr>("TFrmCjdwSbfSbQr", &TCjdwDeclarationDlg::StaticClass());
  return cls;
}

void TFrmCjdwSbfSbQr::Fill(const nlohmann::json& declarations) {
  TCjdwDeclarationDlg::Fill(declarations);
  // The captions are set before the labels are placed in a row, since a number with more digits
  // can need a wider label.
  lblMxCount->SetCaption(std::to_string(ItemCount(declarations)));
  lblSbjlCount->SetCaption(std::to_string(declarations.size()));
  LayoutControlsInRow({lblHint1, lblMxCount, lblHint2, lblSbjlCount, lblHint3}, kHintLeft, 0);
}

void TFrmCjdwSbfSbQr::btnLjtjClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }
void TFrmCjdwSbfSbQr::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ShowCjdwSbfSbConfirm(const nlohmann::json& declarations) {
  auto* dialog = vcl::Create<TFrmCjdwSbfSbQr>(nullptr);
  dialog->Fill(declarations);
  // Any result other than mrOk counts as a refusal. It is read before Free, as the dialog is gone
  // afterwards.
  const bool confirmed = dialog->ShowModal() == vcl::mrOk;
  dialog->Free();
  return confirmed;
}

}  // namespace velquor
