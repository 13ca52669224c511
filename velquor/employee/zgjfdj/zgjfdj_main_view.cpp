/*
 * Runs the paged list of staged contribution registrations. FormCreate builds the grid and the
 * import menu, then FormShow posts a message that leads to Start, which may ask for a first data
 * update before it searches. A search freezes the query fields into condition_, and GotoPage
 * fetches each page with that frozen condition. The fetched records stay in rows_, where rows_[r -
 * 1] belongs to grid row r; ticks, cell clicks and deletion all depend on this pairing. Dialogs
 * that report a change lead back to a new search.
 */
#include "velquor/employee/zgjfdj/zgjfdj_main_view.h"

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "controls/pop_menu_control.h"
#include "forms/frmZgjfdjMain_bind.h"
#include "grid/adv_string_grid.h"
#include "grid/image_list_glyphs.h"
#include "host/sys_param_intf.h"
#include "host/zgjfdj_mgr_intf.h"
#include "rtl/strings.h"
#include "vcl/controls/menu_item.h"
#include "vcl/controls/popup_menu.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/image_list.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/first_load_message.h"
#include "velquor/core/update_ygcbxx.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/view_look.h"
#include "velquor/core/choice_combo.h"
#include "velquor/employee/employee_list_layout.h"
#include "velquor/employee/employee_row.h"
#include "velquor/employee/zgfjdj_cx_form.h"
#include "velquor/employee/zgjfdj/zgjfdj_ck_dialog.h"
#include "velquor/employee/zgjfdj_jy_dialog.h"
#include "velquor/employee/zgjfdj/zgjfdj_zy_dialog.h"
#include "velquor/core/hidden_data_row.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/registration_pages.h"
#include "velquor/widgets/drawn_pictures.h"
#include "velquor/widgets/header_frame.h"
#include "common/wait_hint.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace velquor {

namespace {

// The lambda runs while this constant is initialised, so the class is registered under its menu
// code before the page is asked for. The value itself carries no information.
[[maybe_unused]] const bool zgjfdjMainViewRegistered = [] {
  RegisterViewClass(&TFrmZgjfdjMain::StaticClass(), ViewId(kZgjfdjMainMenuCode));
  return true;
}();

// CreateGrid applies the titles under this section and FormDestroy saves the column widths under
// it, so both calls must keep using the same name.
constexpr char kStagedRegistrationsGridSection[] = "view_zgjfdjMain";
// These indexes must match the positions in kMainTitles and the cells GotoPage writes. The tests
// for col >= 10 take in both action columns, 10 and 11, so a column added after them would also
// look like a link.
constexpr int kStagedRegistrationsViewColumn = 10;
constexpr int kEditColumn = 11;

// The tax office's column fits a full office name ("国家税务总局深圳市福田区税务局").
const common::TGridTitle kMainTitles[] = {
    {40, ""},          {50, "序号"},    {220, "主管税务机关"},   {130, "姓名"},     {160, "证件类型"}, {160, "证件号码"},
    {180, "世界各国和地区"}, {180, "出生日期"}, {80, "性别"}, {80, "操作类型"}, {45, "操作"},     {45, "操作"},
};

constexpr char kUpdateFirst[] =
    "办理职工缴费登记前，请先更新下载职工缴费登记信息，\r\n首次更新时，若单位职工数据量较大，更新时间比较长，\r\n请耐心等待。";

// An empty value leaves its key out instead of storing an empty string, so a query with no fields
// filled in yields {}.
void PutIfSet(nlohmann::json& condition, const char* key, const std::string& value) {
  if (!value.empty()) condition[key] = value;
}

}  // namespace

TFrmZgjfdjMain::TFrmZgjfdjMain(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindfrmZgjfdjMain(*this);
}

TFrmZgjfdjMain::~TFrmZgjfdjMain() = default;

