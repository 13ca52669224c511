/*
 * Shows a unit's registration acceptance records in a grid, a page at a time, with serial numbers
 * that run on over the pages. The form's timer asks for the first page; after that the paging
 * controls move page_, and a page not yet held in pages_ is requested with the continuation
 * numbers kept between calls. FormCreate has to come first, since it settles noGroups_, loads the
 * group ids and creates the grid that the paging writes to. The grid and the export take their
 * cells from the same function, so both show a record alike.
 */
#include "velquor/query/jfdj_jsqk/jfdj_jsqk_view.h"

#include <array>

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/intf/group_service_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmZgjfdjxxjsqkCx_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/payer_djxh.h"
#include "velquor/core/progress_display.h"
#include "velquor/core/record_text.h"
#include "velquor/core/view_look.h"
#include "velquor/core/view_registry.h"
#include "velquor/query/employee_group_condition.h"
#include "velquor/query/fee_query_accessors.h"

namespace velquor {

namespace {

// The constant exists only for its initializer, which files the class under the menu code during
// static initialization.
[[maybe_unused]] const bool jfdjJsqkViewRegistered = [] {
  RegisterViewClass(&TfrmZgjfdjxxjsqkCx::StaticClass(), ViewId(kJfdjJsqkMenuCode));
  return true;
}();

constexpr char kAcceptanceLayoutName[] = "view_ZgjfdjxxjsqkCx";
// Counted from 0, this is the "分组" title below; WriteWorkbook deletes the same column by its own
// literal 4, so both change together.
constexpr int kAcceptanceGroupColumn = 4;

// The order must match the values returned by JfdjJsqkCells, which are placed by position alone.
const std::array<common::TGridTitle, kJfdjJsqkColumnCount> kAcceptanceTitles = {{{50, "序号"},
                                                                                 {100, "姓名"},
                                                                                 {120, "证件类型"},
                                                                                 {120, "证件号码"},
                                                                                 {120, "分组"},
                                                                                 {100, "人员编号"},
                                                                                 {120, "社保经办机构"},
                                                                                 {120, "险种类型"},
                                                                                 {100, "开始缴费月份"},
                                                                                 {100, "停止缴费月份"},
                                                                                 {100, "处理时间"},
                                                                                 {100, "处理状态"},
                                                                                 {180, "失败原因"}}};

}  // namespace

std::string JfdjJsqkStateName(const std::string& code) {
  static const std::array<std::pair<const char*, const char*>, 4> kStates = {
      {{"00", "未处理"}, {"10", "处理成功"}, {"20", "处理失败"}, {"01", "挂起"}}};
  for (const auto& [state, name] : kStates) {
    if (rtl::SameText(code, state)) return name;
  }
  // A code outside the table gives an empty cell, not the raw code.
  return "";
}

// ShowPage reads kJfdjJsqkColumnCount values from the result without a bounds check, so a column
// added or removed here changes that constant and the titles too.
std::vector<std::string> JfdjJsqkCells(int64_t serial, const nlohmann::json& record, const std::string& groupName) {
  const auto text = [&record](const char* key) { return RecordText(record, key); };
  // Decides two cells: the state's text and whether the reason appears. A record in state "10"
  // that still carries a cbsbyy text gets an empty last cell.
  const std::string state = text("cbclzt");
  return {std::to_string(serial),
          text("xm"),
          CodeName(common::GetDictRszjlxGz, text("zjlx")),
          text("zjhm"),
          groupName,
          text("rybh"),
          CodeName(common::GetDictSbjbjg, text("sbjbjgDm")),
          text("xzlxMc"),
          text("ksjfrq"),
          text("tzjfrq"),
          text("cbclsj"),
          JfdjJsqkStateName(state),
          state == "20" ? text("cbsbyy") : std::string()};
}

TfrmZgjfdjxxjsqkCx::TfrmZgjfdjxxjsqkCx(vcl::TComponent* owner, const std::string& params)
    : Tfrm_ViewBase(owner, params) {
  forms::BindfrmZgjfdjxxjsqkCx(*this);
}

TfrmZgjfdjxxjsqkCx::~TfrmZgjfdjxxjsqkCx() = default;

const TViewClass& TfrmZgjfdjxxjsqkCx::StaticClass() {
  static const auto cls = MakeViewClass<TfrmZgjfdjxxjsqkCx>("TfrmZgjfdjxxjsqkCx", &Tfrm_ViewBase::StaticClass());
  return cls;
}

void TfrmZgjfdjxxjsqkCx::FormCreate(vcl::TObject*) {
  page_ = 0;
  // Must be known before CreateGrid, which sizes the group column by it; the id map is loaded only
  // when groups are in use.
  noGroups_ = common::GetICompanyService()->EmployeeListOff(PayerDjxh(), common::GetIKjywrInfo()->GetZgswjg());
  if (!noGroups_)
    common::GetIEmployeeService()->GetYgValueMap(PayerDjxh(), "fzid", groupIds_, kGroupedEmployeesCondition);
  CreateGrid();
  UpdatePrevControls();
  btnExport->SetEnabled(false);
}

void TfrmZgjfdjxxjsqkCx::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdJfdjJsqk");
  common::InitGridStyle(*grid_, pnlGrid, 40, 10);
  grid_->SetColCount(kJfdjJsqkColumnCount);
  grid_->SetRowCount(1);
  grid_->SetFixedRows(0);
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, kAcceptanceLayoutName, kAcceptanceTitles);
  // Width 0 hides the column but keeps its index, so the cells after it need no shifting. It
  // follows ApplyGridTitles so that this width prevails.
  grid_->SetColWidths(kAcceptanceGroupColumn, noGroups_ ? 0 : 120);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == 0 ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
  };
}

