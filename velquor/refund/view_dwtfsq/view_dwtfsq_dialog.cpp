/*
 * Loads an application's detail lines when the dialog is shown, fills the header from the
 * application row and builds the grid that fits its kind. SetApplication must come before
 * ShowModal, because FormShow derives everything from row_. The kind_ worked out there picks the
 * page, the panel, the visible header labels and the grid columns; details_ feeds the refunded
 * total and the grid rows.
 */
#include "velquor/refund/view_dwtfsq/view_dwtfsq_dialog.h"

#include "common/dictionary_tables.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmViewDwtfsq_bind.h"
#include "vcl/controls/label.h"
#include "vcl/controls/memo.h"
#include "vcl/controls/page_control.h"
#include "vcl/controls/panel.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/read_only_caret.h"
#include "velquor/refund/refund_accessors.h"
#include "velquor/refund/refund_amount.h"
#include "velquor/core/refund_detail_row.h"
#include "velquor/refund/refund_row_operations.h"
#include "velquor/refund/refund_viewer_rules.h"

namespace velquor {

namespace {

constexpr int kOffsetPanelShrink = 50;

}  // namespace

TfrmViewDwtfsq::TfrmViewDwtfsq(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmViewDwtfsq(*this);
}

const vcl::TComponentClass& TfrmViewDwtfsq::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmViewDwtfsq>("TfrmViewDwtfsq", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmViewDwtfsq::LoadLayout() { LoadVelquorLayout(*this); }

// The order matters: FillHeader reads kind_ and details_, CreateGrid reads kind_, and FillGrid
// does nothing until grid_ exists.
void TfrmViewDwtfsq::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  common::TWaitHint hint("正在加载，请稍候");
  kind_ = RefundRowKind(row_);
  // The is_object test comes first because value() throws on other JSON types. A missing id, or
  // one stored as text, gives 0.
  const int32_t id = row_.is_object() && row_.value("id", nlohmann::json()).is_number_integer() ? row_["id"].get<int32_t>() : 0;
  nlohmann::json details;
  // A failed fetch or a result that isn't an array becomes an empty list, so the later steps can
  // rely on an array.
  if (!GetIDwtfglDAOIntf()->GetApplicationDetails(id, details) || !details.is_array()) details = nlohmann::json::array();
  details_ = std::move(details);
  FillHeader();
  // Kinds 3 and 4 share the employee panel and page. A kind not listed here gets no panel and page
  // -1, and the dialog then shows its header without a grid.
  vcl::TPanel* panel = kind_ == 1 ? pnlSptfGrid : kind_ == 3 || kind_ == 4 ? pnlZgmxtfGrid : kind_ == 5 ? pnl_Dzt : nullptr;
  pgcTfsp->SetActivePageIndex(kind_ == 1 ? 0 : kind_ == 3 || kind_ == 4 ? 2 : kind_ == 5 ? 3 : -1);
  if (kind_ == 4) lbl26->SetCaption("退（抵）费信息");
  CreateGrid(panel);
  FillGrid();
}

void TfrmViewDwtfsq::FillHeader() {
  auto text = [this](const char* key) { return RefundPathText(row_, key); };
  lblTfjehj->SetCaption(RefundAmountShown(RefundAmountMember(row_, "bcsqtfeHj")));
  const std::string refunded = RefundedTotal(row_, details_);
  // An empty total leaves the label blank instead of being formatted as an amount.
  lblSjtfjeHj->SetCaption(refunded.empty() ? "" : RefundAmountShown(refunded));
  lblZhmc->SetCaption(text("zhmc"));
  lblYhzh->SetCaption(MaskRefundAccount(text("yhzh")));
  lblTfyh->SetCaption(text("tfyhmc"));
  lblTfyy->SetCaption(text("tfyymc"));
  lblTfsqly->SetCaption(text("sqly"));
  mmoSqxxly->Lines().SetText(text("tfsqxxly"));
  mmoSqxxly->SetReadOnly(true);
  HideCaretOnFocus(*mmoSqxxly);
  lblBlrxm->SetCaption(text("blryxm"));
  common::DictTable documents;
  common::GetDictZjlx(documents);
  std::string documentName;
  // The name is looked up only with both a table and a code; otherwise the label is blank.
  if (documents != nullptr && !text("jbrsfzjlxDm").empty()) documents->GetName(text("jbrsfzjlxDm"), documentName);
  lblSfzjlx->SetCaption(documentName);
  lblZjhm->SetCaption(text("jbrsfzjhm"));
  lblLxdh->SetCaption(text("jbrlxdh"));
  if (kind_ != 4) return;
  // An offset has no refund: its totals and account lines give their places to the reasons.
  for (vcl::TLabel* label : {lblTfjehjTitle, lblTfjehj, lblSjtfjeHjTitle, lblSjtfjeHj, lblZhmcTitle, lblZhmc,
                             lblYhzhTitle, lblYhzh, lblTfyhTitle, lblTfyh}) {
    label->SetVisible(false);
  }
  // Relative to the current height, so this must run once per dialog: a second run would take off
  // another 50.
  pnl6->SetHeight(pnl6->Height() - kOffsetPanelShrink);
}

void TfrmViewDwtfsq::btnOKClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

void ShowViewDwtfsq(const nlohmann::json& row) {
  auto* dialog = vcl::Create<TfrmViewDwtfsq>(nullptr);
  dialog->SetApplication(row);
  dialog->ShowModal();
  dialog->Free();
}

}  // namespace velquor
