/*
 * Loads detail records after the dialog is shown, then filters and pages them in memory. A posted
 * message makes WndProc call LoadRecords, which fills records_, and then Search, which puts the
 * positions of the matching records into passed_; GotoPage draws one page of these. Since passed_
 * points into records_, a reload must be followed by a search before a page is drawn. The codes in
 * xzlxCodes_, read in FormCreate, fix the grid's amount columns, and GotoPage places the amounts
 * by the same list.
 */
#include "velquor/declaration/all_ycl_zgmx_dialog.h"

#include <memory>

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "common/dictionary_tables.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmAllYclZgmx_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/clock.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/application.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/agency_choices.h"
#include "velquor/declaration/document_type_choices.h"
#include "common/wait_hint.h"
#include "velquor/core/view_look.h"
#include "velquor/widgets/date_edit_font.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

constexpr int kYclFixedColumns = 6;
constexpr int kYclHeaderRows = 2;
struct YclFixedColumn {
  int width;
  const char* caption;
};
// The order is that of the values GotoPage puts into its array fixed; change both together.
constexpr YclFixedColumn kYclFixedTitles[kYclFixedColumns] = {
    {60, "序号"}, {100, "姓名"}, {130, "证件类型"}, {180, "证件号码"}, {100, "费款所属期起"}, {100, "费款所属期止"}};
// GotoPage writes yjfe, jmfe and ybtfe in this order under each type, so captions and amounts must
// be kept in step.
constexpr const char* kAmountCaptions[3] = {"应缴费额(元)", "减免费额(元)", "应补(退)费额(元)"};
constexpr int kAmountWidth = 120;

// The buttons disabled for a search and enabled again on every way out.
class SearchButtons {
public:
  explicit SearchButtons(TFrmAllYclZgmx& form) : form_(form) { Enable(false); }
  // The export button is left out here: it keeps the state Search gave it from the number of hits,
  // or stays disabled when an exception ends the search before that.
  ~SearchButtons() {
    form_.btnSearch->SetEnabled(true);
    form_.btnReset->SetEnabled(true);
  }
  void Enable(bool on) {
    form_.btnExport->SetEnabled(on);
    form_.btnSearch->SetEnabled(on);
    form_.btnReset->SetEnabled(on);
  }

private:
  TFrmAllYclZgmx& form_;
};

}  // namespace

TFrmAllYclZgmx::TFrmAllYclZgmx(vcl::TComponent* owner) : TFrmPageDlgBase(owner) {
  forms::BindFrmAllYclZgmx(*this);
}

const vcl::TComponentClass& TFrmAllYclZgmx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmAllYclZgmx>("TFrmAllYclZgmx", &TFrmPageDlgBase::StaticClass());
  return cls;
}

void TFrmAllYclZgmx::FormCreate(vcl::TObject* sender) {
  TFrmPageDlgBase::FormCreate(sender);
  // Must come before CreateGrid, which takes the number of columns from these codes.
  xzlxCodes_ = common::GetICompanyService()->GetXzlxList();
  CreateGrid();
  for (controls::TjwQuillonDateEdit* edit : {dtSsqq, dtSsqz}) {
    SetDateEditFont(*edit, "微软雅黑", 11, 3355443);
    edit->SetDate(rtl::Now());
  }
}

