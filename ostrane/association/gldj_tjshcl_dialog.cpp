/*
 * Lists a company's units for association, collects their materials and submits them, with layout
 * and actions depending on the mode. FormShow applies the mode and posts a message that makes Load
 * query the service, merge in the stored applications and fill the grid. list_.rows holds the
 * data, while shown_ maps grid rows to list indexes, so after rows are added or removed FillGrid
 * has to rebuild the mapping. Submitting goes through CheckBeforeSubmit, SubmitRows and
 * ShowResults, for the whole list or for one group.
 */
#include "ostrane/association/gldj_tjshcl_dialog.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "common/grid_col_merge.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/intf/dwjfwgldj_intf.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/form_shadow.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmGldjTjshcl_bind.h"
#include "grid/adv_string_grid.h"
#include "ostrane/association/association_row_text.h"
#include "ostrane/association/contact_dialog.h"
#include "ostrane/association/append_dwlb_dialog.h"
#include "ostrane/association/dwtj_result_dialog.h"
#include "ostrane/association/upload_adjust_dialog.h"
#include "ostrane/association/view_adjust_files_dialog.h"
#include "ostrane/association/materials_file_list.h"
#include "ostrane/association/materials_folder.h"
#include "ostrane/core/form_classes.h"
#include "ostrane/core/grid_metrics.h"
#include "ostrane/core/ostrane_accessors.h"
#include "ostrane/core/association_link_hit.h"
#include "common/wait_hint.h"
#include "rtl/update_scope.h"
#include "win/path.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/cursor.h"
#include "win/message_queue.h"

namespace ostrane {

namespace {

constexpr char kUnitGridSection[] = "TfrmGldjTjshcl_InitGrid";
constexpr int kEmptyBand = 45;
constexpr int kEmbeddedWidth = 680;
constexpr int kWideWidth = 1022;
constexpr int kEmbeddedMargin = 10;
constexpr vcl::TColor kTextColor = 3355443;

// The values are grid column indexes and follow the order of kUnitTitles.
enum Column { kColDwbh, kColAgency, kColMatch, kColResult, kColOpinion, kColLinks };

const common::TGridTitle kUnitTitles[] = {{150, "单位编号"}, {250, "社保经办机构"}, {90, "匹配类型"},
                                      {100, "审核结果"}, {170, "审核意见"}, {218, "操作"}};
// Covers the first four columns only: in the embedded view the opinion is hidden and FitLinkColumn
// sizes the links.
const int kEmbeddedWidths[] = {100, 150, 70, 75};

constexpr char kModeTwoText[] =
    "温馨提示：\n以下为上次关联登记审批未通过的单位参保信息，可再次提交关联登记申请，如需新增单位，请点击【添加单位】按钮。";
constexpr char kModeOneText[] =
    "温馨提示：\n以下为上次关联登记提交失败的单位参保信息，可再次提交关联登记申请，如需新增单位，请点击【添加单位】按钮。";
constexpr char kModeZeroText[] =
    "单位税务登记信息和社保登记信息未关联，请添加单位参保登记信息并上传审核材料。\n"
    "提交关联参保登记信息后，审核结果预计等待2-3个工作日。";
constexpr char kListEmptyText[] = "单位税务登记信息和社保登记信息列表为空，请添加单位信息";
constexpr char kNoMatchText[] = "单位税务登记信息和社保登记信息无法匹配，请添加单位信息";

// Not owned; set only while ShowAssociationRegistrationForCompany runs its form.
TfrmGldjTjshcl* openManager = nullptr;

// The agency column is in none of the sets, so the rows of a merged group still show their own
// agencies.
std::vector<int> MergeColumns(TGldjMode mode) {
  switch (mode) {
    case TGldjMode::AddCompany: return {kColDwbh, kColMatch, kColResult};
    case TGldjMode::Embedded: return {kColDwbh, kColMatch, kColResult, kColOpinion};
    default: return {kColDwbh, kColMatch, kColResult, kColOpinion, kColLinks};
  }
}

// The hint repeats the caption, so a text too long for its label can still be read in full.
void SetClippedCaption(vcl::TLabel* label, const std::string& text) {
  if (label == nullptr) return;
  label->SetCaption(text);
  label->SetHint(text);
  label->SetShowHint(true);
}

// The three folders of a row's kinds, or rtl::Exception when its numbers cannot name one.
std::array<std::string, 3> FoldersOfRow(const nlohmann::json& row) {
  return MaterialFolders(RowText(row, "djxh"), RowText(row, "dwbh"));
}

// One missing file is enough for false. The names are appended directly, so folder has to end with
// a separator.
bool ListHasAllFiles(const std::string& folder, const std::string& list) {
  for (const std::string& name : SplitFileList(list)) {
    if (!win::FileExists(folder + name)) return false;
  }
  return true;
}

}  // namespace

TfrmGldjTjshcl::TfrmGldjTjshcl(vcl::TComponent* owner) : Tfrm_CustomDlgNew(owner) {
  forms::BindfrmGldjTjshcl(*this);
}

const vcl::TComponentClass& TfrmGldjTjshcl::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmGldjTjshcl>("TfrmGldjTjshcl", &dialogs::Tfrm_CustomDlgNew::StaticClass());
  return cls;
}