const TViewClass& TFrmZgjfdjMain::StaticClass() {
  // The class object is created on the first call. That matters because the registration above
  // takes its address during static initialisation, when a namespace-level object might not be
  // constructed yet.
  static const auto cls = MakeViewClass<TFrmZgjfdjMain>("TFrmZgjfdjMain", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TFrmZgjfdjMain::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  edtXm->SetMaxLength(75);
  edtZjhm->SetMaxLength(20);
  // The tag mirrors expanded_, which starts true; lblExpandClick keeps the two in step.
  lblExpand->SetTag(1);
  CreateGrid();
  CreateImportMenu();
  // Codes and names pair up by position, and the codes are not in numeric order: "6" goes with 撤销
  // and "2" with 变更信息.
  FillChoiceCombo(*cbbCzlx, CodeNames{{"1", "3", "6", "2"}, {"增员", "减员", "撤销", "变更信息"}});
}

void TFrmZgjfdjMain::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("gridZgjfdj");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  common::SwitchOffGridLines(*grid_);
  // The count comes from the title table, so a new title widens the grid by itself, but the fixed
  // column numbers here and in GotoPage have to be moved by hand.
  grid_->SetColCount(static_cast<int>(std::size(kMainTitles)));
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, kStagedRegistrationsGridSection, kMainTitles);
  // The pictures are added once, and the indexes 0 and 1 given to SetCheckGlyphs rely on the
  // ticked picture standing first in the list.
  if (ilGrid->Count() == 0) AddCheckBoxPictures(*ilGrid);
  // The grid receives a bare pointer to this object, so the member has to keep it alive for as
  // long as the grid may draw.
  checkGlyphs_ = std::make_unique<grid::ImageListGlyphs>(*ilGrid);
  grid_->SetCheckGlyphs(checkGlyphs_.get(), 0, 1);
  // Columns 10 and 11 carry the same title, so their two header cells are joined into one.
  grid_->MergeCells(kStagedRegistrationsViewColumn, 0, 2, 1);
  grid_->AddCheckBox(0, 0, false);
  // This event passes the row before the column, as OnClickCell does, while OnDrawCell and
  // OnCheckBoxClick pass the column first. Swapping them compiles without complaint, since both
  // are ints.
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == 0 || col >= kStagedRegistrationsViewColumn ? vcl::taCenter : vcl::taLeftJustify;
  };
  common::ApplyLinkColumnsLook(*grid_, [](int col) { return col >= kStagedRegistrationsViewColumn; });
  grid_->OnDrawCell = [this](vcl::TObject*, int col, int row, const vcl::TRect& rect, grid::TGridDrawState) {
    if (row > 0 || grid_->RowCount() == 1)
      common::DrawCellEdgeLines(*grid_, rect, col != kStagedRegistrationsViewColumn);
  };
  // Just the tick column can be edited, and not while rows_ is empty, because an empty grid still
  // holds a hidden data row.
  grid_->OnCanEditCell = [this](vcl::TObject*, int, int col, bool& can) { can = col == 0 && !rows_.empty(); };
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int col, int row, bool checked) {
    // The header box exists even without data, so a click on it must not go on to change ticks or
    // buttons.
    if (rows_.empty()) return;
    common::SyncGridCheckBoxes(*grid_, col, row, checked);
    TicksChanged();
  };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { CellClicked(col, row); };
  ClearGrid();
}

// The import entries come from a menu, as the pop control takes them.
void TFrmZgjfdjMain::CreateImportMenu() {
  btn_Import = CreateMenuPopControl(*this, pnlHead, "btn_Import", "导入",
                                    {{"mniN_Import", "导入文件", [this](vcl::TObject* s) { mniN_ImportClick(s); }},
                                     {"mniN_MBXZ", "模板下载", [this](vcl::TObject* s) { mniN_MBXZClick(s); }}},
                                    pm_Import, importList_);
  // The button takes its place from btnChange, 10 to the right of its edge and with the same top
  // and height, so btnChange must already be laid out.
  btn_Import->SetBounds(btnChange->Left() + btnChange->Width() + 10, btnChange->Top(), 90, btnChange->Height());
}

// Posting instead of calling Start lets the showing finish first; Start waits, may ask a question
// and may close the view again.
void TFrmZgjfdjMain::FormShow(vcl::TObject*) { win::PostMessage(Handle(), kViewFirstLoadMessage, 0, 0); }

void TFrmZgjfdjMain::WndProc(vcl::TMessage& message) {
  if (message.Msg != kViewFirstLoadMessage) return Tfrm_PageViewBase::WndProc(message);
  Start();
}

void TFrmZgjfdjMain::Start() {
  common::TCommonUtils::Delay(100);
  std::string downloaded;
  common::GetISysParamIntf()->GetValue("ygcbxx_qzn_gxsj", downloaded);
  // With no stored update time, the user must agree and the update must succeed. If the question
  // is declined, the || stops there and no update is started; either failure closes the view. A
  // stored time skips both steps.
  if (downloaded.empty() && (!common::GetIUIService()->AskYesNo(kUpdateFirst, 0) ||
                             !ShowUpdateYgcbxx(YgcbxxKind::Contribution, false, "职工缴费登记信息更新中"))) {
    win::PostMessage(Handle(), win::WM_CLOSE, 0, 0);
    return;
  }
  // The order counts: the reset can select the first card type once the list is filled, and the
  // search then reads the fields the reset has put in place.
  FillChoiceCombo(*cbbZjlx, TableCodeNames(common::GetDictZjlx));
  AdjustComboDropWidth(*cbbZjlx);
  btnResetClick(nullptr);
  btnSearchClick(nullptr);
}

