/*
 * Lists refused wage rows in a grid under a hint that sets their number against the ticked rows.
 * SetErrors has to come before the show, because FormShow reads the rows, the ticked count and the
 * export callback to write the hint, show or hide the export button and fill the grid. FormCreate
 * builds that grid and FormDestroy stores its column widths. Section, titles, count and texts come
 * from virtual methods, so a derived dialog can show another kind of row through the same steps.
 */
#include "velquor/wage/njfgz_cwjl_dialog.h"

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmNjfgz_cwjl_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/format.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/code_lists.h"
#include "velquor/wage/wage_dialog_run.h"
#include "velquor/wage/wage_list_grid.h"

namespace velquor {

namespace {

constexpr char kErrorRecordsGridSection[] = "TfrmNjfgz_cwjl";
const common::TGridTitle kErrorRecordTitles[] = {{200, "错误原因"}, {160, "姓名"}, {160, "证件类型"}, {160, "证件号码"}};

std::vector<std::string> ErrorRowTexts(host::Injfgz_ryItem& row) {
  std::string reason, name, idType, idNumber;
  row.GetErrorReason(reason);
  row.GetName(name);
  row.GetIdTypeCode(idType);
  row.GetIdNumber(idNumber);
  // The order must match kErrorRecordTitles, since a text finds its column by position. The id
  // type is stored as a code and turned into its dictionary name here.
  return {reason, name, CodeName(common::GetDictZjlx, idType), idNumber};
}

}  // namespace

TfrmNjfgz_cwjl::TfrmNjfgz_cwjl(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmNjfgz_cwjl(*this);
}

const vcl::TComponentClass& TfrmNjfgz_cwjl::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmNjfgz_cwjl>("TfrmNjfgz_cwjl", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmNjfgz_cwjl::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmNjfgz_cwjl::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  grid_ = CreateWageListGrid(this, pnlGrid, GridSection(), GridTitles());
}

const char* TfrmNjfgz_cwjl::GridSection() const { return kErrorRecordsGridSection; }

std::span<const common::TGridTitle> TfrmNjfgz_cwjl::GridTitles() const { return kErrorRecordTitles; }

int32_t TfrmNjfgz_cwjl::ErrorCount() const { return errorRows_ ? errorRows_->GetCount() : 0; }

std::vector<std::vector<std::string>> TfrmNjfgz_cwjl::ErrorTexts() const {
  std::vector<std::vector<std::string>> rows;
  // The null test sits in the loop condition, so a dialog without a list yields no rows, in step
  // with ErrorCount giving 0.
  for (int32_t i = 0; errorRows_ && i < errorRows_->GetCount(); ++i) {
    rtl::ComPtr<host::Injfgz_ryItem> row;
    errorRows_->GetItem(i, row);
    rows.push_back(ErrorRowTexts(*row));
  }
  return rows;
}

void TfrmNjfgz_cwjl::SetErrors(int32_t tickedRows, host::Injfgz_ryItems* errorRows, WageErrorExport exportRows) {
  tickedRows_ = tickedRows;
  errorRows_ = errorRows;
  export_ = std::move(exportRows);
}

void TfrmNjfgz_cwjl::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  const int32_t errors = ErrorCount();
  // With 10 ticked rows and 3 refused ones the hint reads "本次共勾选10条，其中3条数据有误", so the two
  // arguments must stay in this order.
  lblHint->SetCaption(
      rtl::Format("本次共勾选%d条，其中%d条数据有误，请修改后重新申报。", {tickedRows_, errors}));
  // A view without an error-row export offers no export button.
  btnExport->SetVisible(static_cast<bool>(export_));
  FillGrid();
  // Centres the button for the first display without waiting for a resize: a client width of 600
  // and a button of 80 give a left edge of 260.
  FormResize(this);
}

void TfrmNjfgz_cwjl::FillGrid() { FillWageListGrid(*grid_, ErrorTexts()); }

void TfrmNjfgz_cwjl::FormDestroy(vcl::TObject* sender) {
  // Uses the same section and titles as the creation, so the widths are stored under the grid they
  // belong to. The grid is null if FormCreate did not get that far.
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, GridSection(), GridTitles());
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

void TfrmNjfgz_cwjl::FormResize(vcl::TObject*) { btnOk->SetLeft((ClientWidth() - btnOk->Width()) / 2); }

void TfrmNjfgz_cwjl::btnExportClick(vcl::TObject* sender) {
  // Calling an empty std::function throws, hence the test even though the button is hidden then.
  if (export_) export_(sender);
}

void TfrmNjfgz_cwjl::btnOkClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

void ShowNjfgz_cwjl(int32_t tickedRows, host::Injfgz_ryItems* errorRows, WageErrorExport exportRows) {
  RunWageDialog<TfrmNjfgz_cwjl>("ShowNjfgz_cwjl", [&](TfrmNjfgz_cwjl& dialog) {
    dialog.SetErrors(tickedRows, errorRows, std::move(exportRows));
  });
}

}  // namespace velquor