void TfrmGldjTjshcl::LoadLayout() { LoadOstraneLayout(*this); }

void TfrmGldjTjshcl::SetCompany(const common::TKjywrEntity& company) { company_ = company; }

void TfrmGldjTjshcl::SetMode(TGldjMode mode) { mode_ = mode; }

void TfrmGldjTjshcl::FormCreate(vcl::TObject* sender) {
  Tfrm_CustomDlgNew::FormCreate(sender);
  InitGrid();
}

void TfrmGldjTjshcl::FormShow(vcl::TObject* sender) {
  Tfrm_CustomDlgNew::FormShow(sender);
  ApplyMode();
  ShowCompany();
  // Posted rather than called, so FormShow returns before the query starts to block.
  win::PostMessage(Handle(), kGldjLoadMessage, 0, 0);
}

void TfrmGldjTjshcl::FormClose(vcl::TObject*, vcl::TCloseAction& action) {
  if (mode_ == TGldjMode::Embedded) action = vcl::caFree;
}

void TfrmGldjTjshcl::WndProc(vcl::TMessage& message) {
  if (message.Msg == kGldjLoadMessage) {
    // FormShow posts the message each time; the flag lets only the first one load, as a second
    // Load would add the rows again.
    if (!loaded_) Load();
    loaded_ = true;
    return;
  }
  if (message.Msg == kGldjDeleteMessage) {
    // The parameter is an index into list_.rows, not a grid row.
    DeleteGroup(static_cast<size_t>(message.WParam));
    return;
  }
  Tfrm_CustomDlgNew::WndProc(message);
}

void TfrmGldjTjshcl::ApplyMode() {
  const bool embedded = mode_ == TGldjMode::Embedded;
  pnl_Titile->SetVisible(!embedded);
  pnlHeader->SetVisible(!embedded);
  lblHint->SetVisible(!embedded);
  pnl_bottom->SetVisible(!embedded);
  lblEmpty->SetCaption(mode_ == TGldjMode::AddCompany ? kNoMatchText : kListEmptyText);
  switch (mode_) {
    case TGldjMode::AddCompany:
      lblSysTitle->SetCaption("关联登记");
      lblHint->SetCaption(kModeZeroText);
      btnCancel->SetCaption("上一步");
      grid_->HideColumn(kColResult);
      grid_->HideColumn(kColOpinion);
      // The two hidden columns have title widths of 100 and 170; the agency takes over the first
      // and the links the second, so the total width stays the same.
      grid_->SetColWidths(kColAgency, grid_->ColWidths(kColAgency) + 100);
      grid_->SetColWidths(kColLinks, grid_->ColWidths(kColLinks) + 170);
      break;
    case TGldjMode::Add:
    case TGldjMode::Resubmit:
      lblSysTitle->SetCaption(mode_ == TGldjMode::Add ? "添加新单位" : "重新提交");
      lblHint->SetCaption(mode_ == TGldjMode::Add ? kModeOneText : kModeTwoText);
      grid_->SetCells(kColResult, 0, "状态");
      grid_->SetCells(kColOpinion, 0, "失败原因");
      break;
    case TGldjMode::Embedded:
      grid_->SetCells(kColResult, 0, "状态");
      grid_->HideColumn(kColOpinion);
      for (int col = 0; col < static_cast<int>(std::size(kEmbeddedWidths)); ++col) {
        grid_->SetColWidths(col, kEmbeddedWidths[col]);
      }
      break;
  }
  if (embedded) {
    // A side margin of 10 on either side and a bottom band of 10; the links take what is left.
    SetWidth(kEmbeddedWidth);
    // The form's width is set first because the button and the list are placed from the panel
    // sizes that result from it.
    pnlTools->SetHeight(48);
    btnAddUnit->SetLeft(pnlTools->Width() - btnAddUnit->Width() - kEmbeddedMargin);
    btnAddUnit->SetAnchors({vcl::akTop, vcl::akRight});
    vtGldjList->SetBounds(kEmbeddedMargin, pnlTools->Top() + pnlTools->Height(),
                          pnl_client->ClientWidth() - 2 * kEmbeddedMargin,
                          pnl_client->ClientHeight() - pnlTools->Top() - pnlTools->Height() - kEmbeddedMargin);
  } else {
    SetClientWidth(kWideWidth);
  }
}

