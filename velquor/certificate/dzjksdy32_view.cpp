/*
 * Runs a month-range query, keeps the whole answer in result_ and shows one page of it at a time
 * in a grid with check boxes. A search empties the grid and result_, stores the new answer,
 * recounts the pages and ends in GotoPage, which copies one page of records into rows. Printing
 * turns ticked rows back into records by position, so the rows on screen must stay in step with
 * FCurPage and result_. The printed PDF is written to a temporary file first and reaches its final
 * place only after the user picks one.
 */
#include "velquor/certificate/dzjksdy32_view.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "common/amount_text.h"
#include "common/dzjks32_service_accessor.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmDzjksdy32_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/controls/label.h"
#include "vcl/controls/open_dialog.h"
#include "velquor/certificate/picked_month.h"
#include "velquor/core/area_values.h"
#include "velquor/core/view_registry.h"
#include "common/wait_hint.h"
#include "velquor/core/view_look.h"
#include "velquor/core/deposit_account_routines.h"
#include "velquor/core/payment_json.h"
#include "velquor/widgets/shell_open.h"
#include "velquor/widgets/condition_header.h"
#include "velquor/core/month_bounds.h"
#include "win/path.h"

namespace velquor {

namespace {

// Registration happens as a side effect of initialising this constant, before any code asks for it
// by name; nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool dzjksdy32ViewRegistered = [] {
  RegisterViewClass(&TFrmDzjksdy32::StaticClass(), ViewId(kDzjksdy32MenuCode));
  return true;
}();

constexpr char kPaymentDocumentLayoutName[] = "view_FrmDzjksdy32_2";
constexpr int kPaymentDocumentCheckColumn = 0;
constexpr int kPaymentDocumentAmountColumn = 4;
constexpr int kPaymentDocumentExpandedHeight = 126;
constexpr int kQueryProgressMax = 100;
constexpr int kPrintProgressMax = 10000;
constexpr char kPdfExt[] = ".pdf";

// The order is tied to the cells array in GotoPage, which holds one text for each title after the
// check box column. A title added here needs a text there too, because the fill loop runs up to
// ColCount() and would read past the end of the array.
const std::array<common::TGridTitle, 8> kPaymentDocumentTitles = {{{50, ""},
                                                                   {200, "电子税票号码"},
                                                                   {200, "征收项目"},
                                                                   {200, "征收品目"},
                                                                   {140, "实缴金额(元)"},
                                                                   {140, "费款所属期起"},
                                                                   {140, "费款所属期止"},
                                                                   {140, "缴款日期"}}};

std::string PaymentDocumentServiceError() {
  std::string text;
  common::GetIDzjks32Service()->GetErrorText(text);
  return text;
}

// The error code overload keeps a missing file from throwing. That case is normal here: after
// SaveDocument has renamed the temporary file, there is nothing left to remove.
void RemoveFile(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(win::ResolvePath(path), ignored);
}

// The file the user saves the document as, ".pdf" added to any other extension; "" when cancelled.
std::string ChooseDocumentFile() {
  // The dialog has no owner component, so the smart pointer alone frees it on each return path.
  std::unique_ptr<vcl::TSaveDialog, vcl::Freer> dialog(vcl::Create<vcl::TSaveDialog>(nullptr));
  dialog->SetFilter("*.pdf|*.pdf");
  dialog->SetFileName("电子缴款书" + rtl::FormatDateTime("yyyymmddhhnnss", rtl::Now()) + kPdfExt);
  if (!dialog->Execute()) return "";
  const std::string chosen = dialog->FileName();
  // The extension is compared with its dot: "a.pdf" is kept, "a.txt" becomes "a.txt.pdf" and plain
  // "a" becomes "a.pdf".
  return win::ExtractFileExt(chosen) == kPdfExt ? chosen : chosen + kPdfExt;
}

std::string CellAmount(const nlohmann::json& record) {
  return common::GroupedAmountText(MemberAmount(record, "ybtse"));
}

}  // namespace

TFrmDzjksdy32::TFrmDzjksdy32(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindFrmDzjksdy32(*this);
}

TFrmDzjksdy32::~TFrmDzjksdy32() = default;

const TViewClass& TFrmDzjksdy32::StaticClass() {
  static const auto cls = MakeViewClass<TFrmDzjksdy32>("TFrmDzjksdy32", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TFrmDzjksdy32::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  CreateGrid();
}

void TFrmDzjksdy32::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdDzjks");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  grid_->SetColCount(static_cast<int>(kPaymentDocumentTitles.size()));
  common::ApplyGridTitles(*grid_, kPaymentDocumentLayoutName, kPaymentDocumentTitles);
  // Besides limiting edits to the check box column, this blocks them while result_ is empty, when
  // row 1 is only the hidden row left by ClearGrid.
  grid_->OnCanEditCell = [this](vcl::TObject*, int, int col, bool& canEdit) {
    canEdit = col == kPaymentDocumentCheckColumn && !result_.empty();
  };
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int col, int row, bool checked) {
    if (col == kPaymentDocumentCheckColumn && !result_.empty()) common::SyncGridCheckBoxes(*grid_, col, row, checked);
  };
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col == kPaymentDocumentCheckColumn) h = vcl::taCenter;
    else if (col == kPaymentDocumentAmountColumn) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
  };
  ClearGrid();
}

