/*
 * Runs the query page: it sets up the tree, turns the user's conditions into a stored query and
 * shows the result page by page. Search builds condition_ and the total, then goes to page 1;
 * GotoPage fills records_ through LoadPage, or hands over to the rows-to-columns grid when
 * hzlReady_ is set. The tree holds no texts of its own and asks CellText for them by node index,
 * so records_ and the node count must change together. The condition stays in condition_ for later
 * pages.
 */
#include "velquor/query/sbmx/sbmx_view.h"

#include "common/grid_columns.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/tree_header_cell.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "forms/frmSbmxcx_bind.h"
#include "grid/virtual_string_tree.h"
#include "rtl/format.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/view_look.h"
#include "velquor/core/view_registry.h"
#include "velquor/query/sbmx/busy_view.h"
#include "velquor/query/sbmx/sbmx_cell_texts.h"
#include "velquor/query/sbmx/sbmx_statement.h"
#include "velquor/widgets/header_frame.h"
#include "velquor/widgets/pop_group_tree.h"

namespace velquor {

namespace {

// Registers the view while the program starts, before any code asks for it by its id; the variable
// exists only to run the lambda.
[[maybe_unused]] const bool sbmxViewRegistered = [] {
  RegisterViewClass(&TfrmSbmxcx::StaticClass(), ViewId(kSbmxMenuCode));
  return true;
}();

constexpr char kSbmxLayoutName[] = "sbmxcx1";

}  // namespace

TfrmSbmxcx::TfrmSbmxcx(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindfrmSbmxcx(*this);
}

TfrmSbmxcx::~TfrmSbmxcx() = default;

const TViewClass& TfrmSbmxcx::StaticClass() {
  static const auto cls = MakeViewClass<TfrmSbmxcx>("TfrmSbmxcx", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TfrmSbmxcx::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  // The switches are read before the steps that depend on them, such as creating the second grid.
  ReadSwitches();
  SetInitialDates();
  SetUpColumns();
  vtMain->SetRootNodeCount(0);
  if (switches_.hzlMode) CreateHzlGrid();
  LayoutConditions();
}

void TfrmSbmxcx::SetUpColumns() {
  grid::TVirtualStringTree& tree = *vtMain;
  tree.Header().ClearColumns();
  // The columns are added in the order of their numbers, because the tree passes the column's
  // index straight to CellText.
  for (int index = 0; index < kSbmxColumnCount; ++index) {
    grid::TVirtualTreeColumn& column = tree.Header().AddColumn();
    column.SetText(SbmxColumnTitles()[index].caption);
    column.SetWidth(SbmxColumnTitles()[index].width);
    column.SetAlignment(SbmxColumnRightAligned(index) ? vcl::taRightJustify : vcl::taLeftJustify);
  }
  tree.Header().SetOptions({grid::hoVisible, grid::hoOwnerDraw});
  tree.OnHeaderDraw = common::DrawTreeHeaderCell;
  // A cell whose text cannot be produced keeps the text it had.
  const auto produce = [this](grid::PVirtualNode node, int column, std::string& text) {
    try {
      text = CellText(static_cast<int>(node->Index), column);
    } catch (const std::exception&) {
    }
  };
  tree.OnGetText = [produce](vcl::TObject*, grid::PVirtualNode node, int column, grid::TVSTTextType,
                             std::string& text) { produce(node, column, text); };
  tree.OnGetHint = [produce](vcl::TObject*, grid::PVirtualNode node, int column, std::string& hint) {
    produce(node, column, hint);
  };
  tree.OnPaintText = [](vcl::TObject*, vcl::TCanvas& canvas, grid::PVirtualNode, int, grid::TVSTTextType) {
    canvas.Font().SetColor(kHouseTextColor);
  };
}

// Throws for a row that is not loaded and before FormShow has made texts_; the tree's handlers
// catch this. The number passed along runs on across pages: a first index of 20 and row 4 give 25.
std::string TfrmSbmxcx::CellText(int row, int column) const {
  if (texts_ == nullptr || row < 0 || static_cast<size_t>(row) >= records_.size()) {
    throw rtl::Exception("no such row");
  }
  return texts_->Text(records_[static_cast<size_t>(row)], column, FirstRowIndex(FCurPage) + row + 1);
}

void TfrmSbmxcx::FormShow(vcl::TObject*) {
  common::LoadTreeColumnWidths(vtMain, kSbmxLayoutName);
  // The three levy columns and the insurance type column replace each other, so just one of the
  // two sets is visible.
  const bool levyShown = !switches_.showXzlx;
  for (int column : {kSbmxColZsxm, kSbmxColZspm, kSbmxColZszm}) vtMain->Header().Column(column).SetVisible(levyShown);
  vtMain->Header().Column(kSbmxColXzlx).SetVisible(!levyShown);
  vtMain->Header().Column(kSbmxColGroup).SetVisible(!switches_.noGrouping && !switches_.splitStore);
  texts_ = std::make_unique<SbmxCellTexts>();
  FillUnitNumbers();
  FillLevyItems("", "");
  FillPaymentTypes();
}

void TfrmSbmxcx::FormDestroy(vcl::TObject*) {
  // A failure to save the widths is only logged, so that it cannot stop the form from closing.
  try {
    common::SaveTreeColumnWidths(vtMain, kSbmxLayoutName);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmSbmxcx.FormDestroy]") + e.what());
  }
}

void TfrmSbmxcx::tmrSearchTimer(vcl::TObject*) {
  // Switched off first, so that the timer fires once and not again while the search is running.
  tmrSearch->SetEnabled(false);
  CheckUndownloaded(false);
  Search();
}

void TfrmSbmxcx::btnSearchClick(vcl::TObject*) { Search(); }

void TfrmSbmxcx::btnSyncClick(vcl::TObject*) {
  if (CheckUndownloaded(true)) Search();
}

void TfrmSbmxcx::ApplyPageSize() {
  Tfrm_PageViewBase::ApplyPageSize();
  // A new page size changes the page count, so the search runs again and returns to page 1.
  Search();
}

void TfrmSbmxcx::Search() {
  if (!CheckConditions()) return;
  // Cleared at the start so that a message from an earlier search is not shown again.
  hzlMessage_.clear();
  {
    BusyView busy(*this, "正在查询");
    condition_ = BuildCondition();
    // Rows-to-columns pages count persons; a failed person query leaves the last total standing.
    const int total = switches_.hzlMode ? SearchHzl() : common::GetIHdsbDAO()->CountSbmx(condition_);
    // Zero is a valid total and goes on to GotoPage, which empties the view; a negative one skips
    // the paging altogether.
    if (total >= 0) {
      FRecordCount = total;
      lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
      CalcPageCount();
      GotoPage(1);
    }
  }
  // Shown after the block has ended and the busy view is gone.
  if (!hzlMessage_.empty()) common::GetIUIService()->ShowWarning(hzlMessage_, 0);
  btnExport->SetEnabled(FRecordCount > 0);
}

bool TfrmSbmxcx::GotoPage(int32_t page) {
  // The base goes first because the loaders below take the page from FCurPage.
  Tfrm_PageViewBase::GotoPage(page);
  if (hzlReady_) {
    if (FRecordCount > 0) LoadHzlPage();
    else ClearHzlGrid();
    return true;
  }
  if (FRecordCount > 0) {
    LoadPage();
  } else {
    records_ = nlohmann::json::array();
    vtMain->SetRootNodeCount(0);
    vtMain->Invalidate();
  }
  return true;
}

void TfrmSbmxcx::LoadPage() {
  BusyView busy(*this, "正在加载数据");
  nlohmann::json rows = nlohmann::json::array();
  common::GetIHdsbDAO()->QuerySbmx(condition_, rows, FCurPage, FPageSize);
  // An answer that is not an array counts as no rows. records_ is filled before the node count is
  // set, so each node the tree asks about has its record.
  records_ = rows.is_array() ? std::move(rows) : nlohmann::json::array();
  vtMain->SetRootNodeCount(static_cast<unsigned>(records_.size()));
  // Repaints even when the new page has as many rows as the last one and the node count stays the
  // same.
  vtMain->Invalidate();
}

void TfrmSbmxcx::lblExpandClick(vcl::TObject*) {
  constexpr int kCollapsed = 56, kExpanded = 210, kExpandedHzl = 181;
  // The label's Tag holds the state, 1 meaning expanded. pnlTopPaint reads it to draw the frame,
  // so it is set before the panel is repainted.
  const bool expand = lblExpand->Tag() != 1;
  pnlTop->SetHeight(expand ? (switches_.hzlMode ? kExpandedHzl : kExpanded) : kCollapsed);
  lblExpand->SetCaption(expand ? "收起查询条件" : "展开查询条件");
  lblExpand->SetTag(expand ? 1 : 0);
  pnlTop->Invalidate();
}

void TfrmSbmxcx::pnlTopPaint(vcl::TObject*) {
  vcl::TCanvas* canvas = pnlTop->Canvas();
  if (canvas == nullptr) return;
  DrawHeaderFrame(*canvas, lblExpand->Tag() == 1, lblExpand->BoundsRect(), pnlTop->ClientRect());
}

}  // namespace velquor