void TfrmGldjTjshcl::InitGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grid");
  common::InitGridStyle(*grid_, vtGldjList, kGridRowHeight, kGridFontSize);
  grid_->SetColCount(static_cast<int>(std::size(kUnitTitles)));
  grid_->SetFixedCols(0);
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetFixedColor(kGridHeaderColor);
  common::ApplyGridTitles(*grid_, kUnitGridSection, kUnitTitles);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    const bool centred = col == kColDwbh || col == kColMatch || col == kColResult || col == kColLinks;
    h = row == 0 || centred ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [this](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                                 vcl::TFont& font) {
    // Also the title row of an empty list, which is not fixed then.
    if (row == 0) brush.SetColor(kGridHeaderColor);
    // The title row and rows outside the list give -1 and keep the colours set so far.
    const int index = ListIndexOf(row);
    if (index < 0) return;
    font.SetColor(kTextColor);
    if (col == kColLinks) font.SetColor(common::kGridLinkColor);
    if (col == kColResult) font.SetColor(ReviewResultColor(list_.rows[static_cast<size_t>(index)]));
  };
  grid_->OnGetCellHint = [this](vcl::TObject*, int row, int col, std::string& hint) {
    const int index = ListIndexOf(row);
    // The embedded view hides the opinion column, so the opinion appears as the hint of the result
    // cell instead.
    if (index < 0 || mode_ != TGldjMode::Embedded || col != kColResult) return;
    hint = ReviewOpinionText(list_.rows[static_cast<size_t>(index)]);
  };
  grid_->OnCanEditCell = [](vcl::TObject*, int, int, bool& canEdit) { canEdit = false; };
  grid_->OnMouseMove = [this](vcl::TObject*, vcl::TShiftState, int x, int y) {
    // The cursor uses the same hit test as the click, so the hand shows exactly where a link would
    // react.
    grid_->SetCursor(LinkAt(x, y).empty() ? vcl::crDefault : vcl::crHandPoint);
  };
  grid_->OnMouseDown = [this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int x, int y) {
    // OnClickCell reports only the cell, and a cell can hold several links, so the position of the
    // press is kept to tell them apart.
    pressedAt_ = {x, y};
  };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { CellClick(row, col, pressedAt_.X, pressedAt_.Y); };
  pnlEmpty->BringToFront();
}

void TfrmGldjTjshcl::ShowCompany() {
  SetClippedCaption(lblShxydm, company_.shxydm);
  SetClippedCaption(lblNsrmc, company_.KJYWRMC);
  SetClippedCaption(lblZgswjg, company_.ZGSWJGMC);
}

void TfrmGldjTjshcl::ShowContact(int index) {
  const bool known = index >= 0 && static_cast<size_t>(index) < list_.rows.size();
  // An index outside the list, such as the -1 that Load passes, reads from an empty object instead
  // of keeping the previous unit's contact.
  const nlohmann::json row = known ? list_.rows[static_cast<size_t>(index)] : nlohmann::json::object();
  const bool masked = mode_ != TGldjMode::Embedded;
  SetClippedCaption(lblSbShxydm, RowText(row, "shxyDm"));
  SetClippedCaption(lblDwmc, RowText(row, "nsrmc"));
  const std::string name = RowText(row, "lxrxm");
  const std::string phone = RowText(row, "lxdh");
  lblLxrxm->SetCaption(masked ? MaskContactName(name) : name);
  lblLxdh->SetCaption(masked ? MaskContactPhone(phone) : phone);
  SetClippedCaption(lblLxdz, RowText(row, "lxdz"));
}

