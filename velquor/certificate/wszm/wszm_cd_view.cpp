/*
 * Lists the tax slips of a range of issue dates and starts the re-issue of the one whose link is
 * clicked. A search checks the dates, empties the grid, asks the service for the slips and the
 * voided certificates, and keeps the slips sorted in rows_, from which the grid is filled. Grid
 * row n stands for rows_[n - 1], so the two must change together. A click gathers the slip's rows
 * and passes them to one of two ways of re-issuing, depending on the area and a system setting.
 * The area code is read once, at creation, and also decides whether the office column is visible.
 */
#include "velquor/certificate/wszm/wszm_cd_view.h"

#include <array>

#include "common/amount_text.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmWszmCd_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/certificate/wszm/certificate_files.h"
#include "velquor/certificate/disabled_form.h"
#include "velquor/certificate/wszm/yzf_wszm_xx_dialog.h"
#include "velquor/certificate/slip_link_grid.h"
#include "velquor/core/area_values.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/view_look.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"

namespace velquor {

namespace {

// The column widths are applied and saved under this name, so both uses must keep the same one.
constexpr char kReissueLayoutName[] = "view_wszmcd";
constexpr int kColLink = 0;
// These indexes follow the order of kReissueTitles and of the cells array in FillGrid; moving a
// column means changing all three.
constexpr int kReissueColSlip = 2;
constexpr int kReissueColAmount = 3;
constexpr int kReissueColOffice = 5;

const std::array<common::TGridTitle, 7> kReissueTitles = {{{80, "操作"},
                                                           {80, "序号"},
                                                           {120, "电子税票号码"},
                                                           {120, "合计金额"},
                                                           {120, "填发日期"},
                                                           {180, "主管税务机关"},
                                                           {120, "票证号码"}}};

// The lambda runs while the program's statics are being initialised and registers the view under
// its menu code; the bool exists just to make that happen.
[[maybe_unused]] const bool wszmReissueViewRegistered = [] {
  RegisterViewClass(&TFrmWszmCd::StaticClass(), ViewId(kWszmReissueMenuCode));
  return true;
}();

}  // namespace

TFrmWszmCd::TFrmWszmCd(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) {
  forms::BindFrmWszmCd(*this);
}

const TViewClass& TFrmWszmCd::StaticClass() {
  // Built on the first call, so the registration above can use it whatever the order in which
  // statics are initialised.
  static const auto cls = MakeViewClass<TFrmWszmCd>("TFrmWszmCd", &Tfrm_ViewBase::StaticClass());
  return cls;
}

void TFrmWszmCd::FormCreate(vcl::TObject*) {
  // The area must be known before the grid is built, since CreateGrid hides the office column by
  // it.
  area_ = CurrentAreaCode();
  CreateGrid();
}

void TFrmWszmCd::FormShow(vcl::TObject*) {
  // Every show empties both dates, so a search asks for them until they are chosen again.
  dtKjrqq->SetText("");
  dtKjrqz->SetText("");
}

void TFrmWszmCd::FormDestroy(vcl::TObject*) {
  // There is nothing to save if the form goes before its grid was created. A failure to save is
  // logged and does not disturb the closing of the form.
  if (grid_ == nullptr) return;
  try {
    common::SaveGridColumnWidths(*grid_, kReissueLayoutName, kReissueTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmWszmCd.FormDestroy]") + e.what());
  }
}

void TFrmWszmCd::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdWszmCd");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, 10);
  // The title row stands alone at first and is not fixed; FillGrid fixes it once there are data
  // rows beneath it.
  grid_->SetRowCount(1);
  grid_->SetColCount(static_cast<int>(kReissueTitles.size()));
  grid_->SetFixedCols(0);
  grid_->SetFixedRows(0);
  common::ApplyGridTitles(*grid_, kReissueLayoutName, kReissueTitles);
  // Set after the titles are applied so that this width has the last word: 0 hides the column in
  // area 37, and elsewhere it starts at 180.
  grid_->SetColWidths(kReissueColOffice, area_ == "37" ? 0 : 180);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col == kColLink || col == kReissueColOffice) h = vcl::taCenter;
    else if (col == kReissueColAmount) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  common::ApplyLinkColumnsLook(*grid_, [](int col) { return col == kColLink; });
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { GridClickCell(row, col); };
}

void TFrmWszmCd::btnSearchClick(vcl::TObject*) { SearchReissueRows(); }