void TFrmAllYclZgmx::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdAllYclZgmx");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  grid::TGridOptions options = grid_->Options();
  options.Exclude(grid::goRowSelect);
  grid_->SetOptions(options);
  const int types = static_cast<int>(xzlxCodes_.size());
  // Each type gets three columns: with two types there are 6 + 3 * 2 = 12, and the second type
  // starts at column 9.
  grid_->SetColCount(kYclFixedColumns + 3 * types);
  // One row stays below the title rows, as a VCL grid needs more rows than fixed rows; for the
  // same reason the row count is set before the fixed rows.
  grid_->SetRowCount(kYclHeaderRows + 1);
  grid_->SetFixedRows(kYclHeaderRows);
  grid_->SetFixedCols(0);
  for (int col = 0; col < kYclFixedColumns; ++col) {
    grid_->SetColWidths(col, kYclFixedTitles[col].width);
    grid_->SetCells(col, 1, kYclFixedTitles[col].caption);
  }
  // Row 0 holds the type names and row 1 the captions, so the part of row 0 above the fixed
  // columns becomes one cell without text.
  grid_->MergeCells(0, 0, kYclFixedColumns, 1);
  common::DictTable typeNames;
  common::GetDictXzlx(typeNames);
  for (int type = 0; type < types; ++type) {
    const int first = kYclFixedColumns + 3 * type;
    for (int part = 0; part < 3; ++part) {
      grid_->SetColWidths(first + part, kAmountWidth);
      grid_->SetCells(first + part, 1, kAmountCaptions[part]);
    }
    std::string name;
    // Without the dictionary the heading stays empty, but the type keeps its columns, so the
    // column arithmetic in GotoPage still holds.
    if (typeNames) typeNames->GetName(xzlxCodes_[static_cast<size_t>(type)], name);
    grid_->SetCells(first, 0, name);
    grid_->MergeCells(first, 0, 3, 1);
  }
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row < kYclHeaderRows || col == 0) h = vcl::taCenter;
    else if (col >= kYclFixedColumns) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row < kYclHeaderRows ? kHouseHeaderColor : vcl::clWhite);
  };
  ClearGrid();
}

void TFrmAllYclZgmx::ClearGrid() {
  grid_->SetRowCount(kYclHeaderRows + 1);
  grid_->ClearRows(kYclHeaderRows, 1);
  // The one row that has to remain is hidden by its height of 0; GotoPage gives the height back
  // once there is something to show.
  grid_->SetRowHeights(kYclHeaderRows, 0);
}

void TFrmAllYclZgmx::FormShow(vcl::TObject* sender) {
  TFrmPageDlgBase::FormShow(sender);
  FillDocumentTypeChoices(*cbbZjlx);
  AdjustComboDropWidth(*cbbZjlx);
  nlohmann::json units = nlohmann::json::array();
  common::GetICompanyService()->GetAllDwbhList(common::GetIKjywrInfo()->GetZgswjg(), "", "", units);
  cbbDwbh->Items().Clear();
  // Entry 0 stands for no unit, which is why cbbDwbhChange and ReadFilter use the box's text only
  // from index 1 on.
  cbbDwbh->Items().Add(kChooseText);
  if (units.is_array()) {
    for (const nlohmann::json& unit : units) {
      if (unit.is_string()) cbbDwbh->Items().Add(unit.get<std::string>());
    }
  }
  // Resets without searching, because the records are loaded only when the message posted next is
  // handled, after FormShow has returned.
  Reset(false);
  win::PostMessage(Handle(), kAllYclZgmxLoadMessage, 0, 0);
}

void TFrmAllYclZgmx::WndProc(vcl::TMessage& message) {
  if (message.Msg != kAllYclZgmxLoadMessage) return TFrmPageDlgBase::WndProc(message);
  // This hint lasts through loading and searching, so Search is told not to show its own.
  common::TWaitHint hint("正在加载，请稍候");
  LoadRecords();
  Search(false);
}

void TFrmAllYclZgmx::LoadRecords() {
  rtl::ComPtr<host::IRcsbMxItems> items;
  common::GetIHdsbMgr()->GetZgmxTasks(items);
  // Sized once and never grown, because each source holds a pointer to its element here; a
  // reallocation would leave those pointers dangling. The vector must also outlive the call of
  // LoadYclRecords. When no items object came back it is empty, and so is the list of sources.
  std::vector<host::TSbRymxList> details(items != nullptr ? static_cast<size_t>(items->GetCount()) : 0);
  std::vector<YclZgmxSource> sources;
  for (size_t index = 0; index < details.size(); ++index) {
    rtl::ComPtr<host::IRcsbMx> item = items->GetItem(static_cast<int32_t>(index));
    YclZgmxSource source;
    item->GetSbjbjgDm(source.sbjbjgDm);
    item->GetDwbh(source.dwbh);
    item->GetXzlxDm(source.xzlxDm);
    item->GetSbrymxList(details[index]);
    source.details = &details[index];
    sources.push_back(std::move(source));
  }
  records_ = LoadYclRecords(sources);
}