nlohmann::json TFrmZgjfdjMain::BuildCondition() const {
  nlohmann::json condition = nlohmann::json::object();
  PutIfSet(condition, "xm", rtl::Trim(edtXm->Text()));
  PutIfSet(condition, "zjlxDm", ChoiceCode(*cbbZjlx));
  PutIfSet(condition, "zjhm", rtl::Trim(edtZjhm->Text()));
  PutIfSet(condition, "czlx", ChoiceCode(*cbbCzlx));
  return condition;
}

void TFrmZgjfdjMain::btnSearchClick(vcl::TObject*) {
  // The condition is kept as a snapshot, so text typed after the search does not affect paging
  // until the next search.
  condition_ = BuildCondition();
  ShowQueryTotal(*this, common::GetIZgjfdjMgr()->CountRegistrations(condition_));
}

// The argument is a dialog's result. False leaves the page, its ticks and its position untouched.
void TFrmZgjfdjMain::RequeryWhen(bool changed) {
  if (changed) btnSearchClick(nullptr);
}

bool TFrmZgjfdjMain::GotoPage(int32_t page) {
  if (!Tfrm_PageViewBase::GotoPage(page)) return false;
  common::TWaitHint hint("正在加载，请稍候");
  nlohmann::json rows;
  common::GetIZgjfdjMgr()->QueryRegistrations(condition_, rows, page, FPageSize);
  ClearGrid();
  const int64_t first = FirstRowIndex(FCurPage);
  // The returned rows replace rows_ together with the grid's content, which keeps record index r -
  // 1 and grid row r in step.
  rows_ = FillPageGrid(*grid_, std::move(rows), kHouseGridRowHeight, [&](const nlohmann::json& row, int r) {
    grid_->AddCheckBox(0, r, false);
    // The number runs on across pages: with a first index of 20, grid row 1 shows 21.
    grid_->SetCells(1, r, std::to_string(first + r));
    grid_->SetCells(2, r, CodeName(common::GetDictSwjg, RecordText(row, "swjgDm")));
    grid_->SetCells(3, r, RecordText(row, "xm"));
    grid_->SetCells(4, r, CodeName(common::GetDictZjlx, RecordText(row, "zjlxDm")));
    grid_->SetCells(5, r, RecordText(row, "zjhm"));
    grid_->SetCells(6, r, CodeName(common::GetDictGjdq, RecordText(row, "sjgghdqDm")));
    grid_->SetCells(7, r, RecordText(row, "csrq"));
    grid_->SetCells(8, r, GenderName(RecordText(row, "xb")));
    grid_->SetCells(9, r, PersonChangeKindName(RecordInt(row, "czlx", -1)));
    grid_->SetCells(kStagedRegistrationsViewColumn, r, "查看");
    grid_->SetCells(kEditColumn, r, "编辑");
  });
  return true;
}

void TFrmZgjfdjMain::ClearGrid() {
  ResetToHiddenDataRow(*grid_);
  // The hidden data row left by the reset must not keep a tick box from an earlier page. The
  // header box is unticked and both buttons are disabled for the same reason: nothing is selected
  // any more.
  grid_->RemoveCheckBox(0, 1);
  grid_->SetCheckBoxState(0, 0, false);
  btnSend->SetEnabled(false);
  btnDelete->SetEnabled(false);
}

void TFrmZgjfdjMain::TicksChanged() {
  const bool any = !TickedRows().empty();
  btnSend->SetEnabled(any);
  btnDelete->SetEnabled(any);
}

// Collects copies of the ticked records in grid order. Index 0 of rows_ is grid row 1, and a row
// counts when the grid reports a box there and that box is ticked.
nlohmann::json TFrmZgjfdjMain::TickedRows() const {
  nlohmann::json ticked = nlohmann::json::array();
  for (size_t index = 0; index < rows_.size(); ++index) {
    bool state = false;
    if (grid_->GetCheckBoxState(0, static_cast<int>(index) + 1, state) && state) ticked.push_back(rows_[index]);
  }
  return ticked;
}

