/*
 * Shows a list of cached records in a grid dialog and exports the same list to a workbook. A
 * constant per dialog gives the list name, the columns and the function that turns a record into
 * texts; the shared base class does the rest from it. FormCreate defines the columns, FormShow
 * fetches the records and fills the grid, and the export builds its rows again from the kept
 * records, not from the grid. The texts are matched to the columns by position alone, so both must
 * be changed together.
 */
#include "velquor/home/reminders/cached_list_dlg.h"

#include <exception>
#include <memory>

#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/CachedListDlg_bind.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "vcl/controls/open_dialog.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/home_services.h"
#include "velquor/core/record_text.h"
#include "velquor/core/template_table_export.h"
#include "velquor/home/reminders/xlsx_extension.h"
#include "velquor/widgets/data_grid_view.h"
#include "win/path.h"

namespace velquor {

namespace {

// The seven texts stand in the order of the kRetired columns. The record's keys are not the column
// fields: "sfzjlx_dm" is looked up in a dictionary for column "zjlx", and "sex" becomes the text
// of column "xb".
std::vector<std::string> RetiredTexts(const nlohmann::json& record, int serial) {
  return {std::to_string(serial),
          RecordText(record, "xm"),
          CodeName(common::GetDictZjlx, RecordText(record, "sfzjlx_dm")),
          RecordText(record, "sfzjhm"),
          GenderName(RecordText(record, "sex")),
          RecordText(record, "csny"),
          RecordText(record, "txsj")};
}

// In the order of the kDebits columns. The record's "djxh" fills column "dwdjxh", and the last
// cell stays empty unless "clzt" is the failed status.
std::vector<std::string> DebitTexts(const nlohmann::json& record, int serial) {
  return {std::to_string(serial),         RecordText(record, "djxh"),   RecordText(record, "nsrmc"),
          RecordText(record, "nsrsbh"),   RecordText(record, "fkssqq"), RecordText(record, "fkssqz"),
          DebitStateText(RecordText(record, "clzt"))};
}

const CachedListKind kRetired{"ltxryList",
                              "FrmLtxryxx_grid",
                              "临退休人员信息.xlsx",
                              {{"序号", "xh", 50, true},
                               {"姓名", "xm", 120, false},
                               {"证件类型", "zjlx", 120, false},
                               {"证件号码", "zjhm", 180, false},
                               {"性别", "xb", 60, false},
                               {"出生年月", "csny", 120, false},
                               {"退休时间", "txsj", 120, false}},
                              RetiredTexts};

const CachedListKind kDebits{"pksbList",
                             "FrmPksb4403_grid",
                             "批扣失败情况.xlsx",
                             {{"序号", "xh", 50, true},
                              {"单位登记序号", "dwdjxh", 180, false},
                              {"纳税人名称", "nsrmc", 180, false},
                              {"纳税人识别号", "nsrsbh", 180, false},
                              {"费款所属期起", "fkssqq", 120, false},
                              {"费款所属期止", "fkssqz", 120, false},
                              {"批扣处理状态", "pkclzt", 120, false}},
                             DebitTexts};

// Returns "" when the user cancels, which the caller takes as nothing to do. An extension that
// differs only in letter case is kept as typed; another one is replaced, not added to. The
// caller's check for an existing file comes after this, on the final name.
std::string ChooseListExportFile(const char* proposed) {
  std::unique_ptr<vcl::TSaveDialog, vcl::Freer> dialog(vcl::Create<vcl::TSaveDialog>(nullptr));
  dialog->SetFilter("*.xlsx|*.xlsx");
  dialog->SetFileName(proposed);
  if (!dialog->Execute()) return "";
  const std::string chosen = dialog->FileName();
  return rtl::SameText(win::ExtractFileExt(chosen), kXlsxExtension) ? chosen
                                                                    : win::ChangeFileExt(chosen, kXlsxExtension);
}

// The dialog is created without an owner, so the unique_ptr is what frees it, also when ShowModal
// throws.
template <class Dialog>
void ShowModalDialog() {
  std::unique_ptr<Dialog, vcl::Freer> dialog(vcl::Create<Dialog>(nullptr));
  dialog->ShowModal();
}

}  // namespace

// Compared as text, not as a number: " 02 " gives the failure text, "2" and "002" give "".
std::string DebitStateText(const std::string& clzt) { return rtl::SameText(rtl::Trim(clzt), "02") ? "扣款失败" : ""; }

// The kind is kept by reference and must outlive the dialog, as the two constants above do.
TCachedListDlg::TCachedListDlg(vcl::TComponent* owner, const CachedListKind& kind)
    : dialogs::Tfrm_CustomedDlg(owner), kind_(kind) {
  forms::BindCachedListDlg(*this);
}

const vcl::TComponentClass& TCachedListDlg::StaticClass() {
  // Made only as one of the two dialogs.
  static const vcl::TComponentClass cls("TCachedListDlg", &dialogs::Tfrm_CustomedDlg::StaticClass(), nullptr);
  return cls;
}

// The grid belongs to the form as its owner, hence the plain pointer. The columns have to be
// defined here, before FormShow loads the layout and adds rows.
void TCachedListDlg::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  fgvList = vcl::Create<TFrameDataGridView>(this);
  fgvList->SetName("fgvList");
  fgvList->SetParent(pnlList);
  fgvList->SetAlign(vcl::alClient);
  for (const auto& column : kind_.columns) {
    fgvList->AddFieldDef(column.caption, column.field, column.width, column.centred ? TFTCenterText : TFTText);
  }
}

