/*
 * Shows how employee registration data was received, as two tabs sharing one set of query
 * conditions. A search goes from the input controls through BuildCondition into condition_, then
 * through GotoPage to DoSearch, and FillGrid cuts the requested page out of the rows kept in
 * tabs_. The visible_ tab decides which count, rows and grid the paging works on, so it has to be
 * set before GotoPage. FormCreate builds the grids and fills the combos first; a serial found in
 * the parameters makes FormShow post a message that starts a search by itself.
 */
#include "velquor/employee/dwzg_jsqkcx/dwzg_cbdjxx_jsqkcx_view.h"

#include "common/common_utils.h"
#include "common/dictionary_tables.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "forms/frm_DwzgCbdjxxJsqkcx_bind.h"
#include "grid/adv_string_grid.h"
#include "host/base_funcs_intf.h"
#include "host/company_service_intf.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/shape.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/home_page_notice.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/view_look.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/choice_combo.h"
#include "velquor/employee/reception_accessors.h"
#include "velquor/core/hidden_data_row.h"
#include "velquor/employee/registration_reception_rules.h"
#include "velquor/widgets/header_frame.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// Registration happens as a side effect of initialising this constant; nothing reads its value,
// hence the attribute.
[[maybe_unused]] const bool dwzgCbdjxxJsqkcxViewRegistered = [] {
  RegisterViewClass(&Tfrm_DwzgCbdjxxJsqkcx::StaticClass(), ViewId(kDwzgCbdjxxJsqkcxMenuCode));
  return true;
}();

// Lies in the WM_APP range (0x8000 to 0xBFFF), which Windows leaves to applications for their own
// messages.
constexpr win::UINT kSerialStartMessage = 0x8307;
constexpr char kFunctionCode[] = "M7300-01-06-17-00";
// Heights of the condition panel: single mode needs 40 more than batch mode, and the collapsed
// height is the same for both.
constexpr int kBatchHeight = 166;
constexpr int kSingleHeight = 206;
constexpr int kCollapsedHeight = 55;
constexpr vcl::TColor kDateFontColor = 3355443;
// A TColor holds blue, green and red from the high byte down, so 13998870 (0xD59B16) is red 22,
// green 155, blue 213.
constexpr vcl::TColor kActiveTabColor = 13998870;
constexpr vcl::TColor kTabColor = 5066061;

// The order must match RowCells, which yields 15 cells for this tab: the number, 3 identity cells,
// 5 of its own and 6 on transfer and processing.
const common::TGridTitle kJcxxTitles[] = {
    {50, "序号"},
    {180, "姓名"},
    {100, "证件类型"},
    {180, "证件号码"},
    {60, "性别"},
    {100, "国籍"},
    {120, "出生日期"},
    {120, "联系电话"},
    {120, "人员编号"},
    {80, "传输类型"},
    {140, "传输时间"},
    {140, "经办时间"},
    {140, "处理时间"},
    {80, "处理状态"},
    {180, "失败原因"},
};
constexpr char kJcxxSection[] = "DwzgCbjfxxJsqkcx_Gridjcxx";  // the user's widths, saved when the view closes
// Same rule as for the other tab, with 18 cells: the number, 3 identity cells, 8 of its own and
// the same 6 at the end.
const common::TGridTitle kCbxxTitles[] = {
    {50, "序号"},
    {180, "姓名"},
    {100, "证件类型"},
    {180, "证件号码"},
    {180, "人员编号"},
    {180, "社保经办机构"},
    {100, "单位编号"},
    {120, "险种类型"},
    {100, "开始缴费月份"},
    {100, "停止缴费月份"},
    {100, "人员参保状态"},
    {120, "个人参保状态变更日期"},
    {80, "传输类型"},
    {140, "传输时间"},
    {140, "经办时间"},
    {140, "处理时间"},
    {80, "处理状态"},
    {180, "失败原因"},
};
constexpr char kCbxxSection[] = "DwzgCbjfxxJsqkcx_Gridcbxx";

// Each pair is the shown name first, then its code; names and codes stay parallel, so a position
// means the same entry in both.
void FillPairs(controls::TNuvComboBox& box, const std::vector<std::pair<const char*, const char*>>& pairs) {
  CodeNames table;
  for (const auto& [name, code] : pairs) {
    table.names.push_back(name);
    table.codes.push_back(code);
  }
  FillChoiceCombo(box, table);
}

