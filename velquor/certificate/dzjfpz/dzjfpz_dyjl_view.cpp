/*
 * Searches, lists, shows and reprints voucher print records. A search turns the two dates into
 * query_, counts the matches and calls GotoPage, which refills records_ and the grid, so grid row
 * r stands for records_[r - 1]. A click on a link cell hands that record on by reference, and the
 * lines fetched for it stay in its "list" member until the page is loaded again. A reprint changes
 * the record first, prints it on a temporary TFrmDzjfpzDy and puts the old count and date back on
 * failure. FormCreate has to come before the rest, since it makes the grid.
 */
#include "velquor/certificate/dzjfpz/dzjfpz_dyjl_view.h"

#include <array>

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "common/payment_voucher_store_accessor.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/png_image_button.h"
#include "controls/nuv_speed_button.h"
#include "dialogs/customed_dlg.h"
#include "forms/FrmDzjfpzDyjl_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "vcl/controls/label.h"
#include "velquor/certificate/dzjfpz/dzjfpz_dy_view.h"
#include "velquor/certificate/voucher_making.h"
#include "velquor/core/area_values.h"
#include "velquor/core/kit_dialog_layouts.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/view_look.h"
#include "velquor/core/deposit_account_routines.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"
#include "velquor/widgets/shell_open.h"
#include "velquor/widgets/condition_header.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// The initializer runs when the module's statics are set up, which registers the class under its
// menu code without a call from elsewhere. Nothing reads the bool, hence maybe_unused.
[[maybe_unused]] const bool dzjfpzDyjlViewRegistered = [] {
  RegisterViewClass(&TFrmDzjfpzDyjl::StaticClass(), ViewId(kDzjfpzDyjlMenuCode));
  return true;
}();

// CreateGrid and FormDestroy both pass this name, so the widths are saved under the same name the
// titles are applied with.
constexpr char kVoucherRecordsLayoutName[] = "view_dzjfpzdyjl";
// These two indexes must follow the order of kVoucherRecordsTitles, where the two "操作" columns
// stand at 3 and 4.
constexpr int kVoucherRecordsViewColumn = 3;
constexpr int kReprintColumn = 4;
constexpr vcl::TColor kVoucherRecordsLinkColor = 0xF48542;
constexpr int kVoucherRecordsExpandedHeight = 126;
constexpr uint32_t kFirstSearchDelayMs = 100;
constexpr int kLinesWidth = 1150;
constexpr int kLinesHeight = 500;

const std::array<common::TGridTitle, 5> kVoucherRecordsTitles = {
    {{220, "电子凭证编号"}, {160, "打印日期"}, {120, "打印次数"}, {80, "操作"}, {80, "操作"}}};

bool LinkColumn(int col) { return col == kVoucherRecordsViewColumn || col == kReprintColumn; }

}  // namespace

TFrmDzjfpzDyjl::TFrmDzjfpzDyjl(vcl::TComponent* owner, const std::string& params)
    : Tfrm_PageViewBase(owner, params) {
  forms::BindFrmDzjfpzDyjl(*this);
}

TFrmDzjfpzDyjl::~TFrmDzjfpzDyjl() = default;

const TViewClass& TFrmDzjfpzDyjl::StaticClass() {
  // Being a function-local static, the class object is built on the first call, so the
  // registration above can use it during static initialization.
  static const auto cls = MakeViewClass<TFrmDzjfpzDyjl>("TFrmDzjfpzDyjl", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TFrmDzjfpzDyjl::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  CreateGrid();
  // Leaves both dates empty, so the first search has no date limits.
  btnResetClick(sender);
}

void TFrmDzjfpzDyjl::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdDzjfpzDyjl");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  common::SwitchOffGridLines(*grid_);
  grid_->SetColCount(static_cast<int>(kVoucherRecordsTitles.size()));
  grid_->SetRowCount(1);
  grid_->SetFixedRows(0);
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, kVoucherRecordsLayoutName, kVoucherRecordsTitles);
  // The two "操作" titles share one header cell across the link columns.
  grid_->MergeCells(kVoucherRecordsViewColumn, 0, 2, 1);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0) h = vcl::taCenter;
    else if (col == kVoucherRecordsViewColumn) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                             vcl::TFont& font) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
    if (row > 0 && LinkColumn(col)) font.SetColor(kVoucherRecordsLinkColor);
  };
  grid_->OnDrawCell = [this](vcl::TObject*, int col, int row, const vcl::TRect& rect, grid::TGridDrawState) {
    // With records listed the header gets no edge lines; they are drawn for it only while it is
    // the sole row.
    if (row == 0 && grid_->RowCount() > 1) return;
    common::DrawCellEdgeLines(*grid_, rect, row == 0 || col != kVoucherRecordsViewColumn);
  };
  grid_->OnGetCellCursor = [this](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    // Tests for a filled link cell below the header, as GridClickCell does, so the hand appears
    // where a click does something.
    const bool link = row > 0 && LinkColumn(col) && !grid_->Cells(col, row).empty();
    cursor = link ? vcl::crHandPoint : vcl::crDefault;
  };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { GridClickCell(row, col); };
}

