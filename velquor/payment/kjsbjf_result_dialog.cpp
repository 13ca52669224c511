/*
 * Turns the JSON results of a quick declare-and-pay run into grid rows and lets the user choose
 * what to do next. ShowQuickDeclareResult creates the dialog, calls Fill and then runs it modally;
 * Fill writes into grid_, so FormCreate must already have built the grid by then. ResultRow makes
 * the cells of one row. The two buttons end the dialog with different modal results, which
 * ShowQuickDeclareResult hands back to its caller. Column widths are saved on destruction under
 * the layout name the titles were applied with.
 */
#include "velquor/payment/kjsbjf_result_dialog.h"

#include <array>

#include "common/amount_text.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmKjsbjfResult_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/dialog_grid.h"
#include "velquor/core/view_look.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"

namespace velquor {

namespace {

constexpr char kKjsbjfResultLayoutName[] = "view_kjsbjf_jg";
// Zero-based index of 应缴费额 in kResultTitles; it must move with that column, or another column gets
// the right alignment.
constexpr int kResultAmountColumn = 4;
// Each entry is a width and a caption. Its position is the grid column, so a new column also needs
// a cell at the same place in ResultRow.
const std::array<common::TGridTitle, 9> kResultTitles{{{50, "序号"},
                                                        {140, "费款所属期"},
                                                        {180, "主管税务机关"},
                                                        {140, "单位编号"},
                                                        {120, "应缴费额"},
                                                        {120, "缴费类型"},
                                                        {120, "申报状态"},
                                                        {120, "缴费状态"},
                                                        {200, "失败原因"}}};

bool PaidState(int jkzt) { return jkzt == 3 || jkzt == 5 || jkzt == 7; }

// Reports the earliest stage that failed: sending, then the declaration, then the payment. With
// sbzt 1 and jkzt 4 the result is the payment message jkjgxxxx; with sbzt 1 and jkzt 5 the payment
// counts as made and the cell stays empty.
std::string DeclarationFailureReason(const nlohmann::json& declaration) {
  if (!MemberFlag(declaration, "send_success")) return "申报发送失败";
  if (MemberInt(declaration, "sbzt", 0) != 1) return rtl::JsonMemberText(declaration, "sbjgxxxx");
  if (!PaidState(MemberInt(declaration, "jkzt", 0))) return rtl::JsonMemberText(declaration, "jkjgxxxx");
  return "";
}

std::vector<std::string> ResultRow(size_t n, const nlohmann::json& d) {
  const std::string ssqq = rtl::JsonMemberText(d, "ssqq"), ssqz = rtl::JsonMemberText(d, "ssqz");
  const std::string sjly = rtl::JsonMemberText(d, "sjly");
  const double zje = d.value("zje", nlohmann::json(0.0)).is_number() ? d["zje"].get<double>() : 0;
  // A period whose start and end are equal is shown once, otherwise both are joined by 至. An
  // unsent declaration shows 申报失败 whatever its sbzt says.
  return {std::to_string(n),
          ssqq == ssqz ? ssqq : ssqq + "至" + ssqz,
          TaxOfficeName(rtl::JsonMemberText(d, "swjgdm")),
          rtl::StringReplace(rtl::JsonMemberText(d, "dwbh"), ",", "，", rtl::ReplaceAll),
          common::GroupedAmountText(zje),
          sjly == "01" || sjly == "03" ? "日常缴费" : "特殊缴费",
          MemberFlag(d, "send_success") ? DeclStatusName(MemberInt(d, "sbzt", 0)) : "申报失败",
          PayStatusName(MemberInt(d, "jkzt", 0)),
          DeclarationFailureReason(d)};
}

}  // namespace

TFrmKjsbjfResult::TFrmKjsbjfResult(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmKjsbjfResult(*this);
}

const vcl::TComponentClass& TFrmKjsbjfResult::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmKjsbjfResult>("TFrmKjsbjfResult", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmKjsbjfResult::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmKjsbjfResult::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grid");
  common::InitGridStyle(*grid_, pnlGrid, 40, 10);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0) h = vcl::taCenter;
    else h = col == kResultAmountColumn ? vcl::taRightJustify : vcl::taLeftJustify;
  };
  SetUpDialogGrid(*grid_, static_cast<int>(kResultTitles.size()));
  common::ApplyGridTitles(*grid_, kKjsbjfResultLayoutName, kResultTitles);
}

void TFrmKjsbjfResult::FormDestroy(vcl::TObject* sender) {
  // Runs before the base handler, while the grid can still be read; grid_ is null if FormCreate
  // never got as far as creating it.
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kKjsbjfResultLayoutName, kResultTitles);
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

void TFrmKjsbjfResult::Fill(const nlohmann::json& declarations, bool showContinue) {
  // Anything but an array counts as no declarations.
  const size_t count = declarations.is_array() ? declarations.size() : 0;
  lblTotal->SetCaption("本次共申报 " + std::to_string(count) +
                       " 笔数据，缴费失败的请前往“缴费”菜单缴费，申报失败的可继续申报缴费，申报缴费结果如下：");
  // One row for the headings plus one per declaration, so 3 declarations take 4 rows; an empty run
  // keeps one blank row under the headings.
  grid_->SetRowCount(count == 0 ? 2 : static_cast<int>(count) + 1);
  for (size_t n = 0; n < count; ++n) {
    const auto cells = ResultRow(n + 1, declarations[n]);
    for (size_t col = 0; col < cells.size(); ++col) {
      grid_->SetCells(static_cast<int>(col), static_cast<int>(n) + 1, cells[col]);
    }
  }
  // Set before CentreButtons, which reads the visibility to place either one button or two.
  btnJxsbjf->SetVisible(showContinue);
  CentreButtons();
}

void TFrmKjsbjfResult::CentreButtons() {
  const int width = pnl_Bottom->Width();
  if (!btnJxsbjf->Visible()) {
    btnGotoSbjl->SetLeft((width - btnGotoSbjl->Width()) / 2);
    return;
  }
  // The pair is centred as one block: in a panel 600 wide, with two buttons of 120 and a gap of
  // 20, both is 260, so the buttons start at 170 and 310.
  const int both = btnGotoSbjl->Width() + kHouseButtonGap + btnJxsbjf->Width();
  btnGotoSbjl->SetLeft((width - both) / 2);
  btnJxsbjf->SetLeft(btnGotoSbjl->Left() + btnGotoSbjl->Width() + kHouseButtonGap);
}

void TFrmKjsbjfResult::btnGotoSbjlClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }
void TFrmKjsbjfResult::btnJxsbjfClick(vcl::TObject*) { SetModalResult(vcl::mrRetry); }

int ShowQuickDeclareResult(const nlohmann::json& declarations, bool showContinue) {
  // Created without an owner, so the Free below has to release it; the answer is copied out before
  // that.
  auto* dialog = vcl::Create<TFrmKjsbjfResult>(nullptr);
  dialog->Fill(declarations, showContinue);
  int answer = dialog->ShowModal();
  if (answer != vcl::mrOk && answer != vcl::mrRetry) answer = showContinue ? vcl::mrRetry : vcl::mrCancel;
  dialog->Free();
  return answer;
}

}  // namespace velquor