void TfrmGldjTjshcl::Load() {
  if (mode_ == TGldjMode::Embedded && FShadow != nullptr) FShadow->SetVisible(false);
  common::TWaitHint hint("请稍候...");
  rtl::ComPtr<common::IKjywrService> kjywr = common::GetIKjywrService();
  // The trimmed id is used both for the query and as the key under which the answer is looked up.
  const std::string djxh = rtl::Trim(company_.DJXH);
  nlohmann::json found = nlohmann::json::object();
  std::string error;
  if (!kjywr->synDwwglcbxxCx(djxh, {}, found, error)) {
    hint.Hide();
    Hide();
    GetIUIService()->ShowInfo(error.empty() ? "查询未关联单位信息失败" : error, 0);
    // The embedded form closes through FormClose, which frees it; a modal one ends with cancel for
    // its caller.
    if (mode_ == TGldjMode::Embedded) {
      Close();
    } else {
      SetModalResult(vcl::mrCancel);
    }
    return;
  }
  try {
    ShowContact(-1);
    // Has to come before AddRows and AppendStored: both work from stored_, the first through
    // StoredPairs.
    ReadStored();
    const nlohmann::json entry = found.contains(djxh) ? found[djxh] : nlohmann::json::object();
    // An answer without data for this company passes a null value, so the stored applications can
    // still be appended.
    list_.AddRows(entry.is_object() && entry.contains("Data") ? entry["Data"] : nlohmann::json(), 0, company_,
                  StoredPairs());
    list_.AppendStored(stored_, mode_);
    FillGrid(0);
  } catch (const std::exception& e) {
    // The wait hint goes before the message is shown, and the form stays open with what was filled
    // so far.
    hint.Hide();
    GetIUIService()->ShowMessageWithButton(e.what(), "确定", "");
  }
}

void TfrmGldjTjshcl::ReadStored() {
  stored_.clear();
  rtl::ComPtr<common::IDwjfwgldjDAORIntf> pack;
  common::GetIKjywrService()->queryGldjsq(company_.DJXH, "", pack);
  if (pack == nullptr) return;
  for (bool more = pack->First(); more && !pack->Eof(); more = pack->Next()) {
    stored_.push_back(StoredAssociationRow(*pack));
    // Stops on the last entry without calling Next past it: with a count of 2, index 0 continues
    // and index 1 ends the loop.
    if (pack->CurrentIndex() + 1 >= pack->Count()) break;
  }
}

std::set<std::string> TfrmGldjTjshcl::StoredPairs() const {
  std::set<std::string> pairs;
  for (const nlohmann::json& row : stored_) pairs.insert(RowPairKey(row));
  return pairs;
}

bool TfrmGldjTjshcl::StoreList() {
  // The store refuses an empty list without a reason: nothing is left to store then.
  if (mode_ != TGldjMode::Embedded || list_.rows.empty()) return true;
  std::string error;
  // Only the embedded mode gets here. A failed save is reported and leaves stored_ as it was; a
  // successful one is read back below so that stored_ matches the store.
  if (!common::GetIKjywrService()->saveGldjsq(company_, list_.rows, error)) {
    GetIUIService()->ShowInfo(error, 0);
    return false;
  }
  ReadStored();
  return true;
}

int TfrmGldjTjshcl::GridRowOf(size_t index) const {
  const auto found = std::find(shown_.begin(), shown_.end(), index);
  // Row 0 is the title, so the first shown index is grid row 1; an index that is not shown gives
  // -1.
  return found == shown_.end() ? -1 : static_cast<int>(found - shown_.begin()) + 1;
}