void TFrmDzjfpzDyjl::FormDestroy(vcl::TObject*) {
  // The grid is null when FormCreate did not get as far as CreateGrid. A failed save is logged and
  // not passed on, so it cannot stop the form from closing.
  if (grid_ == nullptr) return;
  try {
    common::SaveGridColumnWidths(*grid_, kVoucherRecordsLayoutName, kVoucherRecordsTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmDzjfpzDyjl.FormDestroy]") + e.what());
  }
}

void TFrmDzjfpzDyjl::FormShow(vcl::TObject*) { win::PostMessage(Handle(), kDzjfpzDyjlFirstSearch, 0, 0); }

void TFrmDzjfpzDyjl::WndProc(vcl::TMessage& message) {
  if (message.Msg == kDzjfpzDyjlFirstSearch) {
    common::TCommonUtils::Delay(kFirstSearchDelayMs);
    SearchRecords();
    return;
  }
  Tfrm_PageViewBase::WndProc(message);
}

void TFrmDzjfpzDyjl::btnSearchClick(vcl::TObject*) { SearchRecords(); }

void TFrmDzjfpzDyjl::btnResetClick(vcl::TObject*) {
  dtDyrqq->SetText("");
  dtDyrqz->SetText("");
}

void TFrmDzjfpzDyjl::lblExpandClick(vcl::TObject*) {
  // Tag 1 means unfolded. The caption names what the next click does: once unfolded it reads
  // "收起查询条件".
  const bool expand = lblExpand->Tag() != 1;
  lblExpand->SetTag(expand ? 1 : 0);
  lblExpand->SetCaption(expand ? "收起查询条件" : "展开查询条件");
  pnlHead->SetHeight(expand ? kVoucherRecordsExpandedHeight : kFoldedConditionPanelHeight);
}

void TFrmDzjfpzDyjl::pnlHeadPaint(vcl::TObject*) { PaintConditionPanel(*pnlHead, *lblExpand); }

void TFrmDzjfpzDyjl::SearchRecords() {
  nlohmann::json query = nlohmann::json::object();
  const std::string first = dtDyrqq->Text();
  const std::string last = dtDyrqz->Text();
  if (!first.empty()) query["dyrqq"] = first;
  if (!last.empty()) query["dyrqz"] = last;
  // The dates are compared as text, which gives the date order for yyyy-mm-dd: "2023-07-18" sorts
  // before "2023-07-19". Returning before query_ is assigned keeps the list and its paging on the
  // last accepted search.
  if (!first.empty() && !last.empty() && last < first) return common::Warn("开具日期起不能大于开具日期止。");
  query_ = query;
  // FRecordCount has to be set before CalcPageCount, and both come before the first page is
  // loaded.
  FRecordCount = common::GetIPaymentVoucherStore()->CountDzjfpzDyjl(query_);
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
  GotoPage(1);
}

void TFrmDzjfpzDyjl::ClearGrid() {
  // References to elements of records_ are invalid after this assignment.
  records_ = nlohmann::json::array();
  grid_->SetRowCount(1);
  grid_->SetFixedRows(0);
}

bool TFrmDzjfpzDyjl::GotoPage(int32_t page) {
  // The base goes first, because the query below reads FCurPage.
  Tfrm_PageViewBase::GotoPage(page);
  ClearGrid();
  nlohmann::json records;
  // A failed query or an answer that is no array leaves the header alone in the grid, and the
  // result is still true.
  if (!common::GetIPaymentVoucherStore()->QueryDzjfpzDyjl(query_, records, FCurPage, FPageSize) ||
      !records.is_array()) {
    return true;
  }
  records_ = std::move(records);
  // One row more than the records, for the header: three records make four rows.
  grid_->SetRowCount(static_cast<int>(records_.size()) + 1);
  for (size_t index = 0; index < records_.size(); ++index) {
    const int row = static_cast<int>(index) + 1;
    grid_->SetRowHeights(row, kHouseGridRowHeight);
    ShowRecordRow(records_[index], row);
    grid_->SetCells(kVoucherRecordsViewColumn, row, "查看");
    grid_->SetCells(kReprintColumn, row, "重新打印");
  }
  if (grid_->RowCount() > 1) grid_->SetFixedRows(1);
  return true;
}

void TFrmDzjfpzDyjl::ShowRecordRow(const nlohmann::json& record, int row) {
  // Writes the three data columns and leaves the link cells alone, so Reprint can use it to
  // refresh a row already listed.
  grid_->SetCells(0, row, rtl::JsonMemberText(record, "no"));
  grid_->SetCells(1, row, rtl::JsonMemberText(record, "dysj"));
  grid_->SetCells(2, row, std::to_string(MemberInt(record, "dycs", 0)));
}

void TFrmDzjfpzDyjl::GridClickCell(int row, int col) {
  if (row < 1 || row > static_cast<int>(records_.size()) || grid_->Cells(col, row).empty()) return;
  if (col == kVoucherRecordsViewColumn) ShowLines(records_[row - 1]);
  if (col == kReprintColumn) Reprint(records_[row - 1], row);
}