// "" for an empty edit: no text, its prompt, or the minimum date.
std::string ConditionDateText(const controls::TjwXPCustomDateEdit& edit) {
  const std::string& text = edit.Text();
  if (text.empty() || text == edit.DisplayText() || edit.Date() <= 0) return "";
  return rtl::FormatDateTime("yyyy-mm-dd", edit.Date());
}

// Clears date and text together, so ConditionDateText yields "" for the edit afterwards.
void ClearDate(controls::TjwXPCustomDateEdit& edit) {
  edit.SetDate(0);
  edit.SetText("");
}

}  // namespace

Tfrm_DwzgCbdjxxJsqkcx::Tfrm_DwzgCbdjxxJsqkcx(vcl::TComponent* owner, const std::string& params)
    : Tfrm_PageViewBase(owner, params) {
  forms::Bindfrm_DwzgCbdjxxJsqkcx(*this);
}

const TViewClass& Tfrm_DwzgCbdjxxJsqkcx::StaticClass() {
  static const auto cls =
      MakeViewClass<Tfrm_DwzgCbdjxxJsqkcx>("Tfrm_DwzgCbdjxxJsqkcx", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

// The grids come first because filling, paging and FormDestroy dereference them. A failure in
// initUI is logged and the view still opens on the first tab.
void Tfrm_DwzgCbdjxxJsqkcx::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  tabs_[kJcxx].grid = CreateGrid(pnlGridJcxx, "gridJcxx", kJcxxSection, kJcxxTitles);
  tabs_[kCbxx].grid = CreateGrid(pnlGridCbxx, "gridCbxx", kCbxxSection, kCbxxTitles);
  takenIds_ = CreateHostStringSet();
  try {
    initUI();
  } catch (const std::exception& e) {
    common::LogError("[Tfrm_DwzgCbjfxxJsqkcx.initUI]" + std::string(e.what()));
  }
  ShowTab(kJcxx);
}

grid::TAdvStringGrid* Tfrm_DwzgCbdjxxJsqkcx::CreateGrid(vcl::TPanel* parent, const char* name, const char* section,
                                                        std::span<const common::TGridTitle> titles) {
  auto* grid = vcl::Create<grid::TAdvStringGrid>(this);
  grid->SetName(name);
  common::InitGridStyle(*grid, parent, kHouseGridRowHeight, kHouseGridFontSize);
  grid->SetColCount(static_cast<int>(titles.size()));
  grid->SetFixedCols(0);
  common::ApplyGridTitles(*grid, section, titles);
  // Row 0 is the header and column 0 the running number; both are centred, all other cells are
  // left-aligned.
  grid->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == 0 ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
  };
  // Starts the grid in the same empty state FillGrid returns to before writing a page.
  ResetToHiddenDataRow(*grid);
  return grid;
}

void Tfrm_DwzgCbdjxxJsqkcx::initUI() {
  for (auto* edit : {dtCssjq, dtCssjz, dtJbsjq, dtJbsjz}) {
    edit->Font().SetName("微软雅黑");
    edit->Font().SetSize(11);
    edit->Font().SetColor(kDateFontColor);
    edit->SetDateFmt("yyyy-mm-dd");
  }
  // These combos also serve as code tables: RowCells translates the codes of received rows through
  // them, so changing their entries changes the grid texts too.
  FillPairs(*cbbCslx, {{"新增", "1"}, {"变更", "2"}, {"终止", "4"}});
  FillPairs(*cbbClzt, {{"未处理", "00"}, {"处理成功", "10"}, {"处理失败", "20"}});
  FillChoiceCombo(*cbbZjlx, TableCodeNames(common::GetDictRszjlxGz));
  std::vector<std::string> agencies;
  common::GetICompanyService()->GetSbjbjgCodes(common::GetIKjywrInfo()->GetDjxh(), common::GetIKjywrInfo()->GetZgswjg(),
                                               0, agencies);
  CodeNames agencyNames;
  // Code and name are added in the same pass to keep the two lists parallel.
  for (const std::string& code : agencies) {
    agencyNames.codes.push_back(code);
    agencyNames.names.push_back(CodeName(common::GetDictSbjbjg, code));
  }
  FillChoiceCombo(*cbbSbjbjg, agencyNames);
  SetMode(true);
  // Must follow the filling of the combos, since the reset selects position 0 in each of them.
  btnResetClick(nullptr);
}

