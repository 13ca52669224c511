/*
 * Builds and drives a paged wage list over four grids, of which one at a time shows the chosen
 * list. Opening takes two steps: the show event makes the controls and starts a timer, whose tick
 * reads the settings, picks the panel and runs the first search. A search makes a new JSON query
 * and goes to page 1; the manager then loads the rows, current_ takes the chosen list, and the
 * page's slice is copied to page_ and drawn. inited_ sets the first load apart, as it also
 * prepares insurance data and person types. The visibility of pnlDataB and the combo box text
 * together decide the list, grid and columns in use.
 */
#include "velquor/wage/xcbyg_gzsb/xcbyg_gzsb_view.h"

#include <algorithm>
#include <exception>

#include "common/grid_columns.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/placeholder_util.h"
#include "controls/pop_menu_control.h"
#include "forms/frm_XcbygGzsb_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/shape.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/last_error_text.h"
#include "velquor/core/update_ygcbxx.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/association_texts.h"
#include "velquor/core/code_lists.h"
#include "velquor/wage/new_insured_accessors.h"
#include "velquor/wage/regional_adjust_accessors.h"
#include "velquor/wage/new_insured_texts.h"
#include "velquor/wage/tick_wage_grid.h"
#include "velquor/wage/wage_header_fold.h"
#include "velquor/wage/wage_pop_menu.h"
#include "velquor/widgets/header_frame.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace velquor {

namespace {

// Runs during static initialisation for its side effect, the registration of the view under its
// menu code; nothing reads the constant, hence maybe_unused.
[[maybe_unused]] const bool xcbygGzsbViewRegistered = [] {
  RegisterViewClass(&Tfrm_XcbygGzsb::StaticClass(), ViewId(kXcbygGzsbMenuCode));
  return true;
}();

// The order is tied to the cell rules and to ShowGridData: the wage has to stay in column 6,
// counted from 0, and the texts are filled in from column 1 on.
const common::TGridTitle kXcbygTitlesA[] = {{60, ""},          {60, "序号"},       {200, "姓名"},
                                            {160, "证件类型"}, {260, "证件号码"},  {90, "缴费年度"},
                                            {180, "月缴费工资"}, {100, "生效年月起"}, {100, "生效年月止"}};
// The medical wage takes column 7, which moves the two month columns to 8 and 9.
const common::TGridTitle kXcbygTitlesB[] = {{60, ""},
                                            {60, "序号"},
                                            {200, "姓名"},
                                            {160, "证件类型"},
                                            {260, "证件号码"},
                                            {90, "缴费年度"},
                                            {180, "月缴费工资(社保)"},
                                            {180, "月缴费工资(医保)"},
                                            {100, "生效年月起"},
                                            {100, "生效年月止"}};
constexpr WageHeaderHeights kXcbygHeights{126, 55};
constexpr int kXcbygToolbarStart = 20;
constexpr int kXcbygToolbarGap = 10;

}  // namespace

Tfrm_XcbygGzsb::Tfrm_XcbygGzsb(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::Bindfrm_XcbygGzsb(*this);
}

Tfrm_XcbygGzsb::~Tfrm_XcbygGzsb() {
  // An entry that BuildGrids could not fill is still null, which delete accepts.
  for (TTickWageGrid* grid : grids_) delete grid;
}

