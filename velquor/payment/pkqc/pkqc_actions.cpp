// The batch-deduction view's actions on the manager's lists: downloading a fee-period range again, voiding
// a list whose deduction has not succeeded, and exporting rows into a copy of the export workbook.

#include <memory>

#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "host/hdsb_mgr_intf.h"
#include "office/workbook.h"
#include "rtl/exception.h"
#include "rtl/format.h"
#include "velquor/core/disabled_view_scope.h"
#include "velquor/widgets/data_grid_view.h"
#include "velquor/core/save_template_as.h"
#include "velquor/core/deposit_account_routines.h"
#include "velquor/payment/pkqc/pkqc_range_dialog.h"
#include "velquor/payment/pkqc/pkqc_texts.h"
#include "velquor/payment/pkqc/pkqc_view.h"

namespace velquor {

namespace {

constexpr char kPkqcQueryFailed[] = "单位社保费批扣清册查询失败，失败原因：";

}  // namespace

// Downloads the range, stores the rows under the company's djxh, then shows the first page from a
// new query. Either of the first two steps failing ends the method with a warning and leaves the
// grid as it was.
void TFrmSbpkqkcx::btnSyncClick(vcl::TObject*) {
  std::string from;
  std::string to;
  if (!ShowDwdpkqcRng(from, to)) return;
  DisabledViewScope disabled(*this);
  auto manager = common::GetIHdsbMgr();
  nlohmann::json rows;
  bool synced = false;
  {
    // The block ends the progress display before any of the messages below is shown.
    ShownProgress progress("正在同步待批扣清册数据", 100, "进度");
    synced = manager->SyncPkqc(from, to, rows, progress.Get(), 100);
  }
  if (!synced) {
    std::string error;
    manager->GetErrorText(error);
    common::Warn(kPkqcQueryFailed + error + "。");
    return;
  }
  std::string error;
  if (!manager->SavePkqc(common::GetIKjywrInfo()->GetDjxh(), from, to, rows, error)) {
    common::Warn(kPkqcQueryFailed + error + "。");
    return;
  }
  // Looks at the rows just downloaded, not at the page on screen.
  if (manager->HasKkfbPkqc(rows)) {
    common::Inform("查询到本单位存在扣费失败的社保费待批扣信息，建议作废扣费失败的社保费待批扣信息，并在“社保费申报”模块自行申报缴费。");
  }
  QueryPage(1);
}

// Grid rows count from 1, with 0 as the heading. No exception leaves this handler; it is logged
// instead.
void TFrmSbpkqkcx::VoidRow(int row) {
  try {
    if (!page_ || row < 1 || row > dataView_->GetDataRowCount()) return;
    if (!common::GetIUIService()->AskYesNo("确定要作废该批扣清册吗？", 0)) return;
    // Moves the list to the clicked row, using the row pointer GotoPage stored in the grid;
    // GetField reads whatever row is current.
    if (!page_->Locate(dataView_->GetRowData(row))) return;
    std::string ysbxh;
    page_->GetField("ysbxh", ysbxh);
    const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
    nlohmann::json rows = nlohmann::json::array();
    std::string text;
    // The rows to void are asked for by ysbxh without the row's xh, so they may be more than the
    // one clicked.
    common::GetIHdsbMgr()->GetZfPkqc(djxh, ysbxh, 0, rows, text);
    if (!rows.is_array() || rows.empty()) {
      common::Warn("批扣清册作废失败，失败原因：【未找到可作废批扣清册】。");
      return;
    }
    std::string reason;
    if (!RequestVoid(rows, reason)) {
      common::Warn("批扣清册作废失败，失败原因：【" + reason + "】。");
      return;
    }
    // A reason after success means that some rows were voided and others were not; it lists the
    // latter.
    common::Inform(reason.empty() ? "作废成功。" : "作废成功。其中，" + reason);
    // Queries again on the same page, so the state texts and buttons match the new states.
    QueryPage(FCurPage);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmSbpkqkcx.VoidRow]") + e.what());
  }
}

