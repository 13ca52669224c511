/*
 * Shows the persons of one levy item, or of a list of items, in a modal paged list. A Show
 * function stores the items first; FormShow then picks the visible columns and buttons and runs
 * the first search. A search builds condition_, counts the matches and lets GotoPage load one page
 * into rows_, which the tree's callbacks read whenever a cell is drawn. GotoPage uses condition_
 * as it stands, so text typed into the filter fields changes nothing until the next search.
 */
#include "velquor/declaration/hdsbryxx/hdsbryxx_view.h"

#include <memory>

#include "common/grid_columns.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/tree_header_cell.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/pop_menu_control.h"
#include "forms/frmHdsbryxx_bind.h"
#include "grid/virtual_string_tree.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "velquor/declaration/document_type_choices.h"
#include "velquor/declaration/hdsbryxx/hdsbryxx_columns.h"
#include "velquor/core/row_names.h"

namespace velquor {

namespace {

std::string ItemKey(host::IRcsbMx& item) { return ItemText(item, &host::IRcsbMx::GetTaskKey); }

}  // namespace

TfrmHdsbryxx::TfrmHdsbryxx(vcl::TComponent* owner) : TFrmPageDlgBase(owner) {
  forms::BindfrmHdsbryxx(*this);
}

const vcl::TComponentClass& TfrmHdsbryxx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmHdsbryxx>("TfrmHdsbryxx", &TFrmPageDlgBase::StaticClass());
  return cls;
}

// Must run before ShowModal, because FormShow reads the items, the mode and the state to choose
// columns and buttons.
void TfrmHdsbryxx::SetItem(host::IRcsbMx* item, int state) {
  items_ = {rtl::ComPtr<host::IRcsbMx>(item)};
  several_ = false;
  state_ = state;
}

// The mode is several even for a list of one, so the other methods test several_ and not the
// list's length.
void TfrmHdsbryxx::SetItems(const RcsbMxList& items) {
  items_ = items;
  several_ = true;
  state_ = -1;
}

// The columns are made here because FormShow restores their widths and addresses two of them by
// index.
void TfrmHdsbryxx::FormCreate(vcl::TObject* sender) {
  TFrmPageDlgBase::FormCreate(sender);
  SetUpColumns();
  CreateExportMenu();
}

void TfrmHdsbryxx::CreateExportMenu() {
  btnExportEx = CreateMenuPopControl(*this, btnExport->Parent(), "btnExportEx", "导出",
                                     {{"N1", "导出列表", [this](vcl::TObject* s) { btnExportClick(s); }},
                                      {"PDF1", "导出PDF", [this](vcl::TObject* s) { PDF1Click(s); }}},
                                     pmExport, exportList_);
  // Placed 10 to the right of the print button: with that button at 500 and 80 wide, the drop-down
  // starts at 590.
  btnExportEx->SetBounds(btnPrint->Left() + btnPrint->Width() + 10, btnPrint->Top(), 90, btnPrint->Height());
}

// Printing is offered for one item of a successfully declared record only.
bool TfrmHdsbryxx::PrintOffered() const {
  return !several_ && items_.size() == 1 && items_[0]->GetRecordNo() > 0 && state_ == 1;
}

// A column's index is its position in RyxxColumns(), and CellText takes the same index, so the
// order of that table ties captions, texts and the kRyxxCol constants together.
void TfrmHdsbryxx::SetUpColumns() {
  grid::TVirtualStringTree& list = *vstRyxx;
  list.Header().ClearColumns();
  for (const RyxxColumn& title : RyxxColumns()) {
    grid::TVirtualTreeColumn& column = list.Header().AddColumn();
    column.SetText(title.caption);
    column.SetWidth(title.width);
    column.SetAlignment(title.right ? vcl::taRightJustify : vcl::taLeftJustify);
  }
  list.Header().SetOptions({grid::hoVisible, grid::hoOwnerDraw});
  list.OnHeaderDraw = common::DrawTreeHeaderCell;
  // The tree stores no texts. A node's index is the row's position in rows_, so the nodes must
  // stay top-level and as many as the rows.
  list.OnGetText = [this](vcl::TObject*, grid::PVirtualNode node, int column, grid::TVSTTextType, std::string& text) {
    text = CellText(static_cast<int>(node->Index), column);
  };
  list.OnGetHint = [this](vcl::TObject*, grid::PVirtualNode node, int column, std::string& hint) {
    hint = CellText(static_cast<int>(node->Index), column);
  };
}

