/*
 * Looks up one person's insurance registrations by name, document type and number and lists the
 * result. A click on search runs CheckFields, then Search, which asks the employee service, checks
 * the result, keeps what belongs to the company's own accounts and hands over to ShowPersons. The
 * grid and persons_ go together: data row n shows persons_[n - 1], and OpenDetail relies on that
 * to find the person for the detail dialog. Each search therefore begins by resetting both.
 */
#include "velquor/employee/zgcbdjxxcx_view.h"

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmZgcbdjxxcx_bind.h"
#include "grid/adv_string_grid.h"
#include "host/company_service_intf.h"
#include "host/employee_service_intf.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/controls/panel.h"
#include "vcl/kernel/application.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/view_look.h"
#include "velquor/core/choice_combo.h"
#include "velquor/employee/ygcbxx_mx_dialog.h"
#include "velquor/employee/fuzzy_number_hint.h"
#include "velquor/core/hidden_data_row.h"
#include "velquor/employee/insured_registrations.h"
#include "velquor/core/record_text.h"
#include "common/wait_hint.h"

namespace velquor {

namespace {

// Runs during static initialisation, so the page is registered under its menu code without an
// explicit call.
[[maybe_unused]] const bool zgcbdjxxcxViewRegistered = [] {
  RegisterViewClass(&TfrmZgcbdjxxcx::StaticClass(), ViewId(kZgcbdjxxcxMenuCode));
  return true;
}();

constexpr char kRegistrationQueryGridSection[] = "view_zgcbdjxxcx";
constexpr int kRegistrationQueryViewColumn = 6;

const common::TGridTitle kQueryTitles[] = {
    {130, "姓名"}, {90, "性别"}, {150, "证件类型"}, {270, "证件号码"}, {150, "出生日期"}, {190, "缴费状态"}, {55, "操作"},
};

// The edit may hold the hint text in place of a number; that counts as no input, so it neither
// enables the search nor reaches the query.
std::string NumberText(const controls::TNuvEdit& edit) {
  const std::string number = rtl::Trim(edit.Text());
  return number == kFuzzyNumberHint ? std::string() : number;
}

// Only the two genders have a text here.
std::string TwoGenders(const std::string& code) { return code == "1" ? "男" : code == "2" ? "女" : ""; }

}  // namespace

TfrmZgcbdjxxcx::TfrmZgcbdjxxcx(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindfrmZgcbdjxxcx(*this);
}

const TViewClass& TfrmZgcbdjxxcx::StaticClass() {
  static const auto cls = MakeViewClass<TfrmZgcbdjxxcx>("TfrmZgcbdjxxcx", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TfrmZgcbdjxxcx::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  CreateGrid();
  FillChoiceCombo(*cbbZjlx, TableCodeNames(common::GetDictZjlx));
  // Must follow the filling of the combo, because the reset selects its item 0.
  btnResetClick(nullptr);
}

void TfrmZgcbdjxxcx::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("gridPersons");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  grid_->SetColCount(static_cast<int>(std::size(kQueryTitles)));
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, kRegistrationQueryGridSection, kQueryTitles);
  grid_->OnGetAlignment = [](vcl::TObject*, int, int, grid::TAlignment& h, grid::TVAlignment& v) {
    h = vcl::taCenter;
    v = grid::vtaCenter;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                             vcl::TFont& font) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
    if (row > 0 && col == kRegistrationQueryViewColumn) font.SetColor(common::kGridLinkColor);
  };
  common::ApplyLinkColumnsLook(*grid_, [](int col) { return col == kRegistrationQueryViewColumn; });
  // The detail opens from a click on the last column or a double click anywhere in a data row; row
  // 0 is the header and does nothing.
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) {
    if (row > 0 && col == kRegistrationQueryViewColumn) OpenDetail(row);
  };
  grid_->OnDblClickCell = [this](vcl::TObject*, int row, int) {
    if (row > 0) OpenDetail(row);
  };
  ResetGrid();
}

void TfrmZgcbdjxxcx::ResetGrid() {
  // Emptied along with the grid, so that OpenDetail finds no person behind the hidden data row.
  persons_ = nlohmann::json::array();
  ResetToHiddenDataRow(*grid_);
}

void TfrmZgcbdjxxcx::FormDestroy(vcl::TObject*) {
  if (grid_) common::SaveGridColumnWidths(*grid_, kRegistrationQueryGridSection, kQueryTitles);
}

void TfrmZgcbdjxxcx::QueryFieldChange(vcl::TObject*) {
  // The same three conditions as in CheckFields, applied while the user types; keep the two in
  // step.
  btnSearch->SetEnabled(!rtl::Trim(edtXm->Text()).empty() && !ChoiceCode(*cbbZjlx).empty() &&
                        !NumberText(*edtZjhm).empty());
}

void TfrmZgcbdjxxcx::btnResetClick(vcl::TObject*) {
  edtXm->SetText("");
  edtZjhm->SetText("");
  cbbZjlx->SetItemIndex(0);
  // Comes last, so the button ends up disabled whatever a change handler set while the fields were
  // being cleared.
  btnSearch->SetEnabled(false);
}

bool TfrmZgcbdjxxcx::CheckFields() {
  auto ui = common::GetIUIService();
  // Shows the reason, moves the focus to the field at fault and returns false, so the checks below
  // stop at the first failure. CanFocus is asked first because SetFocus raises an error on a
  // control that cannot take the focus.
  const auto refuse = [&](const char* text, vcl::TWinControl& control) {
    ui->ShowInfo(text, 0);
    if (control.CanFocus()) control.SetFocus();
    return false;
  };
  if (rtl::Trim(edtXm->Text()).empty()) return refuse("请输入查询条件[姓名]", *edtXm);
  if (ChoiceCode(*cbbZjlx).empty()) return refuse("请选择证件类型。", *cbbZjlx);
  if (NumberText(*edtZjhm).empty()) return refuse("请输入查询条件[证件号码]", *edtZjhm);
  return true;
}