const TViewClass& Tfrm_XcbygGzsb::StaticClass() {
  // Made on first use, so the static registration above can ask for it whatever the order of
  // initialisation.
  static const auto cls = MakeViewClass<Tfrm_XcbygGzsb>("Tfrm_XcbygGzsb", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void Tfrm_XcbygGzsb::FormShow(vcl::TObject*) {
  try {
    manager_ = GetIXcbygGzsbMgr();
    BuildGrids();
    BuildToolbar();
    // Panel A stands in until InitUI knows the kind of unit.
    pnlDataA->SetVisible(true);
    pnlDataB->SetVisible(false);
    tmrInit->SetInterval(100);
    // Start runs from the timer, after this handler has returned, so its messages and the loading
    // do not take place inside the show event.
    tmrInit->SetEnabled(true);
  } catch (const std::exception& e) {
    common::LogError("[Tfrm_XcbygGzsb.FormShow]" + std::string(e.what()));
  }
}

void Tfrm_XcbygGzsb::BuildGrids() {
  struct Shape {
    const char* name;
    const char* section;
    vcl::TPanel* panel;
    std::span<const common::TGridTitle> titles;
  };
  // The order has to match the Grid enum, because GridOf uses the enum value as an index into
  // grids_. gridB1 sits on panel B but has the one-wage titles of A.
  const Shape shapes[] = {{"gridA", "frm_XcbygGzsb_gridA", pnlGridA, kXcbygTitlesA},
                          {"gridB", "frm_XcbygGzsb_gridB", pnlGridB, kXcbygTitlesB},
                          {"gridB1", "frm_XcbygGzsb_gridB1", pnlGridB, kXcbygTitlesA},
                          {"gridB2", "frm_XcbygGzsb_gridB2", pnlGridB, kXcbygTitlesB}};
  for (int index = 0; index < 4; ++index) {
    const Shape& shape = shapes[index];
    // Caught for each grid, so that one failure is logged and the remaining grids are still built.
    try {
      auto* grid = new TTickWageGrid(this, shape.panel, shape.name, shape.section, shape.titles);
      grid->IsEditCell = [this](int col, int) { return EditCell(col); };
      grid->CanEditCell = [this](int col, int row) { return CanEdit(col, row); };
      grid->OnHint = [this](int col, int row) { return CellHint(col, row); };
      grid->OnCellEdit = [this](int col, int row, std::string& text) { return WageEdited(col, row, text); };
      grid->OnTicksChanged = [this](bool enable) { SetSubmitEnabled(enable); };
      // Shows gridA and gridB, the first grid of each panel. B1 and B2 share the panel with B and
      // stay hidden until RefreshUI picks one of the three.
      grid->Grid().SetVisible(index < 2);
      grids_[index] = grid;
    } catch (const std::exception& e) {
      // Skips the four letters of "grid", so gridB1 is logged as InitGridB1.
      common::LogError(std::string("[Tfrm_XcbygGzsb.InitGrid") + &shape.name[4] + "]" + e.what());
    }
  }
}

void Tfrm_XcbygGzsb::BuildToolbar() {
  ppExport_ = MakeWagePopMenu(this, pnlHead, {"ppExport", "导出", {{"all_item", "导出所有记录"}, {"select_item", "导出勾选记录"}}},
                              [this](const std::string& entry) { ppExportPopSelect(entry); });
  ppSubmit_ = MakeWagePopMenu(this, pnlHead, {"ppSubmit", "提交", {{"all_item", "提交所有记录"}, {"select_item", "提交勾选记录"}}},
                              [](const std::string&) {});
  ppSubmit_->SetVisible(false);
  LayoutControlsInRow({btnSubmitAll, btnSubmit, btnImport, ppExport_}, kXcbygToolbarStart, kXcbygToolbarGap);
  // Measured from the right edge of the export menu, so the row has to be laid out first.
  shp1->SetLeft(ppExport_->Left() + ppExport_->Width() + 16);
  lblExpand->SetLeft(shp1->Left() + 16);
  // Matches expanded_, which starts as true.
  pnlHead->SetHeight(kXcbygHeights.expanded);
}

void Tfrm_XcbygGzsb::FormDestroy(vcl::TObject*) {
  segments_.clear();
  for (TTickWageGrid* grid : grids_) {
    // Column widths are saved here while the grids still exist; the destructor deletes them later.
    if (grid != nullptr) grid->SaveColumnWidths();
  }
}

void Tfrm_XcbygGzsb::tmrInitTimer(vcl::TObject*) {
  // Switched off before Start, since a message box shown there handles messages and a running
  // timer could fire a second time.
  tmrInit->SetEnabled(false);
  Start();
}

// Settings come first: if they fail to load, the view reports it and closes without a search.
// InitUI has to precede Search, because the query's type code depends on which panel is visible.
void Tfrm_XcbygGzsb::Start() {
  if (!query_.is_object()) query_ = nlohmann::json::object();
  rtl::ComPtr<host::IXjSyspzxxIntf> settings = GetIXjSyspzxxIntf();
  if (!settings->Load(nullptr)) {
    common::GetIUIService()->ShowInfo(LastErrorText(*settings), 0);
    CloseSelf();
    return;
  }
  ShowUpdateYgcbxxIfNeeded(true, true, false);
  threshold_ = settings->GetValueOrDefault(kLargeWageSetting, "39570.00");
  InitUI();
  // Returns at once while inited_ is false; the first refresh that takes effect comes from
  // LoadPage.
  RefreshUI();
  Search();
}

void Tfrm_XcbygGzsb::InitUI() {
  try {
    rtl::ComPtr<host::IXjSyspzxxIntf> settings = GetIXjSyspzxxIntf();
    lblHint->SetCaption(rtl::Format("新员工定义：员工在本单位的参保时间大于等于%s。", {settings->GetNewHireStart()}));
    publicInstitution_ = GetICompanyInstitution()->IsPublicInstitution();
    // Exactly one of the two panels is shown. TypeCode, SplitMode and CurrentGrid read the
    // visibility of pnlDataB as the mark of a public institution.
    pnlDataB->SetVisible(publicInstitution_);
    pnlDataA->SetVisible(!publicInstitution_);
  } catch (const std::exception& e) {
    common::LogError("[Tfrm_XcbygGzsb.InitUI]" + std::string(e.what()));
  }
}

std::string Tfrm_XcbygGzsb::FilterText() const {
  const std::string text = edtZgxx->Text();
  // The placeholder is real text in the edit box, so it has to be turned into an empty filter
  // here.
  return text == kNewInsuredPlaceholder ? "" : text;
}

void Tfrm_XcbygGzsb::Search() {
  nlohmann::json query;
  // The query is built in a local and moved over on success, so a filter that is too long leaves
  // the previous query and list as they were.
  if (!new_insured::MakeQuery(FilterText(), TypeCode(), inited_, query)) {
    common::GetIUIService()->ShowInfo(new_insured::kFilterTooLong, 0);
    return;
  }
  query_ = std::move(query);
  GotoPage(1);
}

void Tfrm_XcbygGzsb::btnSearchClick(vcl::TObject*) { Search(); }

void Tfrm_XcbygGzsb::ApplyPageSize() {
  Tfrm_PageViewBase::ApplyPageSize();
  // A new page size changes what each page number covers, so the list starts again from page 1.
  Search();
}

// Reloads the rows through the manager for each page turn. ShowGridData takes the page from
// FCurPage, not from this argument.
bool Tfrm_XcbygGzsb::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  if (!manager_ || !query_.is_object()) return false;
  // These controls stay off during the load, so that no second search, import or whole submission
  // starts in the middle of it. The exception is caught below so that they come back on after a
  // failure too.
  btnSearch->SetEnabled(false);
  btnImport->SetEnabled(false);
  btnSubmitAll->SetEnabled(false);
  if (cbbPageSize != nullptr) cbbPageSize->SetEnabled(false);
  bool shown = false;
  try {
    shown = LoadPage();
  } catch (const std::exception& e) {
    common::LogError("[Tfrm_XcbygGzsb.GotoPage]" + std::string(e.what()));
  }
  btnSearch->SetEnabled(true);
  btnSubmitAll->SetEnabled(true);
  if (cbbPageSize != nullptr) cbbPageSize->SetEnabled(true);
  // Comes last because RefreshUI may have switched the import on without regard to the page: it
  // needs a row with a box on this page and a type code other than "2".
  btnImport->SetEnabled(pageSelectable_ && TypeCode() != "2");
  return shown;
}

bool Tfrm_XcbygGzsb::LoadPage() {
  // Tells the manager whether this is the view's first load.
  query_["inited"] = inited_;
  if (!inited_) {
    std::string error;
    // Insurance data has to be prepared before the first LoadRows; if that fails, the view closes
    // and inited_ stays false.
    if (!common::GetIContributionInfoService()->PrepareInsuranceInfo(HostProgressView().Get(), error)) {
      common::GetIUIService()->ShowInfo("参保信息预处理失败：" + error, 0);
      CloseSelf();
      return false;
    }
  }
  if (!manager_->LoadRows(query_.dump(), HostProgressView().Get())) {
    common::GetIUIService()->ShowInfo(LastErrorText(*manager_), 0);
    CloseSelf();
    return false;
  }
  if (!inited_) {
    // Set before RefreshUI, which does nothing without it. The person types are filled in between:
    // they need the loaded rows, and RefreshUI needs the chosen type.
    inited_ = true;
    if (publicInstitution_) FillPersonTypes();
    manager_->PrepareTypeLists(HostProgressView().Get());
  }
  RefreshUI();
  return ShowGridData();
}

// Offers a person type only if the manager has rows for it, and selects the first one offered.
void Tfrm_XcbygGzsb::FillPersonTypes() {
  host::NewInsuredWageRows rows;
  cbxCbrylx->Items().Clear();
  manager_->GetEstablishedRows(rows);
  if (!rows.empty()) cbxCbrylx->Items().Add(kEstablishmentStaff);
  manager_->GetRows(rows);
  if (!rows.empty()) cbxCbrylx->Items().Add(kNonEstablishmentStaff);
  manager_->GetRetiredRows(rows);
  if (!rows.empty()) cbxCbrylx->Items().Add(kRetiredStaff);
  if (cbxCbrylx->Items().Count() == 1) {
    // One person type: no choice to offer; the B labels stand where the A labels would.
    pnlHintB->SetHeight(0);
    pnlInfoB->SetHeight(pnlInfoA->Height());
    lblGridB->SetLeft(lblGridA->Left());
    lblUnitB->SetLeft(lblUnitA->Left());
    lblCbrylx->SetVisible(false);
    // The hidden box keeps its one entry, and its text still decides grid, columns and type code.
    cbxCbrylx->SetVisible(false);
  }
  if (cbxCbrylx->Items().Count() > 0) cbxCbrylx->SetItemIndex(0);
}

std::string Tfrm_XcbygGzsb::TypeCode() const {
  return new_insured::PersonTypeCode(pnlDataB->Visible(), cbxCbrylx->Text());
}

// True for the two lists with separate social and medical wages. Where panel B is hidden it is
// false whatever the combo box holds.
bool Tfrm_XcbygGzsb::SplitMode() const {
  const std::string chosen = cbxCbrylx->Text();
  return pnlDataB->Visible() && (chosen == kEstablishmentStaff || chosen == kRetiredStaff);
}

TTickWageGrid& Tfrm_XcbygGzsb::CurrentGrid() {
  if (!pnlDataB->Visible()) return GridOf(Grid::A);
  const std::string chosen = cbxCbrylx->Text();
  if (chosen == kEstablishmentStaff) return GridOf(Grid::B);
  // B1 also serves an empty choice, which fits RefreshUI, where an empty text takes the ordinary
  // rows.
  return GridOf(chosen == kRetiredStaff ? Grid::B2 : Grid::B1);
}

// Brings totals, current_, the visible grid and the page count in line with the chosen person
// type. It leaves the grid's rows alone, so ticks survive a refresh after an edit; ShowGridData
// does the drawing.
void Tfrm_XcbygGzsb::RefreshUI() {
  if (!inited_) return;
  try {
    // The type may have changed since the query was made, so it is set anew before the totals are
    // asked for.
    query_["zbry"] = TypeCode();
    std::string result;
    if (!manager_->QueryTotals(query_.dump(), result, HostProgressView().Get())) {
      // Failed totals are reported, but the list below is still refreshed.
      common::GetIUIService()->ShowInfo(LastErrorText(*manager_), 0);
    } else {
      ShowTotals(rtl::ParseJsonOrDiscarded(result));
    }
    const std::string chosen = cbxCbrylx->Text();
    if (!pnlDataB->Visible() || chosen == kNonEstablishmentStaff || chosen.empty()) {
      manager_->GetRows(current_);
    } else if (chosen == kEstablishmentStaff) {
      manager_->GetEstablishedRows(current_);
    } else {
      manager_->GetRetiredRows(current_);
    }
    if (pnlDataB->Visible()) {
      Label1->SetCaption(GetIXjSyspzxxIntf()->GetValueOrDefault("xcbry_jgsydw_hint", Label1->Caption()));
      // Grids 1 to 3 share panel B, so all three are hidden before the current one is shown.
      for (int index = 1; index < 4; ++index) grids_[index]->Grid().SetVisible(false);
      CurrentGrid().Grid().SetVisible(true);
      btnImport->SetEnabled(TypeCode() != "2");
    }
    FRecordCount = static_cast<int32_t>(current_.size());
    lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
    // Needs the new FRecordCount, so it follows the assignment above.
    CalcPageCount();
    UpdatePageInfo();
  } catch (const std::exception& e) {
    common::LogError("[Tfrm_XcbygGzsb.RefreshUI]" + std::string(e.what()));
  }
}

void Tfrm_XcbygGzsb::ShowTotals(const nlohmann::json& totals) {
  auto text = [&](const char* name) { return rtl::JsonMemberText(totals, name); };
  if (!pnlDataB->Visible()) {
    lblGridA->SetCaption(rtl::Format("职工总人数：%s人    月缴费工资总额：%s元", {text("Rs"), text("TotalJe")}));
    return;
  }
  // The two modes read different members of the answer: bzRs with two sums for the split lists, Rs
  // with one sum otherwise.
  if (SplitMode()) {
    lblGridB->SetCaption(rtl::Format("职工总人数：%s人    月缴费工资（社保）总额：%s元  月缴费工资（医保）总额：%s元",
                                     {text("bzRs"), text("TotalSBJe"), text("TotalYBJe")}));
  } else {
    lblGridB->SetCaption(rtl::Format("职工总人数：%s人    月缴费工资总额：%s元", {text("Rs"), text("TotalJe")}));
  }
}

// Copies the page's slice of current_ into page_ and draws it. page_ and the drawn rows grow
// together, so that grid row n is page_[n - 1], which PageRow and the ticks rely on.
bool Tfrm_XcbygGzsb::ShowGridData() {
  try {
    const int32_t page = std::max(1, FCurPage);
    page_.clear();
    pageSelectable_ = false;
    std::vector<TickWageRow> rows;
    const bool split = SplitMode();
    auto amount = [this](int64_t value) { return value < 0 ? std::string() : manager_->FormatAmount(value); };
    for (size_t j = 0; j < current_.size(); ++j) {
      // With a first index of 20 and a page size of 20, rows 20 to 39 pass and are numbered 21 to
      // 40.
      if (static_cast<int64_t>(j) < FirstRowIndex(page) || static_cast<int64_t>(j) >= FirstRowIndex(page) + FPageSize) continue;
      const host::NewInsuredWageRow& row = current_[j];
      page_.push_back(row);
      TickWageRow shown;
      // A row that cannot be ticked has no box; a tickable disability allowance row has a
      // read-only one, which still counts for pageSelectable_.
      shown.box = !new_insured::Tickable(row) ? RowBox::None
                  : row.disabilityAllowance   ? RowBox::ReadOnlyBox
                                              : RowBox::Box;
      pageSelectable_ = pageSelectable_ || shown.box != RowBox::None;
      shown.texts = {std::to_string(j + 1), row.name, CodeName(common::GetDictZjlx, row.idTypeCode), row.idNumber,
                     row.year};
      if (split) {
        shown.texts.push_back(amount(row.socialWage));
        shown.texts.push_back(amount(row.medicalWage));
      } else {
        shown.texts.push_back(amount(row.wage));
      }
      shown.texts.push_back(row.monthFrom);
      shown.texts.push_back(row.monthTo);
      rows.push_back(std::move(shown));
    }
    CurrentGrid().Show(rows);
    // Each redraw switches the button off; a tick or an accepted wage switches it on again.
    SetSubmitEnabled(false);
    if (current_.empty()) common::GetIUIService()->ShowInfo("您单位当前不存在新员工，无需办理该业务。", 0);
    if (!pageSelectable_) btnImport->SetEnabled(false);
    return true;
  } catch (const std::exception& e) {
    common::LogError("[Tfrm_XcbygGzsb.ShowGridData]" + std::string(e.what()));
    return false;
  }
}

void Tfrm_XcbygGzsb::cbxCbrylxChange(vcl::TObject*) {
  // The lists are taken from what the manager has already loaded, without a new LoadRows. This has
  // to come first, because it fills the current_ that ShowGridData slices.
  RefreshUI();
  ShowGridData();
}

void Tfrm_XcbygGzsb::SetSubmitEnabled(bool enabled) { btnSubmit->SetEnabled(enabled); }

void Tfrm_XcbygGzsb::btnResetClick(vcl::TObject*) {
  // Resets the filter alone; the list stays until the next search.
  edtZgxx->SetText(kNewInsuredPlaceholder);
  edtZgxx->Font().SetColor(kNewInsuredPlaceholderColor);
}

void Tfrm_XcbygGzsb::edtZgxxEnter(vcl::TObject*) { controls::SwitchPlaceholder(edtZgxx, kNewInsuredPlaceholder); }

void Tfrm_XcbygGzsb::edtZgxxExit(vcl::TObject*) {
  controls::SwitchPlaceholder(edtZgxx, kNewInsuredPlaceholder);
  // Read after the switch, so the colour follows the text that now stands in the box.
  const bool placeholder = edtZgxx->Text() == kNewInsuredPlaceholder;
  edtZgxx->Font().SetColor(placeholder ? kNewInsuredPlaceholderColor : kNewInsuredTextColor);
}

// The frame lets go of the view once its queued messages have run.
void Tfrm_XcbygGzsb::CloseSelf() { win::PostMessage(Handle(), win::WM_CLOSE, 0, 0); }

void Tfrm_XcbygGzsb::lblExpandClick(vcl::TObject*) {
  expanded_ = ToggleWageHeader(*pnlHead, *lblExpand, expanded_, kXcbygHeights);
}

void Tfrm_XcbygGzsb::pnlHeadPaint(vcl::TObject*) {
  DrawHeaderFrame(*pnlHead->Canvas(), expanded_, lblExpand->BoundsRect(), pnlHead->ClientRect());
}

}  // namespace velquor