// The first item decides for the whole list, also in several-items mode; an empty list or a null
// first item hides the reduction columns.
bool TfrmHdsbryxx::ReductionColumnsShown() const {
  return !items_.empty() && items_.front() != nullptr && ItemText(*items_.front(), &host::IRcsbMx::GetSjly) == "01";
}

void TfrmHdsbryxx::FormShow(vcl::TObject* sender) {
  TFrmPageDlgBase::FormShow(sender);
  common::LoadTreeColumnWidths(vstRyxx, kRyxxWidthSection);
  vstRyxx->Header().Column(kRyxxColJmfe).SetVisible(ReductionColumnsShown());
  vstRyxx->Header().Column(kRyxxColYbtfe).SetVisible(ReductionColumnsShown());
  FillDocumentTypeChoices(*cbbZjlx);
  btnPrint->SetVisible(PrintOffered());
  btnExportEx->SetVisible(PrintOffered());
  btnExport->SetVisible(!PrintOffered());
  // Needed before the first search, since CellText answers with empty text while names_ is null.
  names_ = std::make_unique<RyxxRowTexts>();
  btnSearchClick(nullptr);
}

void TfrmHdsbryxx::FormDestroy(vcl::TObject* sender) {
  TFrmPageDlgBase::FormDestroy(sender);
  FreePopList(exportList_);
  // A failure to store the widths is logged and does not interrupt the closing of the form.
  try {
    common::SaveTreeColumnWidths(vstRyxx, kRyxxWidthSection);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmHdsbryxx.FormDestroy]") + e.what());
  }
}

// "zbid" names the stored record and "dwhdid" the items' keys; in several-items mode the record is the
// last item's that has one, and the keys are those of every item of a record.
void TfrmHdsbryxx::BuildCondition() {
  // Starting from an empty object drops the keys of the previous search, such as a name that has
  // since been cleared.
  condition_ = nlohmann::json::object();
  if (!several_ && !items_.empty() && items_.front()->GetRecordNo() > 0) {
    condition_["zbid"] = std::to_string(items_.front()->GetRecordNo());
    condition_["dwhdid"] = ItemKey(*items_.front());
  } else if (several_) {
    std::string keys;
    for (const auto& item : items_) {
      // Example: items with record numbers 0, 12, 15 and keys A, B, C give zbid "15" and dwhdid
      // "B,C".
      if (item->GetRecordNo() <= 0) continue;
      condition_["zbid"] = std::to_string(item->GetRecordNo());
      keys += (keys.empty() ? "" : ",") + ItemKey(*item);
    }
    // Set even when no item has a record, then as empty text; single mode leaves both keys out in
    // that case.
    condition_["dwhdid"] = keys;
  }
  const std::string xm = rtl::Trim(edtXm->Text());
  const std::string zjlx = ChosenRelatedItem(*cbbZjlx);
  const std::string zjhm = rtl::Trim(edtZjhm->Text());
  if (!xm.empty()) condition_["xm"] = xm;
  if (!zjlx.empty()) condition_["zjlx"] = zjlx;
  if (!zjhm.empty()) condition_["zjhm"] = zjhm;
  condition_["fzid"] = -1;
}