// Switches between querying many employees by agency and querying one by name and identity
// document. Fields that get hidden keep their contents.
void Tfrm_DwzgCbdjxxJsqkcx::SetMode(bool batch) {
  batch_ = batch;
  rbPl->SetChecked(batch);
  rbDg->SetChecked(!batch);
  // The element type is spelled out because labels, edits and combos are different pointer types
  // that cannot be deduced to one.
  for (vcl::TControl* control : std::initializer_list<vcl::TControl*>{lblXm, edtXm, lblZjlx, cbbZjlx, lblZjhm, edtZjhm}) {
    control->SetVisible(!batch);
  }
  lblSbjbjg->SetVisible(batch);
  cbbSbjbjg->SetVisible(batch);
  lblCssjStar->SetVisible(batch);
  // A collapsed panel keeps its height here; lblExpandClick picks the height for the current mode
  // when it is opened again.
  if (expanded_) pnlTop->SetHeight(batch ? kBatchHeight : kSingleHeight);
  pnlTop->Invalidate();
}

void Tfrm_DwzgCbdjxxJsqkcx::rbPlClick(vcl::TObject*) { SetMode(true); }
void Tfrm_DwzgCbdjxxJsqkcx::rbDgClick(vcl::TObject*) { SetMode(false); }

// Restores the conditions only; the mode, the rows already received and the current tab stay as
// they are.
void Tfrm_DwzgCbdjxxJsqkcx::btnResetClick(vcl::TObject*) {
  try {
    const double today = rtl::DateOf(rtl::Now());
    // The default range runs from the first of the current month to today: on 17 May, from 1 May
    // to 17 May.
    dtCssjq->SetDate(rtl::StartOfTheMonth(today));
    dtCssjz->SetDate(today);
    for (auto* box : {cbbCslx, cbbClzt, cbbZjlx, cbbSbjbjg}) box->SetItemIndex(0);
    ClearDate(*dtJbsjq);
    ClearDate(*dtJbsjz);
    edtXm->SetText("");
    edtZjhm->SetText("");
  } catch (const std::exception& e) {
    common::LogError("[Tfrm_DwzgCbjfxxJsqkcx.btnResetClick]" + std::string(e.what()));
  }
}

void Tfrm_DwzgCbdjxxJsqkcx::FormShow(vcl::TObject*) {
  common::TCommonUtils::Delay(50);
  for (auto* box : {cbbCslx, cbbClzt, cbbZjlx, cbbSbjbjg}) AdjustComboDropWidth(*box);
  std::string serial;
  common::GetIBaseFuncs()->GetParamValue(Params(), "yblsh", serial);
  pendingSerial_ = serial;
  // Without a serial the view opens with its default conditions and starts no search.
  if (pendingSerial_.empty()) return;
  // Widens the range to the first day of the previous month: on 10 January it starts on 1
  // December.
  dtCssjq->SetDate(rtl::StartOfTheMonth(rtl::IncMonth(rtl::DateOf(rtl::Now()), -1)));
  // Looks the position up by code, so the preselection of "处理失败" does not depend on the order of
  // the entries.
  cbbClzt->SetItemIndex(cbbClzt->RelateItems().IndexOf("20"));
  // Posted rather than called, so FormShow returns first and the search runs from the message
  // loop.
  win::PostMessage(Handle(), kSerialStartMessage, 0, 0);
}

// Handles just the posted start message; everything else goes to the base class. The home page
// message is sent after the search call has returned.
void Tfrm_DwzgCbdjxxJsqkcx::WndProc(vcl::TMessage& message) {
  if (message.Msg != kSerialStartMessage) return Tfrm_PageViewBase::WndProc(message);
  btnSearchClick(nullptr);
  SendHomePageDelete(kHomePageReminderMessage, kFunctionCode, "");
}

// Returns true only when CheckReceptionQuery gives an empty refusal text. A refusal is shown to
// the user, while an exception is logged and ends in false as well.
bool Tfrm_DwzgCbdjxxJsqkcx::BuildCondition() {
  try {
    ReceptionQueryInput input;
    // Values of hidden fields are passed along too; this flag tells the check which mode they were
    // entered in.
    input.batch = batch_;
    input.cssjq = ConditionDateText(*dtCssjq);
    input.cssjz = ConditionDateText(*dtCssjz);
    input.jbsjq = ConditionDateText(*dtJbsjq);
    input.jbsjz = ConditionDateText(*dtJbsjz);
    input.sjcslx = ChoiceCode(*cbbCslx);
    input.clzt = ChoiceCode(*cbbClzt);
    input.xm = rtl::Trim(edtXm->Text());
    input.zjlx = ChoiceCode(*cbbZjlx);
    input.zjhm = rtl::Trim(edtZjhm->Text());
    input.sbjbjgDm = ChoiceCode(*cbbSbjbjg);
    const std::string refusal = CheckReceptionQuery(input, condition_);
    if (refusal.empty()) return true;
    common::GetIUIService()->ShowWarning(refusal, 0);
  } catch (const std::exception& e) {
    common::LogError("[Tfrm_DwzgCbdjxxJsqkcx.BuildCondition]" + std::string(e.what()));
  }
  return false;
}