// A grid must have more rows than fixed rows, so an empty one still keeps row 1 below the header.
// That row loses its texts and its check box and gets height 0, which keeps it out of sight;
// GotoPage has to give it a height again.
void TFrmDzjksdy32::ClearGrid() {
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(0);
  grid_->AddCheckBox(kPaymentDocumentCheckColumn, 0, false);
  grid_->SetCheckBoxState(kPaymentDocumentCheckColumn, 0, false);
  grid_->ClearRows(1, 1);
  grid_->RemoveCheckBox(kPaymentDocumentCheckColumn, 1);
  grid_->SetRowHeights(1, 0);
}

void TFrmDzjksdy32::FormShow(vcl::TObject* sender) { btnResetClick(sender); }

// Sets the span from last month to this month. IncMonth carries over the year, so in January the
// start is December of the year before. FormShow uses this for the initial values as well.
void TFrmDzjksdy32::btnResetClick(vcl::TObject*) {
  const double now = rtl::Now();
  dtFkssqq->SetText(rtl::FormatDateTime("yyyy-mm", rtl::IncMonth(now, -1)));
  dtFkssqz->SetText(rtl::FormatDateTime("yyyy-mm", now));
}

void TFrmDzjksdy32::lblExpandClick(vcl::TObject*) {
  // The label's Tag holds the state: 1 means expanded and any other value folded, so a Tag of 0
  // expands on the next click.
  const bool expand = lblExpand->Tag() != 1;
  lblExpand->SetTag(expand ? 1 : 0);
  lblExpand->SetCaption(expand ? "收起查询条件" : "展开查询条件");
  pnlHead->SetHeight(expand ? kPaymentDocumentExpandedHeight : kFoldedConditionPanelHeight);
}

void TFrmDzjksdy32::pnlHeadPaint(vcl::TObject*) { PaintConditionPanel(*pnlHead, *lblExpand); }

void TFrmDzjksdy32::btnSearchClick(vcl::TObject*) {
  const std::string start = PickedMonthText(*dtFkssqq);
  const std::string end = PickedMonthText(*dtFkssqz);
  // Checks the start before the end and stops at the first empty one, so the user gets one warning
  // and the focus lands on the field it concerns.
  for (auto* edit : {dtFkssqq, dtFkssqz}) {
    if (!PickedMonthText(*edit).empty()) continue;
    common::Warn("请输入费款所属期后查询。");
    if (edit->CanFocus()) edit->SetFocus();
    return;
  }
  // This compares texts, not dates, and holds as long as the year comes first and months have two
  // digits: "2030-09" sorts before "2030-10". Equal months pass, giving a span of one month.
  if (end < start) {
    common::Warn("费款所属期起必须小于等于费款所属期止，请核对后重新输入。");
    if (dtFkssqz->CanFocus()) dtFkssqz->SetFocus();
    return;
  }
  // The old rows, records and count go before the service is asked, so a failed or empty query
  // leaves an empty page and nothing that could still be printed.
  ClearGrid();
  result_ = nlohmann::json::array();
  FRecordCount = 0;
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
  auto service = common::GetIDzjks32Service();
  auto info = common::GetIKjywrInfo();
  nlohmann::json result;
  bool answered = false;
  {
    // The inner block ends the life of the progress display before any of the messages below can
    // appear.
    ShownProgress progress("正在查询，请稍候", kQueryProgressMax, "进度");
    answered = service->QueryDzjks(info->GetDjxh(), info->GetKjywrbm(), FirstDayOfMonth(start), LastDayOfMonth(end),
                                   result, progress.Get(), kQueryProgressMax);
  }
  if (!answered) return common::Warn("查询失败，失败原因：" + PaymentDocumentServiceError());
  if (!result.is_array() || result.empty()) {
    return common::Warn("未查询到缴费清单信息，请尝试更换费款所属期起止查询条件。");
  }
  // Stored only after the checks, so result_ is an array at all times. The count must be set
  // before GotoPage, which uses it to bound the last page.
  result_ = std::move(result);
  FRecordCount = static_cast<int32_t>(result_.size());
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
  GotoPage(1);
}

