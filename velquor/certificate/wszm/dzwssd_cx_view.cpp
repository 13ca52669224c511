/*
 * Shows the page of delivered electronic documents: a query by date range, a paged grid, a PDF
 * download per row and the signing of the delivery confirmation. QueryDocuments fills documents_,
 * GotoPage shows one slice of it, and DownloadDocument maps a clicked row back to the same list.
 * signed_ and route_ hold the last confirmation state the service reported and are handed to the
 * signing dialog. FormCreate must build the grid first, because paging writes into it.
 */
#include "velquor/certificate/wszm/dzwssd_cx_view.h"

#include <array>

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmDzwssdCx_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "rtl/number_text.h"
#include "rtl/update_scope.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/timer.h"
#include "velquor/certificate/wszm/certificate_files.h"
#include "velquor/certificate/confirmation_page.h"
#include "velquor/certificate/delivered_document.h"
#include "velquor/certificate/dzwsqrs_dialog.h"
#include "velquor/certificate/tax_doc_error.h"
#include "velquor/certificate/wszm_rows.h"
#include "velquor/core/area_values.h"
#include "velquor/core/file_names.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/view_look.h"
#include "velquor/core/home_services.h"
#include "velquor/widgets/date_edit_font.h"
#include "common/wait_hint.h"

namespace velquor {

namespace {

// The constant exists so that its initialiser registers the view class when the module is loaded;
// nothing reads its value.
[[maybe_unused]] const bool deliveredDocsViewRegistered = [] {
  RegisterViewClass(&TFrmDzwssdCx::StaticClass(), ViewId(kDeliveredDocsMenuCode));
  return true;
}();

// InitGrid and FormDestroy must pass the same section, or saved column widths would not be found
// again.
constexpr char kDeliveredDocsGridSection[] = "TFrmDzwssdCx_182";
constexpr int kSerialColumn = 0;
// Position of "操作" in the title list; it has to move when a column is added before it.
constexpr int kDownloadColumn = 9;
constexpr vcl::TColor kDeliveredDocsHeaderColor = 15788009;  // $F0EBE9
constexpr vcl::TColor kDeliveredDocsLinkColor = 16025922;    // $F48542
constexpr char kBusy[] = "正在处理";

// The order here sets the column numbers, and ShowDocumentRow lists its cells in the same order.
const std::array<common::TGridTitle, 10> kDeliveredDocsTitles = {{{50, "序号"},
                                                                  {140, "纳税人识别号"},
                                                                  {180, "纳税人名称"},
                                                                  {180, "受送达人"},
                                                                  {180, "送达文书UUID"},
                                                                  {180, "文书名称"},
                                                                  {180, "文书字轨"},
                                                                  {160, "文书制作日期"},
                                                                  {160, "文书送达日期"},
                                                                  {60, "操作"}}};

std::string DownloadCaption(common::ITaxDocContentItem& document) {
  // Only the state "0" counts as not yet downloaded; any other value offers a repeated download.
  return document.GetXZZT() == "0" ? "下载" : "重新下载";
}

}  // namespace

TFrmDzwssdCx::TFrmDzwssdCx(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindFrmDzwssdCx(*this);
}

const TViewClass& TFrmDzwssdCx::StaticClass() {
  // Built on the first call and then kept, so the address given to the registration stays valid.
  static const auto cls = MakeViewClass<TFrmDzwssdCx>("TFrmDzwssdCx", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TFrmDzwssdCx::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  area_ = CurrentAreaCode();
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("gridDzws");
  InitGrid();
  const double today = rtl::DateOf(rtl::Now());
  // The default range runs from the first day of last month to today: on 2024-03-15 it is
  // 2024-02-01 to 2024-03-15.
  dtSdrqq->SetText(rtl::FormatDateTime("yyyy-mm-dd", rtl::StartOfTheMonth(rtl::IncMonth(today, -1))));
  dtSdrqz->SetText(rtl::FormatDateTime("yyyy-mm-dd", today));
  for (auto* edit : {dtSdrqq, dtSdrqz}) {
    // With the edit control disabled the dates are not typed by hand, which helps keep the
    // "yyyy-mm-dd" form that QueryDocuments compares as text.
    edit->EditControl().SetEnabled(false);
    SetDateEditFont(*edit, "微软雅黑", 11, 3355443);
  }
}

void TFrmDzwssdCx::InitGrid() {
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == kSerialColumn ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                             vcl::TFont& font) {
    brush.SetColor(row == 0 ? kDeliveredDocsHeaderColor : vcl::clWhite);
    if (row > 0 && col == kDownloadColumn) font.SetColor(kDeliveredDocsLinkColor);
  };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) {
    // Row 0 is the title row; whether a data row has a document behind it is tested in
    // DownloadDocument.
    if (row != 0 && col == kDownloadColumn) DownloadDocument(row);
  };
  // A grid with a fixed title row needs at least one more row, so an empty one is kept and hidden
  // with height 0.
  grid_->SetRowCount(2);
  grid_->SetColCount(static_cast<int>(kDeliveredDocsTitles.size()));
  grid_->SetFixedCols(0);
  grid_->SetFixedRows(1);
  grid_->SetRowHeights(1, 0);
  // Titles are applied after the column count, when all ten columns exist.
  common::ApplyGridTitles(*grid_, kDeliveredDocsGridSection, kDeliveredDocsTitles);
}