void TFrmAllYclZgmx::cbbDwbhChange(vcl::TObject*) {
  host::CodeList agencies;
  const std::string dwbh = cbbDwbh->ItemIndex() > 0 ? cbbDwbh->Text() : "";
  auto company = common::GetIKjywrInfo();
  common::GetICompanyService()->GetSbjbjgList(company->GetDjxh(), company->GetZgswjg(), dwbh, agencies);
  common::DictTable names;
  common::GetDictSbjbjg(names);
  // Runs parallel to the box's entries, index for index. Every entry added therefore needs its
  // related text, also when the dictionary has no name for a code and the entry is blank.
  rtl::StringList related;
  cbbSbjbjg->Items().Clear();
  cbbSbjbjg->Items().Add(kChooseText);
  related.Add(kChooseText);
  for (const std::string& code : agencies) {
    std::string name;
    if (names) names->GetName(code, name);
    cbbSbjbjg->Items().Add(name);
    related.Add(code);
  }
  cbbSbjbjg->SetRelateItems(related);
  cbbSbjbjg->SetItemIndex(0);
  AdjustComboDropWidth(*cbbSbjbjg);
}

void TFrmAllYclZgmx::btnResetClick(vcl::TObject*) { Reset(true); }

void TFrmAllYclZgmx::Reset(bool search) {
  edtXm->SetText("");
  edtZjhm->SetText("");
  dtSsqq->SetText("");
  dtSsqz->SetText("");
  cbbZjlx->SetItemIndex(0);
  cbbDwbh->SetItemIndex(0);
  // Called directly, and after the unit box went back to entry 0, since it reads that box: the
  // agencies are then refilled for no particular unit and the first entry is chosen.
  cbbDwbhChange(nullptr);
  if (search) Search(false);
}

YclZgmxFilter TFrmAllYclZgmx::ReadFilter() {
  // The values go to the filter's fields by position, so their order must follow the struct's.
  return {rtl::Trim(edtXm->Text()),   ChosenRelatedItem(*cbbZjlx),
          rtl::Trim(edtZjhm->Text()), dtSsqq->Text(),
          dtSsqz->Text(),             cbbDwbh->ItemIndex() > 0 ? cbbDwbh->Text() : "",
          ChosenRelatedItem(*cbbSbjbjg)};
}

// Accepts both months empty or both given with the start not after the end; otherwise it warns,
// moves the focus to the edit concerned and returns false. The months are compared as text, which
// gives the right order only for year-first text of fixed width, such as "2024-02" after
// "2024-01".
bool TFrmAllYclZgmx::CheckMonths(const YclZgmxFilter& filter) {
  auto refuse = [](const std::string& text, controls::TjwQuillonDateEdit& edit) {
    common::Warn(text);
    // Setting the focus to a control that cannot take it raises an exception in the VCL, hence the
    // check.
    if (edit.CanFocus()) edit.SetFocus();
    return false;
  };
  if (filter.ssqq.empty() && !filter.ssqz.empty()) return refuse("请选择费款所属期起", *dtSsqq);
  if (!filter.ssqq.empty() && filter.ssqz.empty()) return refuse("请选择费款所属期止", *dtSsqz);
  if (filter.ssqq > filter.ssqz) return refuse("费款所属期起不能大于费款所属期止", *dtSsqq);
  return true;
}

void TFrmAllYclZgmx::btnSearchClick(vcl::TObject*) { Search(true); }

