/*
 * Asks for a last confirmation before declarations are submitted. The groups fill the base
 * dialog's list and supply the number of declarations, the caller supplies the number of ticked
 * items, and the modal result comes back as a bool.
 */
#include "velquor/occupational_injury/zyshx_sbqr_dialog.h"

#include "controls/nuv_speed_button.h"
#include "forms/frmZyshxSbqr_bind.h"
#include "vcl/controls/label.h"

namespace velquor {

TfrmZyshxSbqr::TfrmZyshxSbqr(vcl::TComponent* owner) : TZyshxGroupDlg(owner, false, "TfrmZyshxSbqr") {
  forms::BindfrmZyshxSbqr(*this);
}

const vcl::TComponentClass& TfrmZyshxSbqr::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmZyshxSbqr>("TfrmZyshxSbqr", &TZyshxGroupDlg::StaticClass());
  return cls;
}

void TfrmZyshxSbqr::FillCounts(host::IPtqySbbcItemList& groups, int32_t itemCount) {
  Fill(groups);
  // Five ticked items that fall into two groups read as 5 and 2 here; the hint counts groups, not
  // items, as declarations.
  lblHint->SetCaption("温馨提示：您本次共勾选 " + std::to_string(itemCount) + " 条待申报信息，一共将产生 " +
                      std::to_string(groups.GetCount()) + " 笔申报，请核对单位编号及社保经办机构。");
}

void TfrmZyshxSbqr::btnLjtjClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }
void TfrmZyshxSbqr::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ShowZyshxSbqr(host::IPtqySbbcItemList* groups, int32_t itemCount) {
  if (groups == nullptr) return false;
  auto* dialog = vcl::Create<TfrmZyshxSbqr>(nullptr);
  dialog->FillCounts(*groups, itemCount);
  // The answer is kept in a local because the form is freed before the function returns.
  const bool confirmed = dialog->ShowModal() == vcl::mrOk;
  dialog->Free();
  return confirmed;
}

}  // namespace velquor
