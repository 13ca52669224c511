// The registration reception workbook: a copy of its template, the basic information on the first sheet and
// the insurance information on the second, under a progress scale split in proportion to the two counts.

#include "common/common_utils.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "host/progress_view_intf.h"
#include "office/workbook.h"
#include "vcl/kernel/application.h"
#include "grid/adv_string_grid.h"
#include "velquor/core/export_target.h"
#include "velquor/employee/column_fit.h"
#include "velquor/employee/dwzg_jsqkcx/dwzg_cbdjxx_jsqkcx_view.h"
#include "velquor/employee/registration_reception_rules.h"
#include "win/path.h"

namespace velquor {

namespace {

// Serves both as the template's file name and as the name passed to ChooseXlsxTarget.
constexpr char kReceptionExportTemplate[] = "职工参保登记信息接收情况.xlsx";
// Rows 0, 100, 200 and so on let waiting window messages through, so the window can still repaint
// during a long write.
constexpr int kRowsPerMessagePump = 100;

// One tab's part of the progress scale; the phase ends also when the tab fails.
class Phase {
public:
  // At takes row indexes measured against count, while from and to are positions on the overall 0
  // to 100 scale.
  Phase(host::IProgressView& progress, int from, int to, const std::string& text, int count) : progress_(progress) {
    progress_.BeginPhase(from, to);
    progress_.SetCaption(text);
    progress_.SetMax(count);
  }
  ~Phase() { progress_.EndPhase(); }
  // A copy would call EndPhase a second time for a single BeginPhase.
  Phase(const Phase&) = delete;
  Phase& operator=(const Phase&) = delete;
  void At(int index) const { progress_.SetPosition(index); }

private:
  host::IProgressView& progress_;
};

}  // namespace

// Writes the tab's kept packages in their stored order, one sheet row per record, below the header
// in row 0. After a false return the sheet may be partly filled; the caller then skips SaveAs.
bool Tfrm_DwzgCbdjxxJsqkcx::WriteTab(office::Sheet* sheet, Tab tab, const std::function<void(int)>& at,
                                     std::string& error) {
  if (sheet == nullptr) return false;
  ColumnFit fit(tabs_[tab].grid->ColCount());
  // The header counts towards the widths too, so a column whose cells are all empty still fits its
  // title.
  fit.NoteRow(*sheet, 0);
  int k = 0;
  for (const auto& [serial, rows] : tabs_[tab].kept) {
    for (const auto& row : rows) {
      at(k);
      if (k % kRowsPerMessagePump == 0) vcl::Application->ProcessMessages();
      // Before this step k is the zero-based progress index, after it the sheet row and the
      // running number. The first record reports 0 and lands in row 1 as number 1; the third
      // reports 2 and lands in row 3.
      ++k;
      try {
        const std::vector<std::string> cells = RowCells(tab, row, static_cast<size_t>(k));
        for (size_t col = 0; col < cells.size(); ++col) {
          sheet->SetCellText(static_cast<int>(col), k, cells[col]);
          fit.Note(static_cast<int>(col), cells[col]);
        }
      } catch (const std::exception& e) {
        error = e.what();
        common::LogError(std::string(tab == kJcxx ? "[WriteExcelJcxx]" : "[WriteExcelCbxx]") + error);
        return false;
      }
    }
  }
  fit.Apply(*sheet);
  return true;
}

// The template check, the choice of target and the copy come before the search, so a missing
// template, a cancelled dialog or a failed copy ends the export without querying the service.
void Tfrm_DwzgCbdjxxJsqkcx::btnExportClick(vcl::TObject*) {
  auto ui = common::GetIUIService();
  try {
    std::string folder;
    common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
    const std::string source =
        win::ResolvePathFrom(std::string("Templates\\Export\\") + kReceptionExportTemplate, folder);
    if (!win::FileExists(source)) {
      ui->ShowWarning("导出失败：模板文件不存在。", 0);
      return;
    }
    const std::string chosen = ChooseXlsxTarget(kReceptionExportTemplate);
    if (chosen.empty()) return;
    const std::string target = common::TCommonUtils::UniqueFileNameW(chosen);
    if (!CopyTemplateToNew(source, target, CopyFailureText::kPlain)) return;
    // Must come before the split of the scale and the phase maximums, which read the tab counts
    // that the download and its filters leave behind. A query already complete is not started
    // again.
    if (!DoSearch()) return;
    rtl::ComPtr<host::IProgressView> progress;
    ui->GetProgress(progress);
    progress->ShowProgress("正在导出数据中", 100, "进度");
    const int basicEnd = BasicPhaseEnd(tabs_[kJcxx].count, tabs_[kCbxx].count);
    std::string error;
    bool written = false;
    // Exceptions are caught here and not only by the outer handler, so that CloseProgress below
    // still runs and the user is told the reason.
    try {
      auto book = office::OpenWorkbook(target, error);
      if (book) {
        {
          // The enclosing braces end this phase before the insurance phase begins.
          const Phase basic(*progress, 0, basicEnd, "正在导出职工基础信息...", tabs_[kJcxx].count);
          written = WriteTab(book->SheetCount() > 0 ? book->GetSheet(0) : nullptr, kJcxx,
                             [&](int index) { basic.At(index); }, error);
        }
        if (written) {
          const Phase insurance(*progress, basicEnd, 100, "正在导出职工参保信息...", tabs_[kCbxx].count);
          written = WriteTab(book->SheetCount() > 1 ? book->GetSheet(1) : nullptr, kCbxx,
                             [&](int index) { insurance.At(index); }, error);
        }
        // Two empty tabs count as a failed export, and the workbook is then not saved.
        written = written && tabs_[kJcxx].count + tabs_[kCbxx].count > 0 && book->SaveAs(target, error);
      }
    } catch (const std::exception& e) {
      error = e.what();
      common::LogError("[ExportData]" + error);
    }
    progress->CloseProgress();
    if (written) ui->ShowInfo("导出成功", 0);
    else ui->ShowWarning("导出失败：" + error, 0);
  } catch (const std::exception& e) {
    common::LogError("[Tfrm_DwzgCbdjxxJsqkcx.btnExportClick]" + std::string(e.what()));
  }
}

}  // namespace velquor