// The base call comes first, and the page is then taken from FCurPage rather than from the
// argument. With 45 records and a page size of 20, page 3 gives last = min(60, 45) = 45; with
// first at 40 that makes 5 records and a row count of 6 with the header.
bool TFrmDzjksdy32::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  const common::TWaitHint hint("正在加载，请稍候");
  const int64_t first = FirstRowIndex(FCurPage);
  // The product is formed in 64 bits so that a large page number cannot overflow before min cuts
  // it down.
  const int64_t last = std::min<int64_t>(static_cast<int64_t>(FCurPage) * FPageSize, FRecordCount);
  rtl::UpdateScope update(*grid_);
  ClearGrid();
  if (last > first) {
    grid_->SetRowCount(static_cast<int>(last - first) + 1);
    grid_->SetRowHeights(1, kHouseGridRowHeight);
  }
  for (int64_t index = first; index < last; ++index) {
    const int row = static_cast<int>(index - first) + 1;
    const nlohmann::json& record = result_[static_cast<size_t>(index)];
    grid_->SetRowHeights(row, kHouseGridRowHeight);
    // Boxes start unticked on each fill, so ticks do not survive a change of page.
    grid_->AddCheckBox(kPaymentDocumentCheckColumn, row, false);
    const std::string cells[] = {rtl::JsonMemberText(record, "dzsphm"), rtl::JsonMemberText(record, "zsxmmc"),
                                 rtl::JsonMemberText(record, "zspmmc"), CellAmount(record),
                                 rtl::JsonMemberText(record, "skssqq"), rtl::JsonMemberText(record, "skssqz"),
                                 rtl::JsonMemberText(record, "yzfsrq")};
    for (int col = 1; col < grid_->ColCount(); ++col) grid_->SetCells(col, row, cells[col - 1]);
  }
  return true;
}

nlohmann::json TFrmDzjksdy32::ChosenRecords() const {
  nlohmann::json chosen = nlohmann::json::array();
  const int64_t first = FirstRowIndex(FCurPage);
  for (int row = 1; row < grid_->RowCount(); ++row) {
    bool ticked = false;
    // Row 1 holds record first, so with first at 20 a tick in row 3 means record 22. This reverses
    // the row calculation in GotoPage, and the two must change together.
    const int64_t index = first + row - 1;
    if (!grid_->GetCheckBoxState(kPaymentDocumentCheckColumn, row, ticked) || !ticked) continue;
    if (index < static_cast<int64_t>(result_.size())) chosen.push_back(result_[static_cast<size_t>(index)]);
  }
  return chosen;
}

void TFrmDzjksdy32::btnPrintClick(vcl::TObject*) {
  const nlohmann::json chosen = ChosenRecords();
  if (chosen.empty()) return common::Warn("请选择需要打印的数据。");
  std::string id;
  common::GetIBaseFuncs()->NewUniqueId(id);
  // The folder is created before printing because the service is handed a path inside it. The
  // unique id keeps one print from overwriting the file of another.
  const std::string folder = win::ResolvePathFrom("TEMP", AppFolder());
  win::ForceDirectories(win::ResolvePath(folder));
  const std::string temporary = win::ResolvePathFrom("TEMP\\" + id + kPdfExt, AppFolder());
  bool printed = false;
  {
    ShownProgress progress("电子缴费凭证打印", kPrintProgressMax, "进度");
    printed = common::GetIDzjks32Service()->PrintDzjks(chosen, common::GetIKjywrInfo()->GetDjxh(), temporary,
                                                       progress.Get(), kPrintProgressMax);
  }
  if (!printed) return common::Warn(PaymentDocumentServiceError());
  common::GetIUIService()->ShowInfo("打印成功。", 0);
  // SaveDocument also returns normally when the user cancels or saving fails, so the removal after
  // it covers those cases too.
  SaveDocument(temporary);
  RemoveFile(temporary);
}

void TFrmDzjksdy32::SaveDocument(const std::string& temporary) {
  const std::string target = ChooseDocumentFile();
  if (target.empty()) return;
  if (win::FileExists(target)) {
    if (!common::GetIUIService()->AskYesNo("\"" + target + "\"已经存在，确定覆盖吗？", 0)) return;
    // Replaced by one rename, so that the old file stays whole until the new one takes its place.
    std::error_code failed;
    std::filesystem::rename(win::ResolvePath(temporary), win::ResolvePath(target), failed);
    if (failed) return common::Warn("文件覆盖失败。");
  } else {
    std::error_code failed;
    // Without options copy_file refuses an existing target, so a file that appears after the
    // FileExists check is reported as a failure and not overwritten.
    std::filesystem::copy_file(win::ResolvePath(temporary), win::ResolvePath(target), failed);
    if (failed) return common::Warn("文件保存失败。");
  }
  ShowPdfReaderHint();
  OpenWrittenFile(target);
}

}  // namespace velquor