// The view is disabled while the search runs, so a second click cannot start another one in the
// middle. Clearing searchComplete_ sets a new query apart from mere page or tab changes, which
// leave the flag alone.
void Tfrm_DwzgCbdjxxJsqkcx::btnSearchClick(vcl::TObject*) {
  SetEnabled(false);
  if (BuildCondition()) {
    searchComplete_ = false;
    GotoPage(1);
  }
  SetEnabled(true);
}

void Tfrm_DwzgCbdjxxJsqkcx::RefreshPageInfo() {
  try {
    // The record count has to be set before CalcPageCount, which works on the inherited paging
    // fields.
    FRecordCount = tabs_[visible_].count;
    lblPageRecCount->SetCaption("共" + std::to_string(FRecordCount) + "条记录");
    CalcPageCount();
    UpdatePageInfo();
  } catch (const std::exception& e) {
    common::LogError("[Tfrm_DwzgCbdjxxJsqkcx.RefreshPageInfo]" + std::string(e.what()));
  }
}

// Paging, tab clicks and new searches all come through here. If DoSearch returns false, the grid
// keeps the rows it had.
bool Tfrm_DwzgCbdjxxJsqkcx::GotoPage(int32_t page) {
  try {
    // The page is current before the search, which then counts the pages again.
    Tfrm_PageViewBase::GotoPage(page);
    if (!DoSearch()) return false;
    FillGrid(page);
    return true;
  } catch (const std::exception& e) {
    common::LogError("[Tfrm_DwzgCbdjxxJsqkcx.GotoPage]" + std::string(e.what()));
    return false;
  }
}

// Treats the rows of all kept packages as one continuous sequence and picks a window from it. With
// a first index of 20 and a page size of 20, rows 20 to 39 are taken and numbered 21 to 40, even
// if they span two packages.
void Tfrm_DwzgCbdjxxJsqkcx::FillGrid(int32_t page) {
  TabData& tab = tabs_[visible_];
  const size_t first = static_cast<size_t>(FirstRowIndex(page));
  const size_t last = first + static_cast<size_t>(FPageSize);
  // Holds pointers into tab.kept, so the kept rows must not be changed until the grid is written.
  std::vector<const nlohmann::json*> rows;
  size_t index = 0;
  for (const auto& [serial, kept] : tab.kept) {
    for (const auto& row : kept) {
      if (index >= first && index < last) rows.push_back(&row);
      ++index;
    }
  }
  grid::TAdvStringGrid& grid = *tab.grid;
  rtl::UpdateScope update(grid);
  ResetToHiddenDataRow(grid);
  // One extra row for the header; with no rows the grid stays in the state the reset left it in.
  if (!rows.empty()) grid.SetRowCount(static_cast<int>(rows.size()) + 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    grid.SetRowHeights(r, kHouseGridRowHeight);
    const std::vector<std::string> cells = RowCells(visible_, *rows[i], first + i + 1);
    for (size_t col = 0; col < cells.size(); ++col) grid.SetCells(static_cast<int>(col), r, cells[col]);
  }
}