// The inverse of GridRowOf: with shown_ holding 0, 2 and 5, grid row 3 gives 5, while rows 0 and 4
// give -1.
int TfrmGldjTjshcl::ListIndexOf(int gridRow) const {
  if (gridRow < 1 || gridRow > static_cast<int>(shown_.size())) return -1;
  return static_cast<int>(shown_[static_cast<size_t>(gridRow - 1)]);
}

void TfrmGldjTjshcl::FillGrid(int start) {
  // Comes first because the row filling and the merge key below both go through this mapping.
  shown_ = list_.ShownIndexes();
  rtl::UpdateScope update(*grid_);
  // Splits the cells merged by the previous fill while the old row count still holds, so no old
  // span covers the new rows.
  for (int row = 1; row < grid_->RowCount(); ++row) {
    for (int col = 0; col < grid_->ColCount(); ++col) grid_->SplitCells(col, row);
  }
  // The title row is fixed only over data rows.
  grid_->SetFixedRows(0);
  // The title is counted too: three shown rows make 4, and an empty list leaves 1, which cannot be
  // a fixed row, as a grid needs an ordinary row below its fixed ones.
  grid_->SetRowCount(static_cast<int>(shown_.size()) + 1);
  if (!shown_.empty()) grid_->SetFixedRows(1);
  common::TColMerge& merge = common::GetColMerge();
  merge.CheckGrid(*grid_, {kColDwbh});
  merge.OnGetRowKey = [this](int row, std::string& key) {
    // The key is the group, not the cell's text, so equal texts in different groups have different
    // keys.
    key = GroupKey(list_.rows[static_cast<size_t>(ListIndexOf(row))]);
  };
  const std::vector<int> columns = MergeColumns(mode_);
  for (size_t i = 0; i < shown_.size(); ++i) {
    FillRow(static_cast<int>(i) + 1, list_.rows[shown_[i]]);
    merge.MergeNext(columns);
  }
  // Updating ends here and not at the end of the scope, so the measuring and scrolling below work
  // on a live grid.
  update.End();
  FitLinkColumn();
  ShowContact(start);
  PlaceEmptyPanel();
  // The start is a list index for the contact and a grid row for the scroll, as given.
  if (!pnlEmpty->Visible() && start >= 0 && start < grid_->RowCount()) grid_->ScrollInView(kColDwbh, start);
}

void TfrmGldjTjshcl::FitLinkColumn() {
  // The embedded view's links take the width the other columns leave.
  if (mode_ != TGldjMode::Embedded) return;
  int others = 0;
  for (int col = 0; col < kColLinks; ++col) others += grid_->IsHiddenColumn(col) ? 0 : grid_->ColWidths(col);
  // The embedded widths add up to 395 without the hidden opinion, so a client width of 660 leaves
  // 264 for the links. The column never gets narrower than it already is.
  grid_->SetColWidths(kColLinks, std::max(grid_->ColWidths(kColLinks), grid_->ClientWidth() - others - 1));
}

void TfrmGldjTjshcl::FillRow(int gridRow, const nlohmann::json& row) {
  grid_->SetCells(kColDwbh, gridRow, ShownUnitNumber(row, mode_));
  grid_->SetCells(kColAgency, gridRow, RowText(row, "sbjbjgMc"));
  grid_->SetCells(kColMatch, gridRow, MatchTypeText(row));
  grid_->SetCells(kColResult, gridRow, ReviewResultText(row));
  grid_->SetCells(kColOpinion, gridRow, ReviewOpinionText(row));
  // LinkAt rebuilds the same words with the same separator to find the one clicked, so both places
  // have to change together.
  grid_->SetCells(kColLinks, gridRow, JoinLinkWords(RowLinks(row, mode_), kLinkSeparator));
}

void TfrmGldjTjshcl::PlaceEmptyPanel() {
  const bool empty = shown_.empty();
  pnlEmpty->SetVisible(empty);
  if (!empty) return;
  pnlEmpty->SetLeft((vtGldjList->Width() - pnlEmpty->Width()) / 2);
  // Centres the panel below a band kept free at the top: a list 400 high and a panel 100 high give
  // 45 + 127 = 172. A list too small for both leaves the panel at 45.
  pnlEmpty->SetTop(kEmptyBand + std::max(0, (vtGldjList->Height() - kEmptyBand - pnlEmpty->Height()) / 2));
  pnlEmpty->BringToFront();
}