void TFrmDzwssdCx::FormShow(vcl::TObject*) {
  std::string from;
  std::string to;
  auto functions = common::GetIBaseFuncs();
  functions->GetParamValue(Params(), "sdrqq", from);
  functions->GetParamValue(Params(), "sdrqz", to);
  if (!from.empty()) dtSdrqq->SetText(from);
  if (!to.empty()) dtSdrqz->SetText(to);
  // One date from the opener is enough to start a query; the other keeps its default from
  // FormCreate.
  if (!from.empty() || !to.empty()) QueryDocuments();
  // The confirmation check can close the page, so it is left to the timer and not made while the
  // form is still being shown.
  tmrInit->SetEnabled(true);
}

void TFrmDzwssdCx::tmrInitTimer(vcl::TObject*) {
  // Switched off first, so that the check runs once and no further tick arrives while it waits or
  // shows a message.
  tmrInit->SetEnabled(false);
  RefreshConfirmationState();
}

void TFrmDzwssdCx::FormDestroy(vcl::TObject*) {
  // The grid is missing when FormCreate did not get far enough to make it.
  if (grid_ == nullptr) return;
  // Losing the column widths must not stop the form from being destroyed, so the error is only
  // logged.
  try {
    common::SaveGridColumnWidths(*grid_, kDeliveredDocsGridSection, kDeliveredDocsTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmDzwssdCx.FormDestroy]") + e.what());
  }
}

void TFrmDzwssdCx::btnSearchClick(vcl::TObject*) { QueryDocuments(); }
void TFrmDzwssdCx::btnXyqdClick(vcl::TObject*) { SignConfirmation(); }

void TFrmDzwssdCx::QueryDocuments() {
  // Both texts are "yyyy-mm-dd": their order is the dates' order.
  if (dtSdrqz->Text() < dtSdrqq->Text()) return common::Inform("文书送达日期止须大于文书送达日期起");
  auto service = GetITaxDocService();
  service->NewDocQuery(condition_);
  condition_->Setsdrqq(dtSdrqq->Text());
  condition_->Setsdrqz(dtSdrqz->Text());
  rtl::ComPtr<common::ITaxDocContentItems> found;
  bool ok = false;
  {
    // The hint lives only in this block and is gone before a message is shown below.
    common::TWaitHint hint(kBusy);
    ok = service->QueryDocs(condition_.Get(), found, nullptr);
  }
  if (!ok) return common::Inform(TaxDocServiceError());
  // The list is replaced only after a successful query; on failure the old documents and their
  // page stay usable.
  documents_ = found;
  FRecordCount = documents_ ? documents_->GetCount() : 0;
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  // The page count takes no argument and so relies on FRecordCount being set above; only then can
  // page 1 be shown.
  CalcPageCount();
  GotoPage(1);
}

bool TFrmDzwssdCx::GotoPage(int32_t page) {
  // The base class settles the current page first, and the rows below follow FCurPage, not the
  // requested number.
  Tfrm_PageViewBase::GotoPage(page);
  const int64_t count = documents_ ? documents_->GetCount() : 0;
  const int64_t first = FirstRowIndex(FCurPage);
  // The last page may be short: with 45 documents, a page size of 20 and first at 40, last is 45
  // and five rows are shown.
  const int64_t last = std::min<int64_t>(first + FPageSize, count);
  rtl::UpdateScope update(*grid_);
  // Fixed rows must stay fewer than all rows, so they are dropped before the grid shrinks to one
  // row and set again once it has grown.
  grid_->SetFixedRows(0);
  grid_->SetRowCount(1);
  // Without documents on the page the grid returns to the state of InitGrid, a title and one
  // hidden row, whose cells are emptied so that no text of an earlier page remains.
  if (last <= first) {
    grid_->SetRowCount(2);
    grid_->SetFixedRows(1);
    grid_->SetRowHeights(1, 0);
    for (int col = 0; col < grid_->ColCount(); ++col) grid_->SetCells(col, 1, "");
  } else {
    grid_->SetRowCount(static_cast<int>(last - first) + 1);
    grid_->SetFixedRows(1);
    for (int64_t index = first; index < last; ++index) {
      const int row = static_cast<int>(index - first) + 1;
      // Row 1 may have been hidden by an empty result, so the height is set again for each row.
      grid_->SetRowHeights(row, kHouseGridRowHeight);
      ShowDocumentRow(row, *documents_->GetDocItem(static_cast<int32_t>(index)), index);
    }
  }
  return true;
}