std::vector<std::string> Tfrm_DwzgCbdjxxJsqkcx::RowCells(Tab tab, const nlohmann::json& row, size_t number) {
  auto base = common::GetIBaseFuncs();
  auto text = [&](const char* key) {
    std::string value;
    base->GetJsonValue(row, key, value);
    return value;
  };
  std::string xm = text("xm"), zjlx = text("zjlx"), zjhm = text("zjhm");
  std::vector<std::string> cells = {std::to_string(number)};
  // Insurance rows may arrive without any identity data. Then name, document type and number come
  // from the employee lookup, whose key is the agency code directly followed by rybh: "456" and
  // "123" give "456123". A row with even one of the three fields is shown as received.
  if (tab == kCbxx && xm.empty() && zjlx.empty() && zjhm.empty()) {
    if (!lookupAsked_) {
      // Set before the call, so the lookup is requested at most once per view, even if it yields
      // nothing or throws.
      lookupAsked_ = true;
      GetIEmployeeLookupService()->GetEmployeeLookup(common::GetIKjywrInfo()->GetDjxh(), lookup_);
    }
    nlohmann::json entry;
    if (lookup_ && lookup_->FindEmployee(text("sbjbjg_dm") + text("rybh"), entry) && entry.is_object()) {
      base->GetJsonValue(entry, "xm", xm);
      base->GetJsonValue(entry, "zjlx", zjlx);
      base->GetJsonValue(entry, "zjhm", zjhm);
    }
  }
  // From here the cells follow the title arrays: a shared start, a middle part that differs by
  // tab, and a shared end. A new column has to be added at the same place in both.
  cells.insert(cells.end(), {xm, ChoiceName(*cbbZjlx, zjlx), zjhm});
  if (tab == kJcxx) {
    cells.insert(cells.end(), {GenderName(text("sex")), CodeName(common::GetDictGjdq, text("gj_dm")), text("csrq"),
                               text("lxdh"), text("rybh")});
  } else {
    cells.insert(cells.end(), {text("rybh"), ChoiceName(*cbbSbjbjg, text("sbjbjg_dm")), text("dwbh"),
                               CodeName(common::GetDictXzlx, text("xzlx_dm")), text("ksjfrq"), text("tzjfrq"),
                               text("rycbzt_mc"), text("grcbztbgrq")});
  }
  cells.insert(cells.end(), {ChoiceName(*cbbCslx, text("sjcslx")), text("cssjc"), text("jbsj"), text("clsj"),
                             ChoiceName(*cbbClzt, text("clzt")), text("sbyy")});
  return cells;
}

// Switches colours, panels and the record count, but fills no grid; the label click handlers call
// GotoPage(1) afterwards for that.
void Tfrm_DwzgCbdjxxJsqkcx::ShowTab(Tab tab) {
  visible_ = tab;
  vcl::TLabel* active = tab == kJcxx ? lblJcxx : lblCbxx;
  lblJcxx->Font().SetColor(tab == kJcxx ? kActiveTabColor : kTabColor);
  lblCbxx->Font().SetColor(tab == kCbxx ? kActiveTabColor : kTabColor);
  // The marker reaches 2 pixels past the label on each side: a label at 30 with width 60 gives a
  // marker at 28 with width 64.
  shpTab->SetBounds(active->Left() - 2, shpTab->Top(), active->Width() + 4, shpTab->Height());
  pnlGridJcxx->SetVisible(tab == kJcxx);
  pnlGridCbxx->SetVisible(tab == kCbxx);
  RefreshPageInfo();
}

void Tfrm_DwzgCbdjxxJsqkcx::lblJcxxClick(vcl::TObject*) {
  ShowTab(kJcxx);
  GotoPage(1);
}

void Tfrm_DwzgCbdjxxJsqkcx::lblCbxxClick(vcl::TObject*) {
  ShowTab(kCbxx);
  GotoPage(1);
}

void Tfrm_DwzgCbdjxxJsqkcx::lblExpandClick(vcl::TObject*) {
  expanded_ = !expanded_;
  pnlTop->SetHeight(expanded_ ? (batch_ ? kBatchHeight : kSingleHeight) : kCollapsedHeight);
  lblExpand->SetCaption(expanded_ ? "收起查询条件" : "展开查询条件");
  // The frame drawn in pnlTopPaint depends on expanded_ and the panel size, so the whole panel is
  // repainted.
  pnlTop->Invalidate();
}

void Tfrm_DwzgCbdjxxJsqkcx::pnlTopPaint(vcl::TObject*) {
  DrawHeaderFrame(*pnlTop->Canvas(), expanded_, lblExpand->BoundsRect(), pnlTop->ClientRect());
}

// Saves the widths under the section names the grids were created with, so CreateGrid is given the
// same sections next time. The kept rows and the employee lookup are released here rather than
// with the object.
void Tfrm_DwzgCbdjxxJsqkcx::FormDestroy(vcl::TObject*) {
  common::SaveGridColumnWidths(*tabs_[kJcxx].grid, kJcxxSection, kJcxxTitles);
  common::SaveGridColumnWidths(*tabs_[kCbxx].grid, kCbxxSection, kCbxxTitles);
  for (TabData& tab : tabs_) tab.kept.clear();
  lookup_.Reset();
}

}  // namespace velquor