std::string TfrmGldjTjshcl::LinkAt(int x, int y) const {
  int col = -1;
  int row = -1;
  // An empty result covers all misses: outside the cells, another column, the title row or a gap
  // between links.
  if (!grid_->MouseToCell(x, y, col, row) || col != kColLinks) return "";
  const int index = ListIndexOf(row);
  if (index < 0) return "";
  const std::vector<std::string> links = RowLinks(list_.rows[static_cast<size_t>(index)], mode_);
  return CentredLinkAt(grid_->Font(), grid_->CellRect(col, row), links, x, y, kLinkSeparator);
}

void TfrmGldjTjshcl::CellClick(int gridRow, int col, int x, int y) {
  const int index = ListIndexOf(gridRow);
  if (index < 0) return;
  const std::string link = col == kColLinks ? LinkAt(x, y) : std::string();
  // A click that misses the links, in whatever column, selects the unit for the contact panel.
  if (link.empty()) return ShowContact(index);
  LinkClick(gridRow, link);
}

void TfrmGldjTjshcl::LinkClick(int gridRow, const std::string& link) {
  const int index = ListIndexOf(gridRow);
  if (index < 0) return;
  const auto at = static_cast<size_t>(index);
  if (link == "查看") {
    ViewAssociationMaterials(list_.rows[at]);
  } else if (link == "上传审核材料" || link == "重新上传") {
    UploadMaterials(at);
  } else if (link == "提交") {
    SubmitGroup(gridRow);
  } else if (link == "删除") {
    if (GetIUIService()->AskYesNo("是否确认删除该单位信息？", 0)) {
      // Posted so that the click handler has returned before the grid is rebuilt. The index is
      // taken now, so the list must not change until the message arrives.
      win::PostMessage(Handle(), kGldjDeleteMessage, static_cast<win::WPARAM>(at), 0);
    }
  }
}

void TfrmGldjTjshcl::btnAddUnitClick(vcl::TObject*) { AddUnits(); }

void TfrmGldjTjshcl::AddUnits() {
  nlohmann::json found;
  if (!AppendUnitNumbers(nullptr, list_.numbers, found)) return;
  // Read before the list changes: a title and three rows give 4, the grid row just past the old
  // ones, and FillGrid scrolls there if that row exists.
  const int previousRows = grid_->RowCount();
  for (auto& [number, entry] : found.items()) {
    // Only numbers answered with isOK are taken; the others leave the list and the store
    // untouched.
    if (!entry.is_object() || !entry.value("isOK", false)) continue;
    // The number's stored application and listed rows are dropped before the new ones are added,
    // so adding a unit again replaces it.
    common::GetIKjywrService()->delGldjsqByDwbh(number);
    list_.RemoveUnit(number);
    list_.AddRows(entry.contains("Data") ? entry["Data"] : nlohmann::json(), 1, company_, {});
  }
  StoreList();
  FillGrid(previousRows);
}

void TfrmGldjTjshcl::UploadMaterials(size_t index) {
  // A copy, because the loop below changes the rows in the list, the clicked one included.
  const nlohmann::json clicked = list_.rows[index];
  std::string gldjsqb, yyzz, shbxdj;
  if (!UploadAssociationMaterials(clicked, gldjsqb, yyzz, shbxdj)) return;
  const std::string group = GroupKey(clicked);
  for (nlohmann::json& row : list_.rows) {
    // The files belong to the whole group, so its other rows get them too, except rows whose
    // RowSpzt is "1", which keep what they have.
    if (GroupKey(row) != group || RowSpzt(row) == "1") continue;
    row["gldjsqb"] = gldjsqb;
    row["yyzz"] = yyzz;
    row["shbxdj"] = shbxdj;
    // Only state 0 changes; a row already in another state keeps it.
    if (RowDataState(row) == 0) row["DataState"] = 2;
  }
  const int gridRow = GridRowOf(index);
  if (gridRow > 0) FillRow(gridRow, list_.rows[index]);
  grid_->Invalidate();
  StoreList();
}

void TfrmGldjTjshcl::DeleteGroup(size_t index) {
  list_.DeleteGroupOf(index);
  StoreList();
  // The index now points at what followed the deleted group; if it lies past the end, FillGrid
  // skips the scrolling.
  FillGrid(static_cast<int>(index));
}