void TFrmZgjfdjMain::CellClicked(int col, int row) {
  // The header, rows beyond the loaded records and all columns but 10 and 11 are ignored. With no
  // records the upper bound is 0, so the hidden data row is rejected too.
  if (row < 1 || row > static_cast<int>(rows_.size()) || (col != kStagedRegistrationsViewColumn && col != kEditColumn))
    return;
  // This refers into rows_, so it must not be used after RequeryWhen has run, when the page's rows
  // may have been replaced.
  const nlohmann::json& record = rows_[static_cast<size_t>(row - 1)];
  const int kind = RecordInt(record, "czlx", -1);
  // Viewing changes nothing, so this branch returns without a new search, unlike the editing
  // branch below.
  if (col == kStagedRegistrationsViewColumn) {
    if (kind == kEmployeeAddition || kind == kEmployeeChange) ShowZgjfdjCk(record);
    else if (kind == kEmployeeReduction) ShowZgjfdjJyView(record);
    else if (kind == kEmployeeRevocation) ShowZgjfdjCxView(record);
    return;
  }
  if (kind == kEmployeeAddition || kind == kEmployeeChange) RequeryWhen(ShowZgjfdjZyEdit(record));
  else if (kind == kEmployeeReduction) RequeryWhen(ShowZgjfdjJyEdit(record));
  else if (kind == kEmployeeRevocation) RequeryWhen(ShowZgjfdjCxEdit(record));
}

void TFrmZgjfdjMain::btnAddClick(vcl::TObject*) { RequeryWhen(ShowZgjfdjZyAdd()); }
void TFrmZgjfdjMain::btnChangeClick(vcl::TObject*) { RequeryWhen(ShowZgjfdjZyChange()); }
void TFrmZgjfdjMain::btnDisMissClick(vcl::TObject*) { RequeryWhen(ShowZgjfdjJyAdd()); }
void TFrmZgjfdjMain::btnCxClick(vcl::TObject*) { RequeryWhen(ShowZgjfdjCxAdd()); }

void TFrmZgjfdjMain::btnDeleteClick(vcl::TObject*) {
  common::LogTrace trace("TFrmZgjfdjMain.btnDeleteClick");
  auto ui = common::GetIUIService();
  if (!ui->AskYesNo("是否确定删除选中的数据？", 0)) return;
  nlohmann::json ids = nlohmann::json::array();
  // The ids are sent as decimal strings: an id of 42 becomes "42", and a record without an id
  // yields "-1".
  for (const auto& record : TickedRows()) ids.push_back(std::to_string(RecordInt(record, "id", -1)));
  auto manager = common::GetIZgjfdjMgr();
  // On failure the method ends before the new search, so the rows and their ticks stay for another
  // try.
  if (!manager->DeleteRegistrations(ids)) {
    std::string error;
    manager->GetLastError(error);
    ui->ShowWarning("删除失败：" + error, 0);
    return;
  }
  btnSearchClick(nullptr);
  ui->ShowInfo("删除成功。", 0);
}

// Resets the fields alone; the list and condition_ stay as they are until a search. The card type
// list is filled later, in Start, hence its check for items, while cbbCzlx already has its entries
// from FormCreate.
void TFrmZgjfdjMain::btnResetClick(vcl::TObject*) {
  edtXm->SetText("");
  edtZjhm->SetText("");
  if (cbbZjlx->Items().Count() > 0) cbbZjlx->SetItemIndex(0);
  cbbCzlx->SetItemIndex(0);
}

void TFrmZgjfdjMain::lblExpandClick(vcl::TObject*) {
  ToggleQueryPanel(expanded_, *pnlHead, *lblExpand, kEmployeeQueryExpandedHeight, kEmployeeQueryCollapsedHeight);
  // The tag is taken from expanded_ after the toggle, so it describes the new state.
  lblExpand->SetTag(expanded_ ? 1 : 0);
}

void TFrmZgjfdjMain::pnlHeadPaint(vcl::TObject*) {
  DrawHeaderFrame(*pnlHead->Canvas(), expanded_, lblExpand->BoundsRect(), pnlHead->ClientRect());
}

void TFrmZgjfdjMain::FormDestroy(vcl::TObject*) {
  // The grid exists once CreateGrid has run; without it there are no widths to save.
  if (grid_) common::SaveGridColumnWidths(*grid_, kStagedRegistrationsGridSection, kMainTitles);
  FreePopList(importList_);
}

}  // namespace velquor