void TfrmZgjfdjxxjsqkCx::FormDestroy(vcl::TObject*) {
  // A failure to save the widths is logged and goes no further, so closing the view carries on.
  try {
    if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kAcceptanceLayoutName, kAcceptanceTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmZgjfdjxxjsqkCx.FormDestroy]") + e.what());
  }
}

void TfrmZgjfdjxxjsqkCx::tmrInitTimer(vcl::TObject*) {
  // Turned off before the request, so a further tick cannot fetch a second page.
  tmrInit->SetEnabled(false);
  NextPage();
}

void TfrmZgjfdjxxjsqkCx::imgPageNextClick(vcl::TObject*) { NextPage(); }

void TfrmZgjfdjxxjsqkCx::lblNextClick(vcl::TObject*) { NextPage(); }

void TfrmZgjfdjxxjsqkCx::imgPagePrevClick(vcl::TObject*) { PrevPage(); }

void TfrmZgjfdjxxjsqkCx::lblPrevClick(vcl::TObject*) { PrevPage(); }

void TfrmZgjfdjxxjsqkCx::UpdatePrevControls() {
  imgPagePrev->SetEnabled(page_ > 1);
  lblPrev->SetEnabled(page_ > 1);
}

// The continuation numbers are members shared by the paging and the export, so requests form one
// forward sequence and a page cannot be asked for again.
bool TfrmZgjfdjxxjsqkCx::FetchPage(host::IProgressView* progress, nlohmann::json& records, std::string& error) {
  records = nlohmann::json::array();
  return GetIEmployeeFeeQueries()->FetchJfdjJsqkPage(PayerDjxh(), continuation1_, continuation2_, records, error,
                                                     progress, kJfdjJsqkPageSize);
}

// Moves page_ first and takes it back if nothing arrives. With three pages held and page_ at 3, it
// becomes 4, finds no stored page, requests one, and returns to 3 on an empty answer.
void TfrmZgjfdjxxjsqkCx::NextPage() {
  ++page_;
  UpdatePrevControls();
  if (static_cast<size_t>(page_) <= pages_.size()) return ShowPage();
  nlohmann::json records;
  std::string error;
  bool fetched = false;
  {
    // The block ends the progress display before any message is shown.
    ProgressDisplay progress("正在查询", 100);
    fetched = FetchPage(progress.View(), records, error);
  }
  auto ui = common::GetIUIService();
  if (!fetched || !records.is_array() || records.empty()) {
    --page_;
    UpdatePrevControls();
    ui->ShowInfo(fetched ? "没有更多数据了。" : "获取数据失败，失败原因：" + error, 0);
    return;
  }
  // Here page_ is one more than the number of stored pages, so the appended page is the one
  // ShowPage looks up.
  pages_.push_back(std::move(records));
  ShowPage();
}

void TfrmZgjfdjxxjsqkCx::PrevPage() {
  // Page 1 is the floor. Going back needs no request, as every earlier page is already in pages_.
  if (page_ <= 1) return;
  --page_;
  UpdatePrevControls();
  ShowPage();
}

// Adds up the real page sizes instead of multiplying by 100, so a short page does not upset the
// serials. For page 3 after two pages of 100 it gives 200.
int64_t TfrmZgjfdjxxjsqkCx::RecordsBefore(int32_t page) const {
  int64_t count = 0;
  for (int32_t index = 0; index + 1 < page && static_cast<size_t>(index) < pages_.size(); ++index) {
    count += static_cast<int64_t>(pages_[static_cast<size_t>(index)].size());
  }
  return count;
}

std::string TfrmZgjfdjxxjsqkCx::GroupName(const nlohmann::json& record) {
  if (noGroups_) return "";
  // The ids are filed under a hash of name, document type and document number, so a difference in
  // any of the three texts leaves the record without a group.
  const int index = groupIds_.IndexOfName(common::TCommonUtils::JoinedMD5(
      {RecordText(record, "xm"), RecordText(record, "zjlx"), RecordText(record, "zjhm")}));
  if (index < 0) return "";
  nlohmann::json group;
  // An id that is not a number is looked up as -1; an answer that is no object gives an empty
  // name.
  common::GetIGroupService()->GetGroup(rtl::StrToIntDef(groupIds_.ValueFromIndex(index), -1), group);
  return group.is_object() ? RecordText(group, "fullname") : std::string();
}

void TfrmZgjfdjxxjsqkCx::ShowPage() {
  // The fixed row is released before the grid shrinks to its title row, and is set again only when
  // data rows follow.
  grid_->SetFixedRows(0);
  grid_->SetRowCount(1);
  if (page_ >= 1 && static_cast<size_t>(page_) <= pages_.size()) {
    const nlohmann::json& records = pages_[static_cast<size_t>(page_ - 1)];
    const int64_t before = RecordsBefore(page_);
    rtl::UpdateScope update(*grid_);
    grid_->SetRowCount(static_cast<int>(records.size()) + 1);
    if (!records.empty()) grid_->SetFixedRows(1);
    int row = 1;
    for (const nlohmann::json& record : records) {
      // Row 1 of page 2 gets serial 100 + 1 = 101.
      const std::vector<std::string> cells = JfdjJsqkCells(before + row, record, GroupName(record));
      for (int col = 0; col < kJfdjJsqkColumnCount; ++col) grid_->SetCells(col, row, cells[static_cast<size_t>(col)]);
      ++row;
    }
  }
  // Depends on the stored pages, not the visible one, so export stays available after a later
  // fetch fails.
  btnExport->SetEnabled(!pages_.empty());
}

}  // namespace velquor