// Nothing is touched until both dates pass the checks; after that the old list is gone even if the
// query fails.
void TFrmWszmCd::SearchReissueRows() {
  const std::string start = rtl::Copy(dtKjrqq->Text(), 1, 10);
  const std::string end = rtl::Copy(dtKjrqz->Text(), 1, 10);
  if (start.empty()) return common::Warn("请选择开具日期起。");
  if (end.empty()) return common::Warn("请选择开具日期止。");
  // The dates are compared as text, which gives the right order for year-month-day with leading
  // zeros: "2024-03-09" sorts before "2024-03-10".
  if (end < start) return common::Warn("起始日期不能大于结束日期。");
  // The merged link cells are split while their rows still exist, and the title is unfixed before
  // the count drops to one. Emptying rows_ as well keeps a click from reaching the previous
  // result.
  SplitSlipLinks(*grid_);
  grid_->SetFixedRows(0);
  grid_->SetRowCount(1);
  rows_ = nlohmann::json::array();
  auto service = common::GetIWszmService();
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  common::TWaitHint hint("正在查询完税证明补打费款信息");
  nlohmann::json rows;
  nlohmann::json voided;
  std::string error;
  std::string voidedError;
  const bool found = service->synCxWszmBdxx(djxh, start, end, rows, error, nullptr, 0, "");
  // The voided certificates are asked for only after the slips were found. If this second query
  // fails, their window is simply not shown.
  const bool voidedFound = found && service->synCxYzfWszmXx(djxh, djxh, start, end, voided, voidedError, nullptr, 0);
  // The hint is taken down before a message or the window of voided certificates appears.
  hint.Hide();
  if (!found) common::GetIUIService()->ShowInfo(error, 0);
  if (voidedFound && voided.is_array() && !voided.empty()) ShowVoidedCertificates(voided);
  if (!found) return;
  if (rows.is_array()) {
    // Entries that are not objects are dropped, so sorting and filling can rely on named members.
    for (const auto& row : rows) {
      if (row.is_object()) rows_.push_back(row);
    }
  }
  // Sorting brings the rows of one slip next to each other, as the merging of the link cells over
  // a slip needs.
  service->SortByKey(rows_, "dzsphm");
  FillGrid();
}

void TFrmWszmCd::FillGrid() {
  const common::TWaitHint hint("正在加载列表");
  const int count = static_cast<int>(rows_.size());
  grid_->SetRowCount(count + 1);
  grid_->SetFixedRows(count > 0 ? 1 : 0);
  for (int row = 1; row <= count; ++row) {
    const nlohmann::json& item = rows_[static_cast<size_t>(row - 1)];
    grid_->SetRowHeights(row, kHouseGridRowHeight);
    const std::string cells[] = {"补开",
                                 rtl::IntToStr(row),
                                 rtl::JsonMemberText(item, "dzsphm"),
                                 common::GroupedAmountText(MemberAmount(item, "hjje")),
                                 rtl::Copy(rtl::Trim(rtl::JsonMemberText(item, "tfrq")), 1, 10),
                                 TaxOfficeName(rtl::JsonMemberText(item, "kpjgdm")),
                                 rtl::JsonMemberText(item, "pzhm")};
    // The cells array must hold as many entries as the grid has columns, seven here.
    for (int col = 0; col < grid_->ColCount(); ++col) grid_->SetCells(col, row, cells[col]);
  }
  MergeSlipLinks(*grid_, kReissueColSlip, count);
}

void TFrmWszmCd::GridClickCell(int row, int col) {
  // Row 0 is the title. With three entries in rows_, rows 1 to 3 are accepted, and an empty list
  // accepts none.
  if (col != kColLink || row < 1 || row > static_cast<int>(rows_.size())) return;
  // Declared outside the try block, so the form stays disabled until the re-issue has ended,
  // whichever way it ends.
  DisabledForm disabled(*this);
  try {
    // The selection covers the slip's rows and not just the clicked one; number and office are
    // taken from its first row.
    const nlohmann::json selection = SlipSelection(*grid_, rows_, row);
    const std::string dzsphm = rtl::JsonMemberText(selection.at(0), "dzsphm");
    const std::string taxOffice = rtl::JsonMemberText(selection.at(0), "kpjgdm");
    if (!common::GetISyspzxxIntf()->IsZjdzqz() && area_ == "43") return ReissueByServerFiles(dzsphm, taxOffice);
    std::string target;
    if (!ChooseCertificateTarget(dzsphm, target)) return;
    ReissueCertificates(selection, dzsphm, target, taxOffice);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmWszmCd.GridClickCell]") + e.what());
  }
}

}  // namespace velquor