// Checks the grid rows from first to last, both included, and stops with a message at the first
// problem. It also writes the folder paths into the rows, so it has to run before they are copied
// or sent.
bool TfrmGldjTjshcl::CheckBeforeSubmit(int first, int last) {
  int counted = 0;
  for (int gridRow = first; gridRow <= last; ++gridRow) {
    const int index = ListIndexOf(gridRow);
    if (index < 0) continue;
    nlohmann::json& row = list_.rows[static_cast<size_t>(index)];
    ++counted;
    // Rows that need no materials still count as something to submit.
    if (!NeedsMaterials(row)) continue;
    const char* kinds[] = {"gldjsqb", "yyzz", "shbxdj"};
    if (std::any_of(std::begin(kinds), std::end(kinds), [&row](const char* kind) { return RowText(row, kind).empty(); })) {
      GetIUIService()->ShowInfo("单位编号为[" + ShownUnitNumber(row, mode_) + "]还未上传审批材料！", 0);
      grid_->ScrollInView(kColDwbh, gridRow);
      return false;
    }
    // Asked before FoldersOfRow, which throws for numbers that cannot name a folder; here the user
    // gets the reason as a message.
    if (const std::string refusal = MaterialFolderRefusal(RowText(row, "djxh"), RowText(row, "dwbh"));
        !refusal.empty()) {
      GetIUIService()->ShowInfo(refusal, 0);
      return false;
    }
    const auto folders = FoldersOfRow(row);
    for (size_t kind = 0; kind < folders.size(); ++kind) {
      // Kinds 0 to 2 become picPath1 to picPath3 in the list's own row, as row is a reference.
      row["picPath" + std::to_string(kind + 1)] = folders[kind];
      const std::string list = RowText(row, kinds[kind]);
      if (!ListHasAllFiles(folders[kind], list)) {
        GetIUIService()->ShowWarning(
            "单位[" + ShownUnitNumber(row, mode_) + "]下的材料文件[" + list + "]丢失，请重新上传！", 0);
        return false;
      }
    }
  }
  // An empty grid reaches this with first 1 and last 0, so the loop has not run.
  if (counted == 0) {
    GetIUIService()->ShowInfo("请先添加需要提交关联的单位编号！", 0);
    return false;
  }
  return true;
}

// rows is taken by reference because the callers read the outcome of each row from it afterwards.
bool TfrmGldjTjshcl::SubmitRows(const std::string& name, const std::string& mobile, nlohmann::json& rows) {
  common::TWaitHint hint("正在提交关联记...");
  rtl::ComPtr<common::IKjywrService> kjywr = common::GetIKjywrService();
  nlohmann::json result;
  std::string error;
  if (!kjywr->synDwgldjsqtj(name, mobile, company_.DJXH, rows, result, error)) {
    hint.Hide();
    GetIUIService()->ShowInfo(error.empty() ? "提交失败！" : error, 0);
    return false;
  }
  // Saved only after the service accepted the submission, so false from here does not mean that
  // nothing was sent.
  if (!kjywr->saveGldjsq(company_, rows, error)) {
    hint.Hide();
    GetIUIService()->ShowInfo(error, 0);
    return false;
  }
  return true;
}

bool TfrmGldjTjshcl::ShowResults(const nlohmann::json& rows, const std::string& dwbh) {
  std::unique_ptr<TfrmDwtjResult, vcl::Freer> dialog(vcl::Create<TfrmDwtjResult>(nullptr));
  int total = 0;
  for (const nlohmann::json& row : rows) {
    // Rows in data state 3 and, when dwbh is given, rows of other units count neither as submitted
    // nor as failed.
    if (RowDataState(row) == 3 || (!dwbh.empty() && RowText(row, "dwbh") != dwbh)) continue;
    ++total;
    if (RowTjzt(row) == 1) continue;
    // Agency and reason are joined by the separator at which the result dialog splits them again.
    dialog->AddFailure(RowPairKey(row), RowText(row, "sbjbjgMc") + "_#_" + RowText(row, "sbyy"));
  }
  dialog->SetTotal(total);
  const int failures = dialog->FailureCount();
  if (failures > 0) dialog->ShowResult();
  // True when at least one row succeeded: 2 failures of 3 give true, 3 of 3 give false, and so
  // does a total of 0.
  return failures < total;
}