// Several items: the counts add up until the first item of a stored record, whose count ends the sum.
int64_t TfrmHdsbryxx::CountRows() {
  int64_t total = 0;
  for (const auto& item : items_) {
    const int32_t count = item->CountRymx(condition_);
    // Zero and negative counts add nothing: 3, -1 and 4 from items without a record give 7.
    if (count > 0) total += count;
    if (!several_ || item->GetRecordNo() > 0) break;
  }
  return total;
}

// Several items: an item of a stored record gives the page alone; the pages of the others are joined.
nlohmann::json TfrmHdsbryxx::LoadRows(int32_t page, int32_t size) {
  nlohmann::json gathered = nlohmann::json::array();
  for (const auto& item : items_) {
    nlohmann::json rows = nlohmann::json::array();
    // A failed load or a result that is no array counts as an empty page, so the caller can take
    // the size and iterate without a check. The page and size go to each item unchanged.
    if (!item->LoadRymx(condition_, rows, page, size) || !rows.is_array()) rows = nlohmann::json::array();
    if (!several_ || item->GetRecordNo() > 0) return rows;
    for (auto& row : rows) gathered.push_back(std::move(row));
  }
  return gathered;
}

// The sender is not used, so FormShow can pass null. Counting comes first because the page count,
// the buttons and GotoPage depend on FRecordCount.
void TfrmHdsbryxx::btnSearchClick(vcl::TObject*) {
  BuildCondition();
  int64_t total = 0;
  try {
    total = CountRows();
  } catch (const std::exception& e) {
    common::GetIUIService()->ShowWarning(std::string("查询异常：") + e.what(), 0);
    // Leaves the caption, the buttons and the listed rows as they were. Only counting is covered
    // here; an exception while GotoPage loads rows passes on to the caller.
    return;
  }
  FRecordCount = static_cast<int32_t>(total);
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
  btnExport->SetEnabled(FRecordCount > 0);
  btnPrint->SetEnabled(FRecordCount > 0);
  btnExportEx->SetEnabled(FRecordCount > 0);
  GotoPage(1);
}

bool TfrmHdsbryxx::GotoPage(int32_t page) {
  TFrmPageDlgBase::GotoPage(page);
  // Reads FCurPage as the base method left it, not the argument. With no records the items are not
  // asked at all.
  rows_ = FRecordCount > 0 ? LoadRows(FCurPage, FPageSize) : nlohmann::json::array();
  vstRyxx->SetRootNodeCount(static_cast<unsigned>(rows_.size()));
  // Two full pages have the same node count, so the tree is told to repaint and fetch the new
  // texts.
  vstRyxx->Invalidate();
  return !rows_.empty();
}

std::string TfrmHdsbryxx::CellText(int row, int column) const {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size() || column < 0 || column >= kRyxxColumnCount) return "";
  if (names_ == nullptr) return "";
  // The running number continues across pages: when the page's first row index is 20, row 0 is
  // numbered 21. The column check above keeps the subscript inside the row's texts.
  return names_->Texts(rows_[static_cast<size_t>(row)], FirstRowIndex(FCurPage) + row + 1, FRecordCount)[column];
}

// Clears the filter fields without searching, so the list keeps its rows until the next search.
void TfrmHdsbryxx::btnResetClick(vcl::TObject*) {
  edtXm->SetText("");
  edtZjhm->SetText("");
  cbbZjlx->SetItemIndex(0);
}

void ShowHdsbryxxForItem(host::IRcsbMx* item, int state, int recordId) {
  std::unique_ptr<TfrmHdsbryxx, vcl::Freer> form(vcl::Create<TfrmHdsbryxx>(nullptr));
  form->SetItem(item, state);
  form->SetRecordId(recordId);
  form->ShowModal();
}

// Sets no record id, so it stays -1.
void ShowHdsbryxxForItems(const RcsbMxList& items) {
  std::unique_ptr<TfrmHdsbryxx, vcl::Freer> form(vcl::Create<TfrmHdsbryxx>(nullptr));
  form->SetItems(items);
  form->ShowModal();
}

}  // namespace velquor