void TFrmAllYclZgmx::Search(bool withHint) {
  const YclZgmxFilter filter = ReadFilter();
  query_ = nlohmann::json::object();
  common::GetIHdsbMgr()->NewZgmxQuery(query_);
  query_["xm"] = filter.xm;
  query_["zjlx"] = filter.zjlx;
  query_["zjhm"] = filter.zjhm;
  query_["ssqq"] = filter.ssqq;
  query_["ssqz"] = filter.ssqz;
  query_["dwbh"] = filter.dwbh;
  query_["sbjbjgDm"] = filter.sbjbjgDm;
  // Returns before the grid is cleared, so refused months leave the rows and the record count on
  // display as they were.
  if (!CheckMonths(filter)) return;
  // Null when the caller already shows a hint. Hint and buttons are both tied to this scope and
  // are undone on return as well as on an exception.
  std::unique_ptr<common::TWaitHint> hint = withHint ? std::make_unique<common::TWaitHint>("正在查询，请稍候") : nullptr;
  SearchButtons buttons(*this);
  ClearGrid();
  passed_ = SearchYclRecords(records_, filter);
  // The order counts: the number of records is set before the pages are worked out, and both
  // before the first page is asked for.
  FRecordCount = static_cast<int32_t>(passed_.size());
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
  btnExport->SetEnabled(FRecordCount > 0);
  vcl::Application->ProcessMessages();
  GotoPage(1);
}

// Draws the rows of one page from passed_. The base class is called first and FCurPage, not the
// argument, is used from then on. With no hits it returns false and leaves the grid as ClearGrid
// made it.
bool TFrmAllYclZgmx::GotoPage(int32_t page) {
  TFrmPageDlgBase::GotoPage(page);
  if (passed_.empty()) return false;
  common::DictTable documentTypes;
  common::GetDictZjlx(documentTypes);
  const int64_t first = FirstRowIndex(FCurPage);
  // The last page may be short: with 45 hits, a page starting at 40 and the next at 60, last is
  // 45. The grid then has 2 + 5 = 7 rows, and index 40 appears in row 2 with the number 41.
  const int64_t last = std::min<int64_t>(FirstRowIndex(FCurPage + 1), static_cast<int64_t>(passed_.size()));
  rtl::UpdateScope update(*grid_);
  grid_->SetRowCount(kYclHeaderRows + static_cast<int>(std::max<int64_t>(last - first, 1)));
  // Needed because a record writes amounts only for the types it has; the other cells would keep
  // the text of the page shown before.
  grid_->ClearRows(kYclHeaderRows, grid_->RowCount() - kYclHeaderRows);
  for (int64_t index = first; index < last; ++index) {
    const YclRyMx& record = records_[passed_[static_cast<size_t>(index)]];
    const int row = kYclHeaderRows + static_cast<int>(index - first);
    std::string typeName;
    if (documentTypes) documentTypes->GetName(record.zjlx, typeName);
    const std::string fixed[kYclFixedColumns] = {std::to_string(index + 1), record.xm, typeName, record.zjhm,
                                                 record.ssqq, record.ssqz};
    for (int col = 0; col < kYclFixedColumns; ++col) grid_->SetCells(col, row, fixed[col]);
    for (const MergedYclRyxzMx& merged : record.merged) {
      for (size_t type = 0; type < xzlxCodes_.size(); ++type) {
        // Codes are matched without regard to case. An amount whose type has no column in the grid
        // is not shown.
        if (!rtl::SameText(xzlxCodes_[type], merged.xzlxDm)) continue;
        const int col = kYclFixedColumns + 3 * static_cast<int>(type);
        grid_->SetCells(col, row, common::GroupedAmountText(merged.amounts.yjfe));
        grid_->SetCells(col + 1, row, common::GroupedAmountText(merged.amounts.jmfe));
        grid_->SetCells(col + 2, row, common::GroupedAmountText(merged.amounts.ybtfe));
      }
    }
  }
  // Undoes the height of 0 that ClearGrid gave the first data row, which would otherwise stay
  // hidden.
  grid_->SetRowHeights(kYclHeaderRows, kHouseGridRowHeight);
  return true;
}

void ShowAllYclZgmx() {
  // Without an owner the dialog belongs to this pointer alone, which frees it after ShowModal
  // returns or throws.
  std::unique_ptr<TFrmAllYclZgmx, vcl::Freer> dialog(vcl::Create<TFrmAllYclZgmx>(nullptr));
  dialog->ShowModal();
}

}  // namespace velquor