bool TFrmDzjfpzDyjl::FetchLines(nlohmann::json& record) {
  // The presence of "list", even an empty one, marks the lines as fetched. After a failure it
  // stays absent, so the next click asks the store again.
  if (record.contains("list")) return true;
  auto store = common::GetIPaymentVoucherStore();
  nlohmann::json lines;
  if (!store->GetDzjfpzDyjlLines(record.value("id", int64_t{0}), lines)) {
    std::string error;
    store->GetErrorText(error);
    common::Warn(error);
    return false;
  }
  record["list"] = lines.is_array() ? lines : nlohmann::json::array();
  return true;
}

void TFrmDzjfpzDyjl::ShowLines(nlohmann::json& record) {
  if (!FetchLines(record)) return;
  const KitDialogLayoutScope layouts;  // the kit's dialog reads its layout with this plug-in's classes
  // The dialog has no owner, so the pointer frees it. The layout scope is declared before it and
  // therefore outlives it.
  std::unique_ptr<dialogs::Tfrm_CustomedDlg, vcl::Freer> dialog(vcl::Create<dialogs::Tfrm_CustomedDlg>(nullptr));
  dialog->pnl_Bottom->SetVisible(false);
  dialog->SetWidth(kLinesWidth);
  dialog->SetHeight(kLinesHeight);
  dialog->btn_Max->SetVisible(true);
  dialog->lblSysTitle->SetCaption("查看明细");
  // The dialog owns the list view, which goes away with it.
  auto* list = vcl::Create<TFrmDzjfpzDy>(dialog.get());
  list->OnShow = nullptr;  // a line list runs no query
  list->SetParent(dialog->pnlBackground);
  list->SetAlign(vcl::alClient);
  list->ShowAsDetailList(record["list"]);
  list->Show();
  dialog->ShowModal();
}

bool TFrmDzjfpzDyjl::PrintAgain(nlohmann::json& record) {
  std::unique_ptr<TFrmDzjfpzDy, vcl::Freer> engine(vcl::Create<TFrmDzjfpzDy>(nullptr));
  if (CurrentAreaCode() == kVoucherPreviewArea) {
    SumVoucherLines(record);
    return engine->PreviewVouchers4403(nlohmann::json::array({record}));
  }
  // The engine works on a copy. It is copied back below after success and failure alike, because
  // the error text or the PDF path is in it.
  engine->SetCurrentVoucher(record);
  bool printed = false;
  {
    ShownProgress progress("打印处理中", kVoucherPrintProgressMax, "进度");
    printed = engine->PrintVoucherPdf(progress.Get(), kVoucherPrintProgressMax);
  }
  record = engine->CurrentVoucher();
  return printed;
}

void TFrmDzjfpzDyjl::Reprint(nlohmann::json& record, int row) {
  if (!FetchLines(record)) return;
  // The old values are kept as JSON, so a failed print restores them with their types. The new
  // ones go in before printing because the voucher shows its count: 2 becomes 3, and a failure
  // makes it 2 again.
  const nlohmann::json count = record.value("dycs", nlohmann::json(0));
  const nlohmann::json day = record.value("dysj", nlohmann::json(""));
  record["dycs"] = MemberInt(record, "dycs", 0) + 1;
  record["dysj"] = rtl::FormatDateTime("yyyy-mm-dd", rtl::Now());
  // This reference stays valid while keys are added to the record, since nlohmann::json keeps
  // object members in a std::map, whose nodes do not move.
  const nlohmann::json& lines = record["list"];
  if (!lines.empty()) {
    for (const char* key : {"zsjgDm", "jkzh", "yhyywdMc", "skgkMc", "zsswjgMc"}) record[key] = rtl::JsonMemberText(lines[0], key);
    // Without a name in the first line, the tax office is named from its code.
    if (rtl::JsonMemberText(record, "zsswjgMc").empty()) record["zsswjgMc"] = TaxOfficeName(rtl::JsonMemberText(lines[0], "zsjgDm"));
  }
  bool printed = false;
  try {
    printed = PrintAgain(record);
  } catch (const std::exception& e) {
    // Turns the exception into the voucher's error text, so it takes the same way out as a print
    // that returned false.
    SetVoucherError(record, std::string("生成PDF异常：") + e.what());
  }
  if (!printed) {
    record["dycs"] = count;
    record["dysj"] = day;
    // The preview warns by itself and leaves no text.
    if (!rtl::JsonMemberText(record, "errmsg").empty()) common::Warn(rtl::JsonMemberText(record, "errmsg"));
    return;
  }
  ShowRecordRow(record, row);
  if (CurrentAreaCode() == kVoucherPreviewArea) {
    // The preview writes no PDF, so the reprint is reported to the store here and the hint and the
    // opening below are skipped.
    common::GetIPaymentVoucherStore()->SaveDzjfpzReprint(record.value("id", int64_t{0}));
    return;
  }
  ShowPdfReaderHint();
  OpenWrittenFile(rtl::JsonMemberText(record, "pdfFile"));
}

}  // namespace velquor