// True when some row was voided (and its state stored); reason holds the refusal or the failed rows.
bool TFrmSbpkqkcx::RequestVoid(nlohmann::json& rows, std::string& reason) {
  DisabledViewScope disabled(*this);
  ShownProgress progress("处理中，请稍候", 100, "进度");
  auto manager = common::GetIHdsbMgr();
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  std::string refusal;
  // False here means the request as a whole was refused. Refusals of single rows come back inside
  // rows and are sorted out by PkqcVoidResult.
  if (!manager->ZfPkqc(djxh, rows, refusal, progress.Get(), 100)) {
    reason = "，失败原因：" + refusal;
    return false;
  }
  const PkqcVoidOutcome outcome = PkqcVoidResult(rows);
  reason = outcome.reason;
  if (!outcome.voided) return false;
  std::string error;
  // The void has already been accepted, so failing to store the new states gives a warning and the
  // result stays true.
  if (!manager->UpdatePkqcZt(djxh, rows, error)) {
    progress.Close();
    common::Warn("更新状态到数据库失败，失败原因【" + error + "】");
  }
  return true;
}

void TFrmSbpkqkcx::miSelectedClick(vcl::TObject*) { ExportDatas(true); }

void TFrmSbpkqkcx::miAllClick(vcl::TObject*) { ExportDatas(false); }

// Checked rows come from the page on screen; a full export queries again with the condition of the
// last search. Every failure after that arrives in the catch block, which logs and shows it.
void TFrmSbpkqkcx::ExportDatas(bool selectedOnly) {
  try {
    if (selectedOnly && dataView_->GetCheckedCount() == 0) {
      common::Inform("未选择导出的数据，请先勾选列表中需要导出的数据。");
      return;
    }
    std::string path;
    if (!SaveTemplateAs("单位社保费批扣清册导出.xls", kPkqcExportTemplate, path)) return;
    rtl::ComPtr<host::IPkqcList> rows = page_;
    if (!selectedOnly) {
      rows = nullptr;
      // Zeros stand in for the page number and page size that GotoPage passes.
      common::GetIHdsbMgr()->QueryPkqc(common::GetIKjywrInfo()->GetDjxh(), condition_, 0, 0, rows);
      if (!rows || rows->GetCount() == 0) throw rtl::Exception("无数据可以导出");
    }
    if (!rows) throw rtl::Exception("无数据可以导出");
    std::string error;
    std::unique_ptr<office::Workbook> book = office::OpenWorkbook(path, error);
    if (!book || book->GetSheet(0) == nullptr) throw rtl::Exception(error.empty() ? "模板没有工作表" : error);
    office::Sheet& sheet = *book->GetSheet(0);
    ShownProgress progress("导出进度", selectedOnly ? dataView_->GetDataRowCount() : rows->GetCount(), "导出进度");
    // Writing starts at index 1, so row 0 of the template is kept.
    int sheetRow = 1;
    auto write = [&] {
      // Writes the list's current row, so the list has to be positioned before each call.
      const std::vector<std::string> texts = PkqcRowTexts(*rows);
      for (size_t col = 0; col < texts.size(); ++col) sheet.SetCellText(static_cast<int>(col), sheetRow, texts[col]);
      ++sheetRow;
    };
    if (selectedOnly) {
      for (int row = 1; row <= dataView_->GetDataRowCount(); ++row) {
        // Checked rows are written without gaps: grid rows 2 and 5 land in sheet rows 1 and 2.
        if (dataView_->IsRowChecked(row) && rows->Locate(dataView_->GetRowData(row))) write();
        // Unchecked rows count too, because the maximum is the number of grid rows.
        if (progress.Get()) progress.Get()->SetPosition(row);
      }
    } else {
      int counter = 0;
      for (rows->First(); !rows->Eof(); rows->Next()) {
        write();
        if (progress.Get()) progress.Get()->SetPosition(++counter);
      }
    }
    if (!book->SaveAs(path, error)) throw rtl::Exception(error);
    progress.Close();
    common::Inform("导出成功");
  } catch (const std::exception& e) {
    common::LogError(rtl::Format("[异常]TFrmSbpkqkcx.ExportDatas：[%s]", {std::string(e.what())}));
    common::Warn(std::string("导出失败：") + e.what());
  }
}

}  // namespace velquor