void TFrmDzwssdCx::ShowDocumentRow(int row, common::ITaxDocContentItem& document, int64_t index) {
  // The serial number counts through all pages: index 40 shows as 41. The array needs an entry for
  // each grid column, as the loop runs to the column count.
  const std::string cells[] = {rtl::IntToStr(index + 1),  document.GetNSRSBH(),      document.GetNSRMC(),
                               document.GetSSDR(),        document.GetSDWSUUID(),    document.GetDZBZDSZLMC(),
                               document.GetSDWSWSZG(),    document.GetWSZZRQ(),      document.GetLRRQ(),
                               DownloadCaption(document)};
  for (int col = 0; col < grid_->ColCount(); ++col) grid_->SetCells(col, row, cells[col]);
}

void TFrmDzwssdCx::DownloadDocument(int row) {
  if (!documents_) return;
  // The reverse of the mapping in GotoPage: row 1 of a page that begins at index 40 is document
  // 40.
  const int64_t index = FirstRowIndex(FCurPage) + row - 1;
  // This also catches the hidden row of an empty list, where index 0 is not below a count of 0.
  if (index < 0 || index >= documents_->GetCount()) return;
  auto document = documents_->GetDocItem(static_cast<int32_t>(index));
  if (!document) return;
  std::string path;
  // The file is chosen before rendering, so a cancelled dialog costs no work.
  if (!ChoosePdfTarget("电子文书（" + FileNamePart(document->GetSDWSUUID()) + "）.pdf", path)) return;
  std::string error;
  bool rendered = false;
  {
    common::TWaitHint hint(kBusy);
    rendered = RenderDeliveredDocument(document->GetSDWSUUID(), area_, path, error);
  }
  if (!rendered) return common::Inform("下载失败 " + error);
  // The item in the list is marked along with the cell, so DownloadCaption gives the same text
  // when the page is drawn again.
  document->SetXZZT("1");
  grid_->SetCells(kDownloadColumn, row, "重新下载");
  common::Inform("下载成功");
}

void TFrmDzwssdCx::SignConfirmation() {
  auto settings = common::GetISyspzxxIntf();
  std::string templatePath;
  if (!settings->getTemplateFiles(kConfirmationTemplate, templatePath)) {
    rtl::ComPtr<common::IErrorInfo> error;
    // The service may give no error object; the message then ends after its fixed part.
    settings->GetErrorInfo(error);
    return common::Inform("获取确认书模板失败：" + (error ? error->GetMessage() : std::string()));
  }
  std::string startParameter;
  settings->GetXtcs("SWWS_KSRQ", "", startParameter);
  // The dialog gets only the path, so the page object has to stay in scope until the dialog
  // returns.
  const ConfirmationPage page(templatePath, ConfirmationStartDate(startParameter, rtl::DateOf(rtl::Now())));
  // After a change the state is read back from the service, not assumed from the dialog.
  if (ShowDeliveryConfirmation(page.Path(), signed_, route_)) RefreshConfirmationState();
}

void TFrmDzwssdCx::RefreshConfirmationState() {
  // The answer goes into locals first, so a failed call leaves signed_ and route_ as they were.
  bool isSigned = false;
  int32_t route = 0;
  bool ok = false;
  {
    common::TWaitHint hint(kBusy);
    ok = GetITaxDocService()->CheckDocsValid(common::GetIKjywrInfo()->GetDjxh(), isSigned, route, nullptr);
  }
  if (!ok) {
    common::Inform("查询文书确认书失败：" + TaxDocServiceError());
    // Without a known confirmation state the page does not stay open.
    Close();
    return;
  }
  signed_ = isSigned;
  route_ = route;
  if (!signed_) {
    lblHint->SetCaption("温馨提示：单位未签订社保费文书电子送达确认书，可点击【签订电子文书确认书】按钮签订");
    return;
  }
  // Any route other than kRouteTaxPortal is shown under the second name.
  lblHint->SetCaption(std::string("温馨提示：单位已签订社保费文书电子送达确认书，电子文书送达途径为【") +
                      (route_ == kRouteTaxPortal ? "电子税务局" : "Halvenor") +
                      "】，可点击【签订电子文书确认书】按钮变更送达途径");
}

}  // namespace velquor