void TfrmGldjTjshcl::btnOKClick(vcl::TObject*) {
  if (!CheckBeforeSubmit(1, static_cast<int>(shown_.size()))) return;
  SetEnabled(false);
  // The destructor enables the form again on each way out, including a cancelled contact dialog
  // and a failed submission.
  struct Reenable {
    TfrmGldjTjshcl* form;
    ~Reenable() { form->SetEnabled(true); }
  } reenable{this};
  std::string name, mobile;
  if (!CollectAssociationContact(company_.DJXH, company_.KJYWRBM, name, mobile)) return;
  if (!SubmitRows(name, mobile, list_.rows)) return;
  // One success is enough to close with OK; otherwise the form stays open, showing the refreshed
  // rows.
  if (ShowResults(list_.rows, "")) SetModalResult(vcl::mrOk);
  FillGrid(0);
}

void TfrmGldjTjshcl::SubmitGroup(int gridRow) {
  // The index is used unchecked, so gridRow has to be a data row, as LinkClick has made sure.
  const int index = ListIndexOf(gridRow);
  const std::string group = GroupKey(list_.rows[static_cast<size_t>(index)]);
  int first = gridRow;
  int last = gridRow;
  // The range grows from the clicked row in both directions while the group stays the same: with
  // groups A, B, B, B, C a click on row 3 gives rows 2 to 4.
  auto keyOf = [this](int row) { return GroupKey(list_.rows[static_cast<size_t>(ListIndexOf(row))]); };
  while (first > 1 && keyOf(first - 1) == group) --first;
  while (last < static_cast<int>(shown_.size()) && keyOf(last + 1) == group) ++last;
  if (!CheckBeforeSubmit(first, last)) return;
  nlohmann::json rows = nlohmann::json::array();
  // Copies only this group, after the check has added the paths, so the other units are not
  // submitted.
  for (int row = first; row <= last; ++row) rows.push_back(list_.rows[static_cast<size_t>(ListIndexOf(row))]);
  SetEnabled(false);
  struct Reenable {
    TfrmGldjTjshcl* form;
    ~Reenable() { form->SetEnabled(true); }
  } reenable{this};
  if (!SubmitRows("", "", rows)) return;
  for (int row = first, i = 0; row <= last; ++row, ++i) {
    // The copies go back in the order they were taken, entry i to grid row first + i, which holds
    // because shown_ has not been rebuilt since.
    list_.rows[static_cast<size_t>(ListIndexOf(row))] = rows[static_cast<size_t>(i)];
  }
  const std::string dwbh = RowText(rows[0], "dwbh");
  ReadStored();
  FillGrid(index);
  if (ShowResults(rows, dwbh)) GetIUIService()->ShowInfo("提交审核成功！", 0);
}

void TfrmGldjTjshcl::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

TfrmGldjTjshcl* OpenAssociationManager() { return openManager; }

bool ShowAssociationRegistrationForCompany(const common::TKjywrEntity& company, TGldjMode mode) {
  std::unique_ptr<TfrmGldjTjshcl, vcl::Freer> form(vcl::Create<TfrmGldjTjshcl>(nullptr));
  openManager = form.get();
  // Declared after form and so destroyed before it: openManager is cleared while the form still
  // exists, even if ShowModal throws.
  struct Forget {
    ~Forget() { openManager = nullptr; }
  } forget;
  form->SetCompany(company);
  form->SetMode(mode);
  // Closing the form in any way other than with OK counts as false.
  return form->ShowModal() == vcl::mrOk;
}

bool ShowAssociationRegistration(const std::string& djxh, const std::string& nsrsbh, const std::string& nsrmc,
                                 const std::string& zgswjgmc, const std::string& shxydm, TGldjMode mode) {
  common::TKjywrEntity company;
  company.DJXH = djxh;
  company.KJYWRBM = nsrsbh;
  company.KJYWRMC = nsrmc;
  company.ZGSWJGMC = zgswjgmc;
  company.shxydm = shxydm;
  return ShowAssociationRegistrationForCompany(company, mode);
}

}  // namespace ostrane
