/*
 * Reads the wage conflicts of the current unit from its encrypted result file and shows them a
 * page at a time. ShowConflictJfgz loads the records and, only if that succeeds, hands them to the
 * dialog before it is shown, because FormShow counts them and opens page 1. All records stay in
 * memory, and changing the page just picks another slice of them. The column table and
 * ConflictRowTexts are matched by position, so a new column needs a change in both and in
 * kConflictColumnCount.
 */
#include "velquor/home/reminders/conflict_jfgz_dialog.h"

#include <memory>

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmConflictJfgz_bind.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "velquor/core/detail_numbers.h"
#include "velquor/core/record_text.h"
#include "velquor/core/refund_code_names.h"
#include "velquor/home/reminders/wage_check_result.h"
#include "velquor/widgets/data_grid_view.h"

namespace velquor {

namespace {

constexpr char kGridLayout[] = "FrmConflictJfgz_grid";

struct ConflictColumn {
  const char* caption;
  const char* field;
  int width;
  TZbFieldType kind;
};

// 序号 centred and 缴费工资 right-aligned, as the frame aligns those kinds; the rest left.
const ConflictColumn kConflictColumns[kConflictColumnCount] = {
    {"序号", "xh", 45, TFTCenterText},   {"姓名", "xm", 90, TFTText},       {"证件类型", "zjlx", 120, TFTText},
    {"证件号码", "zjhm", 120, TFTText},  {"单位编号", "dwbh", 90, TFTText},  {"征收项目", "zsxm", 180, TFTText},
    {"征收品目", "zspm", 180, TFTText},  {"征收子目", "zszm", 180, TFTText}, {"缴费工资", "jfgz", 90, TFTNumber},
    {"工资有效期", "gzyxq", 180, TFTText},
};

// Copy counts from 1, so this takes the first six characters: "20240115" is cut to "202401" before
// the conversion, and a full date serves as well as a month.
std::string MonthOf(const std::string& text) {
  return common::TCommonUtils::YyyymmToYearMonth(rtl::Copy(text, 1, 6));
}

std::vector<std::string> FieldNames() {
  std::vector<std::string> names;
  for (const auto& column : kConflictColumns) names.push_back(column.field);
  return names;
}

}  // namespace

// One lookup with all three levy codes fills the three levy columns.
std::array<std::string, kConflictColumnCount> ConflictRowTexts(const nlohmann::json& record, int64_t serial) {
  const auto levy =
      LevyItemNames(RecordText(record, "zsxmdm"), RecordText(record, "zspmdm"), RecordText(record, "zszmdm"));
  // A wage that cannot be read as a number leaves its cell blank, so it is not mistaken for a wage
  // of zero.
  const auto wage = ParsedDetailNumber(record, "jfgz");
  return {std::to_string(serial),
          RecordText(record, "xm"),
          IdTypeName(RecordText(record, "zjlx")),
          RecordText(record, "zjhm"),
          RecordText(record, "dwbh"),
          levy[0],
          levy[1],
          levy[2],
          wage ? common::GroupedAmountText(*wage) : std::string(),
          MonthOf(RecordText(record, "yxqq")) + "至" + MonthOf(RecordText(record, "yxqz"))};
}

TFrmConflictJfgz::TFrmConflictJfgz(vcl::TComponent* owner) : TFrmPageDlgBase(owner) {
  forms::BindFrmConflictJfgz(*this);
}

const vcl::TComponentClass& TFrmConflictJfgz::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmConflictJfgz>("TFrmConflictJfgz", &TFrmPageDlgBase::StaticClass());
  return cls;
}

// The grid is owned by the form, which frees it; the columns are added in table order, the order
// in which ConflictRowTexts returns its texts.
void TFrmConflictJfgz::FormCreate(vcl::TObject* sender) {
  TFrmPageDlgBase::FormCreate(sender);
  fgvList = vcl::Create<TFrameDataGridView>(this);
  fgvList->SetName("fgvList");
  fgvList->SetParent(pnlList);
  fgvList->SetAlign(vcl::alClient);
  for (const auto& column : kConflictColumns)
    fgvList->AddFieldDef(column.caption, column.field, column.width, column.kind);
}

// Call it before the dialog is shown: it neither redraws the grid nor renews the count. Anything
// but an array becomes an empty list, since the size of a JSON object would count its members as
// records.
void TFrmConflictJfgz::SetRecords(nlohmann::json records) {
  records_ = records.is_array() ? std::move(records) : nlohmann::json::array();
}

void TFrmConflictJfgz::FormShow(vcl::TObject* sender) {
  TFrmPageDlgBase::FormShow(sender);
  fgvList->InitGrid(kGridLayout);
  // Set before CalcPageCount and GotoPage, which work from the form's own fields and are not given
  // the count.
  FRecordCount = static_cast<int32_t>(records_.size());
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
  GotoPage(1);
}

// The slice runs from first up to, but not including, end. With 45 records, a page size of 20 and
// first at 40, end is min(60, 45) = 45, so five rows with the serials 41 to 45 are added.
bool TFrmConflictJfgz::GotoPage(int32_t page) {
  TFrmPageDlgBase::GotoPage(page);
  const int64_t total = static_cast<int64_t>(records_.size());
  const int64_t first = FirstRowIndex(page);
  const int64_t end = std::min<int64_t>(first + FPageSize, total);
  fgvList->ClearData(0);
  // A page beyond the list makes end smaller than first, for example 45 - 60 = -15; the row count
  // is then held at 0 and the loop does not run.
  fgvList->beginUpdate(FieldNames(), static_cast<int>(std::max<int64_t>(0, end - first)));
  try {
    // A negative start would turn into a huge index in the cast to size_t below.
    for (int64_t index = std::max<int64_t>(0, first); index < end; ++index) {
      // The serial counts through the whole list, not the page, so a record has the same number
      // here and in the export.
      const auto texts = ConflictRowTexts(records_[static_cast<size_t>(index)], index + 1);
      fgvList->AppendData(std::vector<std::string>(texts.begin(), texts.end()), "", nullptr);
    }
  } catch (...) {
    // Ends the update begun above before the error goes on, so the grid is not left in its update
    // state.
    fgvList->endUpdate();
    throw;
  }
  fgvList->endUpdate();
  return true;
}

void ShowConflictJfgzList(const nlohmann::json& records) {
  std::unique_ptr<TFrmConflictJfgz, vcl::Freer> dialog(vcl::Create<TFrmConflictJfgz>(nullptr));
  dialog->SetRecords(records);
  dialog->ShowModal();
}

// The caller's records are assigned only in the last step, so they are unchanged whenever this
// returns false.
bool LoadConflictRecords(nlohmann::json& records) {
  std::string code;
  std::string folder;
  auto platform = common::GetIPlatformManager();
  platform->GetCurSubAppCode(code);
  platform->GetSubAppFolder(code, folder);
  nlohmann::json object;
  // The file is found from the folder of the current sub-application and the registration number
  // of the current unit, so switching either one leads to another file.
  if (!DecryptCheckResultFile(WageCheckResultFile(folder, common::GetIKjywrInfo()->GetDjxh()), object)) return false;
  auto result = object.find("result");
  if (result == object.end() || !result->is_array()) return false;
  // Moved, not copied: the parsed object is local and ends with this call.
  records = std::move(*result);
  return true;
}

void ShowConflictJfgz() {
  nlohmann::json records;
  if (LoadConflictRecords(records)) ShowConflictJfgzList(records);
}

}  // namespace velquor