void TfrmZgcbdjxxcx::btnSearchClick(vcl::TObject*) {
  if (!CheckFields()) return;
  // Disabled for the length of the search, so that it cannot be started a second time from the
  // button. Both ways out enable it again; the exception is passed on after that.
  btnSearch->SetEnabled(false);
  try {
    Search();
  } catch (...) {
    btnSearch->SetEnabled(true);
    throw;
  }
  btnSearch->SetEnabled(true);
}

void TfrmZgcbdjxxcx::Search() {
  ResetGrid();
  const std::string xm = rtl::Trim(edtXm->Text());
  const std::string zjlx = ChoiceCode(*cbbZjlx);
  const std::string zjhm = NumberText(*edtZjhm);
  query_ = std::make_unique<TDxqy_YgDjxx>();
  const std::string key = common::TCommonUtils::JoinedMD5({xm, zjlx, zjhm});
  // The object carries the question in and the answer out under the same key. The result code
  // starts as "-1", so an entry the service leaves untouched reads as a failure and not as "0",
  // the success value tested below.
  nlohmann::json queries{{key, {{"xm", xm}, {"zjlx", zjlx}, {"zjhm", zjhm}, {"resultCode", "-1"}}}};
  bool ok = false;
  int32_t count = 0;
  std::string error;
  {
    common::TWaitHint hint("正在查询");
    rtl::ComPtr<host::IProgressView> progress;
    common::GetIUIService()->GetProgress(progress);
    ok = common::GetIEmployeeService()->QueryInsuredRegistrations(common::GetIKjywrInfo()->GetDjxh(), queries, count,
                                                                   error, progress.Get(), 100);
  }
  auto ui = common::GetIUIService();
  // Failure has two levels: here the call itself failed and error says why; further down the call
  // succeeded but this person's result code is not "0", and the answer's own message is shown.
  if (!ok) {
    ui->ShowInfo("查询失败，失败原因：" + error, 0);
    return;
  }
  const nlohmann::json& answer = queries[key];
  query_->SetResultCode(RecordText(answer, "resultCode"));
  if (answer.contains("message") && query_->ResultCode() != "0") query_->SetMessage(RecordText(answer, "message"));
  if (query_->ResultCode() != "0") {
    ui->ShowInfo("查询失败，失败原因：" + query_->Message(), 0);
    return;
  }
  // KeepOwnAccounts works on an array, so the single answer is wrapped in one. If nothing of the
  // company's own remains, the array is empty and ShowPersons warns instead of filling the grid.
  nlohmann::json persons = nlohmann::json::array({answer});
  KeepOwnAccounts(persons, common::GetICompanyService()->GetInsuranceAccountKeys());
  persons_ = std::move(persons);
  ShowPersons();
}

void TfrmZgcbdjxxcx::ShowPersons() {
  if (persons_.empty()) {
    common::GetIUIService()->ShowWarning("查询职工不属于当前社保户", 0);
    return;
  }
  common::TWaitHint hint("正在刷新数据，请稍候");
  // The loop below handles pending messages after each row. With the page enabled, a click could
  // start another search, which would empty persons_ while the loop still refers to an element of
  // it.
  SetEnabled(false);
  const std::string thisMonth = rtl::FormatDateTime("yyyy-mm", rtl::Now());
  try {
    rtl::UpdateScope update(*grid_);
    // One more than the persons, for the header row.
    grid_->SetRowCount(static_cast<int>(persons_.size()) + 1);
    for (size_t index = 0; index < persons_.size(); ++index) {
      const nlohmann::json& person = persons_[index];
      const int row = static_cast<int>(index) + 1;
      grid_->SetRowHeights(row, kHouseGridRowHeight);
      grid_->SetCells(0, row, RecordText(person, "xm"));
      grid_->SetCells(1, row, TwoGenders(RecordText(person, "xb")));
      grid_->SetCells(2, row, CodeName(common::GetDictZjlx, RecordText(person, "zjlx")));
      grid_->SetCells(3, row, RecordText(person, "zjhm"));
      grid_->SetCells(4, row, RecordText(person, "csrq"));
      grid_->SetCells(5, row, PaymentState(person, thisMonth));
      grid_->SetCells(kRegistrationQueryViewColumn, row, "查看");
      vcl::Application->ProcessMessages();
    }
  } catch (...) {
    // Without this an exception while filling would leave the whole page disabled.
    SetEnabled(true);
    throw;
  }
  SetEnabled(true);
}

void TfrmZgcbdjxxcx::OpenDetail(int row) {
  // With 2 persons, rows 1 and 2 pass and 0 and 3 are ignored. With none shown, every row is
  // ignored.
  if (row < 1 || row > static_cast<int>(persons_.size())) return;
  const nlohmann::json& person = persons_[static_cast<size_t>(row - 1)];
  // The detail dialog reads just these three fields of the person, for its labels; the
  // registrations are passed separately.
  nlohmann::json input{{"xm", RecordText(person, "xm")}, {"zjlx", RecordText(person, "zjlx")},
                       {"zjhm", RecordText(person, "zjhm")}};
  ShowYgcbxxMx(input, DetailRegistrations(person), TYgcbxxMxMode::Insured);
}

}  // namespace velquor