void TCachedListDlg::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  // Centres the button at once instead of waiting for the first resize event.
  pnl_BottomResize(pnl_Bottom);
  fgvList->InitGrid(kind_.gridLayout);
  GetIEmployeeUnitHooks()->GetCachedList(kind_.listName, records_);
  // An answer that is not an array counts as an empty list, so the loops here and in ExportToFile
  // can rely on an array of records.
  if (!records_.is_array()) records_ = nlohmann::json::array();
  std::vector<std::string> fields;
  for (const auto& column : kind_.columns) fields.push_back(column.field);
  // Old rows go first, so showing the form again does not list the records twice.
  fgvList->ClearData(0);
  fgvList->beginUpdate(fields, static_cast<int>(records_.size()));
  try {
    int serial = 0;
    // The serial is raised before the call, so the first record gets 1.
    for (const auto& record : records_) fgvList->AppendData(kind_.rowTexts(record, ++serial), "", nullptr);
  } catch (...) {
    // Each beginUpdate needs its endUpdate, also when a record cannot be turned into texts; the
    // error then goes on to the caller.
    fgvList->endUpdate();
    throw;
  }
  fgvList->endUpdate();
}

void TCachedListDlg::pnl_BottomResize(vcl::TObject*) {
  // A panel 600 wide and a button 90 wide put the button at (600 - 90) / 2 = 255.
  btnClose->SetLeft((pnl_Bottom->Width() - btnClose->Width()) / 2);
}

void TCachedListDlg::btnCloseClick(vcl::TObject*) { Close(); }

// An existing file is refused, not overwritten: the user gets a warning and has to start the
// export again with another name.
void TCachedListDlg::btnExportClick(vcl::TObject*) {
  const std::string file = ChooseListExportFile(kind_.proposedFile);
  if (file.empty()) return;
  auto ui = common::GetIUIService();
  if (win::FileExists(file)) {
    ui->ShowWarning(rtl::Format("[%s]已经存在，请选择其他文件名", {file}), 0);
    return;
  }
  std::string error;
  if (ExportToFile(file, error)) ui->ShowInfo("导出成功。", 0);
  else ui->ShowWarning("导出失败：" + error, 0);
}

// Row 0 holds the captions and the records follow in list order, so three records make four rows.
// The serial starts from 1 again and so matches the grid. An empty list still passes the caption
// row on.
bool TCachedListDlg::ExportToFile(const std::string& file, std::string& error) {
  TableRows rows(1);
  for (const auto& column : kind_.columns) rows[0].push_back(column.caption);
  int serial = 0;
  for (const auto& record : records_) rows.push_back(kind_.rowTexts(record, ++serial));
  return ExportTableToTemplate(file, rows, error);
}

TFrmLtxryxx::TFrmLtxryxx(vcl::TComponent* owner) : TCachedListDlg(owner, kRetired) {}

// The class description is built on the first call and shared afterwards; asking for the parent's
// description inside the initialiser makes sure that one exists first.
const vcl::TComponentClass& TFrmLtxryxx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmLtxryxx>("TFrmLtxryxx", &TCachedListDlg::StaticClass());
  return cls;
}

void TFrmLtxryxx::LoadLayout() { LoadVelquorLayout(*this); }

TFrmPksb4403::TFrmPksb4403(vcl::TComponent* owner) : TCachedListDlg(owner, kDebits) {}

const vcl::TComponentClass& TFrmPksb4403::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmPksb4403>("TFrmPksb4403", &TCachedListDlg::StaticClass());
  return cls;
}

void TFrmPksb4403::LoadLayout() { LoadVelquorLayout(*this); }

void ShowLtxryxx() { ShowModalDialog<TFrmLtxryxx>(); }
void ShowPksb4403() { ShowModalDialog<TFrmPksb4403>(); }

}  // namespace velquor
