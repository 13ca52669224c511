/*
 * Drives a paged view of annual wage rows from start-up to display. FormCreate gets the service,
 * FormShow arms a timer, and its one tick calls Start, which loads settings, prepares data, builds
 * the grids and runs the first Search; a failed load or preparation closes the view. Search puts
 * the whole result into all_, and GotoPage shows one page of it while page_ records which entry
 * stands behind each grid row. typeCode_ selects the grid and is part of the query, so a change to
 * it must be followed by InitUI and Search.
 */
#include "velquor/wage/jfgz_nd/jfgz_nd_zjnb_view.h"

#include <algorithm>
#include <exception>

#include "common/common_utils.h"
#include "common/dictionary_tables.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "controls/placeholder_util.h"
#include "controls/pop_menu_control.h"
#include "forms/frmJfgz_Nd_Zjnb_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/format.h"
#include "rtl/strings.h"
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
#include "velquor/wage/jfgz_nd/jfgz_nd_zjnb_accessor.h"
#include "velquor/wage/large_wage_check.h"
#include "velquor/wage/regional_adjust_accessors.h"
#include "velquor/wage/tick_wage_grid.h"
#include "velquor/wage/wage_amount_text.h"
#include "velquor/wage/wage_header_fold.h"
#include "velquor/wage/wage_pop_menu.h"
#include "velquor/widgets/header_frame.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace velquor {

namespace {

// Registers the view class as a side effect of static initialisation; the variable itself is not
// read.
[[maybe_unused]] const bool jfgzNdZjnbViewRegistered = [] {
  RegisterViewClass(&TfrmJfgz_Nd_Zjnb::StaticClass(), ViewId(kJfgzNdZjnbMenuCode));
  return true;
}();

constexpr WageHeaderHeights kZjnbHeights{126, 55};
constexpr int kZjnbToolbarStart = 20;
constexpr int kZjnbToolbarGap = 10;
constexpr int kZjnbTotalsGap = 12;
constexpr char kZjnbDefaultThreshold[] = "39570.00";

// A setting for which nothing is written stays empty. The comparisons with 1 then read it as off,
// and SetUp puts a default in place of an empty threshold.
std::string ZjnbSetting(host::IXjSyspzxxIntf& settings, const std::string& name) {
  std::string value;
  settings.GetValue(name, value);
  return value;
}

std::string ZjnbSysParam(const std::string& key) {
  std::string value;
  common::GetISysParamIntf()->GetValue(key, value);
  return value;
}

// "%.2f" of a total; a service that reports none gives 0.00.
std::string ZjnbTotalText(int64_t scaled) { return PlainWageText(std::max<int64_t>(0, scaled)); }

}  // namespace

TfrmJfgz_Nd_Zjnb::TfrmJfgz_Nd_Zjnb(vcl::TComponent* owner, const std::string& params)
    : Tfrm_PageViewBase(owner, params) {
  forms::BindfrmJfgz_Nd_Zjnb(*this);
}

TfrmJfgz_Nd_Zjnb::~TfrmJfgz_Nd_Zjnb() {
  // A slot is null where BuildGrids failed or never ran, and deleting null does nothing.
  for (TTickWageGrid* grid : grids_) delete grid;
}

const TViewClass& TfrmJfgz_Nd_Zjnb::StaticClass() {
  static const auto cls = MakeViewClass<TfrmJfgz_Nd_Zjnb>("TfrmJfgz_Nd_Zjnb", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TfrmJfgz_Nd_Zjnb::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  try {
    // If the service cannot be had, the exception is logged here and service_ stays null; Start
    // tests for that and closes the view.
    service_ = GetIJfgz_Nd_Zjnb_ServiceIntf();
    service_->NewRows(all_);
    service_->NewQueryCondition(condition_);
  } catch (const std::exception& e) {
    common::LogError("[TfrmJfgz_Nd_Zjnb.FormCreate]" + std::string(e.what()));
  }
}

void TfrmJfgz_Nd_Zjnb::FormShow(vcl::TObject*) {
  // Both panels stay hidden until InitUI shows the one that fits typeCode_, so no unfinished grid
  // is seen during start-up.
  pnlDataA->SetVisible(false);
  pnlDataB->SetVisible(false);
  tmrInit->SetInterval(100);
  tmrInit->SetEnabled(true);
}

void TfrmJfgz_Nd_Zjnb::tmrInitTimer(vcl::TObject*) {
  // Switched off first, because Start can show messages, and their message loop would let further
  // ticks in every 100 ms.
  tmrInit->SetEnabled(false);
  Start();
}

void TfrmJfgz_Nd_Zjnb::Start() {
  try {
    std::string area;
    common::GetIPlatformManager()->GetAreaCode(area);
    area33_ = area == "33";
    rtl::ComPtr<host::IXjSyspzxxIntf> settings = GetIXjSyspzxxIntf();
    // SetUp reads its settings later without loading them again, so it depends on this load having
    // succeeded.
    if (!settings->Load(nullptr)) {
      common::GetIUIService()->ShowInfo(LastErrorText(*settings), 0);
      CloseSelf();
      return;
    }
    // A provisional code: a public institution starts with 1, which SetUpPersonTypes may replace
    // after the data is prepared. An empty code means that there are no person types, and it
    // selects grid A.
    typeCode_ = GetICompanyInstitution()->IsPublicInstitution() ? "1" : "";
    ShowUpdateYgcbxxIfNeeded(true, true, false);
    // The null test has to stand first, since InitData calls the service.
    if (!service_ || !InitData()) {
      CloseSelf();
      return;
    }
    // The order is fixed: SetUp can change typeCode_ and builds the grids, InitUI shows the grid
    // for that code, and Search fills it.
    SetUp();
    InitUI();
    Search();
  } catch (const std::exception& e) {
    common::LogError("[TfrmJfgz_Nd_Zjnb.tmrInitTimer]" + std::string(e.what()));
    CloseSelf();
  }
}

// Prepares the insurance data and then the service's own data. A reported failure is shown to the
// user, an exception is just logged, and either gives false, on which Start closes the view.
bool TfrmJfgz_Nd_Zjnb::InitData() {
  try {
    const std::string stampKey = kJfgzNdZjnbStampPrefix + common::GetIKjywrInfo()->GetZgswjg();
    // Read before the long preparation. If one of the two parameters changes meanwhile, the stamp
    // stored at the end still describes the state from which the preparation began.
    const std::string stamp =
        common::TCommonUtils::JoinWithUnderscore({ZjnbSysParam("zg_last_gxsj"), ZjnbSysParam("gz_last_gxsj")});
    std::string error;
    if (!common::GetIContributionInfoService()->PrepareInsuranceInfo(HostProgressView().Get(), error)) {
      common::GetIUIService()->ShowInfo("参保信息预处理失败：" + error, 0);
      return false;
    }
    if (!service_->Prepare(typeCode_, HostProgressView().Get())) {
      common::GetIUIService()->ShowInfo(LastErrorText(*service_), 0);
      return false;
    }
    // Reached only after both preparations succeeded, so a failed run leaves the earlier stamp in
    // place.
    common::GetISysParamIntf()->SetValue(stampKey, stamp);
    return true;
  } catch (const std::exception& e) {
    common::LogInfo(rtl::Format("[异常]TfrmJfgz_Nd_Zjnb.InitData：[%s]", {std::string(e.what())}));
    return false;
  }
}

void TfrmJfgz_Nd_Zjnb::SetUp() {
  rtl::ComPtr<host::IXjSyspzxxIntf> settings = GetIXjSyspzxxIntf();
  // Three separate switches for last year's total, social and medical wage. They decide which
  // columns exist, so they must be read before ColumnsOf is called below.
  lastYear_ = {ZjnbSetting(*settings, "snyjfgz_visible") == "1", ZjnbSetting(*settings, "snyjfgz_sb_visible") == "1",
               ZjnbSetting(*settings, "snyjfgz_yb_visible") == "1"};
  // The year is the first four characters of the setting, counted from 1: a value of 202407 would
  // give 2024.
  lblHint->SetCaption(rtl::Format("温馨提示：支持给老员工办理年度工资申报，缴费年度：%s年。\r\n"
                                  "老员工定义：在以前年度参保且参保险种在当前缴费年度仍有效。",
                                  {rtl::Copy(ZjnbSetting(*settings, "ndgzsxnyq"), 1, 4)}));
  threshold_ = ZjnbSetting(*settings, kLargeWageSetting);
  // The threshold is kept as text, like the setting, and goes to both submission checks in that
  // form.
  if (threshold_.empty()) threshold_ = kZjnbDefaultThreshold;
  if (!typeCode_.empty()) {
    SetUpPersonTypes();
    // The present caption is passed as the default, so the layout's text stays when the setting
    // supplies none.
    Label1->SetCaption(settings->GetValueOrDefault("ndjfgzsb_jgsydw_hint", Label1->Caption()));
  }
  // Emptied before the switch, so the placeholder meets an empty field.
  edtZGXX->SetText("");
  controls::SwitchPlaceholder(edtZGXX, kJfgzNdZjnbPlaceholder);
  // Both column sets are kept, because a later change of person type can switch between them
  // without rebuilding the grids.
  single_ = existing_annual::ColumnsOf(false, lastYear_);
  split_ = existing_annual::ColumnsOf(true, lastYear_);
  BuildGrids();
  BuildToolbar(ZjnbSetting(*settings, "snyjfgz_import_visible") == "1");
}

void TfrmJfgz_Nd_Zjnb::SetUpPersonTypes() {
  std::string present;
  service_->GetPersonTypes(present);
  const existing_annual::PersonTypeSetup setup = existing_annual::SetUpPersonTypes(present);
  pnlCbrylx->SetVisible(setup.showList);
  pnlHintB->SetVisible(setup.showList);
  // Without the list the totals stand where it would.
  if (!setup.showList) lblGridBRs->SetLeft(lblGridARs->Left());
  cbxCbrylx->Items().Clear();
  for (const std::string& item : setup.items) cbxCbrylx->Items().Add(item);
  // An empty list has no entry 0 to select.
  if (!setup.items.empty()) cbxCbrylx->SetItemIndex(0);
  // Replaces the provisional code from Start; the grid, the query and the totals go by this one
  // from here on.
  typeCode_ = setup.code;
}

void TfrmJfgz_Nd_Zjnb::BuildGrids() {
  struct Shape {
    const char* name;
    const char* section;
    const char* logName;
    vcl::TPanel* panel;
    const existing_annual::GridColumns* columns;
  };
  // The order must match the values of the Grid enum, since InitUI compares the slot index with
  // them. The last three share pnlGridB, which is why just one grid may be visible at a time.
  // gridA and gridBA use the single wage column set, gridB and gridBB the split one.
  const Shape shapes[] = {{"gridA", "frmJfgz_Nd_Zjnb_gridA", "InitGridA", pnlGridA, &single_},
                          {"gridB", "frmJfgz_Nd_Zjnb_gridB", "InitGridB", pnlGridB, &split_},
                          {"gridBA", "frmJfgz_Nd_Zjnb_gridBA", "InitGrid", pnlGridB, &single_},
                          {"gridBB", "frmJfgz_Nd_Zjnb_gridBB", "InitGridBB", pnlGridB, &split_}};
  for (int index = 0; index < 4; ++index) {
    const Shape& shape = shapes[index];
    // Each grid has its own try, so a failure is logged with that grid's name, leaves its slot
    // unfilled and does not stop the others.
    try {
      auto* grid = new TTickWageGrid(this, shape.panel, shape.name, shape.section, shape.columns->titles);
      // The callbacks are the same for all four grids: they go by the current column set and
      // page_, which describe whichever grid is shown.
      grid->IsEditCell = [this](int col, int) { return EditCell(col); };
      grid->CanEditCell = [this](int col, int row) { return CanEdit(col, row); };
      grid->OnHint = [this](int col, int row) { return CellHint(col, row); };
      grid->OnCellEdit = [this](int col, int row, std::string& text) { return WageEdited(col, row, text); };
      grid->OnTicksChanged = [this](bool enable) { SetSubmitEnabled(enable); };
      grid->Grid().SetVisible(false);
      grids_[index] = grid;
    } catch (const std::exception& e) {
      common::LogError(std::string("[TfrmJfgz_Nd_Zjnb.") + shape.logName + "]" + e.what());
    }
  }
}

void TfrmJfgz_Nd_Zjnb::BuildToolbar(bool importMenu) {
  ppAdd_ = MakeWagePopMenu(this, pnlHead, {"ppAdd", "导入", {{"import", "导入"}, {"importSnyjfgz", "导入上年缴费工资"}}},
                           [this](const std::string& entry) { ppAddPopSelect(entry); });
  ppExport_ = MakeWagePopMenu(this, pnlHead, {"ppExport", "导出", {{"select_item", "选中数据"}, {"all_item", "全部数据"}}},
                              [this](const std::string& entry) { ppExportPopSelect(entry); });
  // Exactly one of the menu and the plain button is visible, and that one takes the import place
  // in the row below.
  ppAdd_->SetVisible(importMenu);
  btnImport->SetVisible(!importMenu);
  vcl::TControl* importControl = importMenu ? static_cast<vcl::TControl*>(ppAdd_) : btnImport;
  LayoutControlsInRow({btnSubmitAll, btnSubmit, importControl, ppExport_}, kZjnbToolbarStart, kZjnbToolbarGap);
  // Placed from the export menu, so the row has to be laid out first.
  shp1->SetLeft(ppExport_->Left() + ppExport_->Width() + 16);
  lblExpand->SetLeft(shp1->Left() + 16);
}

void TfrmJfgz_Nd_Zjnb::InitUI() {
  try {
    pnlDataA->SetVisible(typeCode_.empty());
    pnlDataB->SetVisible(!typeCode_.empty());
    if (!typeCode_.empty()) pnlDataB->BringToFront();
    // An empty code gives A, 1 gives B, 2 gives BA and anything else BB. CurrentGrid repeats this
    // mapping and has to agree with it, or rows would be filled into a hidden grid.
    const Grid shown = typeCode_.empty() ? Grid::A : typeCode_ == "1" ? Grid::B : typeCode_ == "2" ? Grid::BA : Grid::BB;
    for (int index = 0; index < 4; ++index) {
      if (grids_[index] != nullptr) grids_[index]->Grid().SetVisible(index == static_cast<int>(shown));
    }
    // Import is off for code 3. Both controls are set, because either may be the one in the
    // toolbar.
    btnImport->SetEnabled(typeCode_ != "3");
    if (ppAdd_ != nullptr) ppAdd_->SetEnabled(typeCode_ != "3");
  } catch (const std::exception& e) {
    common::LogError("[TfrmJfgz_Nd_Zjnb.InitUI]" + std::string(e.what()));
  }
}

TTickWageGrid& TfrmJfgz_Nd_Zjnb::CurrentGrid() {
  if (typeCode_.empty()) return GridOf(Grid::A);
  if (typeCode_ == "1") return GridOf(Grid::B);
  return GridOf(typeCode_ == "2" ? Grid::BA : Grid::BB);
}

int TfrmJfgz_Nd_Zjnb::TemplateMode() const { return existing_annual::TemplateMode(SplitMode(), lastYear_); }

// Has to fit the grid that CurrentGrid returns, as GotoPage sizes and fills its row texts by this
// set.
const existing_annual::GridColumns& TfrmJfgz_Nd_Zjnb::Columns() const { return SplitMode() ? split_ : single_; }

// The placeholder is real text in the edit, so it is filtered out here; blanks alone are trimmed
// to an empty filter too.
std::string TfrmJfgz_Nd_Zjnb::FilterText() const {
  const std::string text = rtl::Trim(edtZGXX->Text());
  return text == kJfgzNdZjnbPlaceholder ? "" : text;
}

void TfrmJfgz_Nd_Zjnb::Search() {
  try {
    // One edit serves both fields, so the same text goes in as name filter and as id number
    // filter.
    condition_.nameFilter = FilterText();
    condition_.idNumberFilter = condition_.nameFilter;
    condition_.typeCode = typeCode_;
    // CompleteRows works on the rows QueryRows delivered and is skipped when that failed. If
    // either fails, the list is emptied, so no partly filled rows can be shown or submitted.
    if (!service_->QueryRows(condition_, all_, HostProgressView().Get()) ||
        !service_->CompleteRows(all_, HostProgressView().Get())) {
      all_.clear();
      common::GetIUIService()->ShowInfo(LastErrorText(*service_), 0);
    }
    ShowTotals();
    FRecordCount = static_cast<int32_t>(all_.size());
    lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
    btnSubmitAll->SetEnabled(!all_.empty());
    // Needs the new FRecordCount, and comes before the jump so that page 1 is shown against the
    // new number of pages.
    CalcPageCount();
    GotoPage(1);
  } catch (const std::exception& e) {
    common::LogError("[TfrmJfgz_Nd_Zjnb.Search]" + std::string(e.what()));
  }
}

void TfrmJfgz_Nd_Zjnb::btnSearchClick(vcl::TObject*) { Search(); }

// Asks the service for the figures under condition_ and does not add up all_. WageEdited calls it
// too, after its attempt to save the row.
void TfrmJfgz_Nd_Zjnb::ShowTotals() {
  const std::string persons = rtl::Format("职工总人数：%d人", {service_->CountPersons(condition_)});
  if (typeCode_.empty()) {
    lblGridARs->SetCaption(persons);
    lblGridAZe->SetCaption("月缴费工资总额：" + ZjnbTotalText(service_->TotalWage(condition_)) + "元");
    return;
  }
  lblGridBRs->SetCaption(persons);
  if (SplitMode()) {
    lblGridBZe->SetCaption("月缴费工资（社保）总额：" + ZjnbTotalText(service_->TotalSocialWage(condition_)) +
                           "元  月缴费工资（医保）总额：" + ZjnbTotalText(service_->TotalMedicalWage(condition_)) + "元");
  } else {
    lblGridBZe->SetCaption("月缴费工资总额：" + ZjnbTotalText(service_->TotalWage(condition_)) + "元");
  }
  // The persons label's caption is set above, and its width decides where the wage total begins.
  lblGridBZe->SetLeft(lblGridBRs->Left() + lblGridBRs->Width() + kZjnbTotalsGap);
}

bool TfrmJfgz_Nd_Zjnb::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  // Covers a call made before BuildGrids has filled the slots.
  if (grids_[0] == nullptr) return false;
  try {
    page_.clear();
    // A current page below 1 is treated as page 1, so the start index is not taken from page 0.
    const int64_t first = FirstRowIndex(std::max(1, FCurPage));
    std::vector<TickWageRow> rows;
    const existing_annual::GridColumns& columns = Columns();
    // The second condition cuts the last page short: with 45 rows, a page size of 20 and first at
    // 40, j runs from 40 to 44.
    for (int64_t j = first; j < first + FPageSize && j < static_cast<int64_t>(all_.size()); ++j) {
      const host::ExistingAnnualWageRow& row = all_[static_cast<size_t>(j)];
      // PageRow finds grid row n through page_[n - 1], so each row shown needs one entry here, in
      // the same order.
      page_.push_back(static_cast<size_t>(j));
      // There is one text fewer than titles, because column 0 holds the box. The helper below
      // takes grid column numbers, so column 5 is written to texts[4].
      TickWageRow shown{BoxOf(row), std::vector<std::string>(columns.titles.size() - 1)};
      auto set = [&shown](int col, std::string text) { shown.texts[static_cast<size_t>(col - 1)] = std::move(text); };
      set(1, std::to_string(j + 1));
      set(2, row.name);
      set(3, CodeName(common::GetDictZjlx, row.idTypeCode));
      set(4, row.idNumber);
      if (SplitMode()) {
        // Last year's columns are optional and start at 5. With both switched on, social takes 5
        // and medical 6; with medical alone, it takes 5.
        int col = 5;
        if (lastYear_.social) set(col++, ScaledWageText(row.lastSocialWage));
        if (lastYear_.medical) set(col, ScaledWageText(row.lastMedicalWage));
        set(columns.social, ScaledWageText(row.socialWage));
        set(columns.medical, ScaledWageText(row.medicalWage));
      } else {
        if (lastYear_.wage) set(5, ScaledWageText(row.lastWage));
        set(columns.wage, ScaledWageText(row.wage));
      }
      // The two months are always the last columns, however many optional ones come before: with 9
      // titles they are columns 7 and 8.
      const int last = static_cast<int>(columns.titles.size()) - 1;
      set(last - 1, row.monthFrom);
      set(last, row.monthTo);
      rows.push_back(std::move(shown));
    }
    CurrentGrid().Show(rows);
    // A freshly filled page has no rows ticked by the user, so there is nothing to submit yet.
    SetSubmitEnabled(false);
    if (page_.empty()) common::GetIUIService()->ShowInfo("未查询到老员工参保信息。", 0);
    return true;
  } catch (const std::exception& e) {
    common::LogError("[TfrmJfgz_Nd_Zjnb.GotoPage]" + std::string(e.what()));
    return false;
  }
}

void TfrmJfgz_Nd_Zjnb::cbxCbrylxChange(vcl::TObject*) {
  // Set before the two calls, so InitUI shows the grid that Search then fills.
  typeCode_ = existing_annual::CodeOfChoice(cbxCbrylx->Text());
  InitUI();
  Search();
}

// Resets the filter and the condition without searching, so the rows stay on screen until the next
// search.
void TfrmJfgz_Nd_Zjnb::btnResetClick(vcl::TObject*) {
  edtZGXX->SetText("");
  service_->NewQueryCondition(condition_);
  controls::SwitchPlaceholder(edtZGXX, kJfgzNdZjnbPlaceholder);
}

void TfrmJfgz_Nd_Zjnb::edtZGXXEnter(vcl::TObject*) { controls::SwitchPlaceholder(edtZGXX, kJfgzNdZjnbPlaceholder); }

void TfrmJfgz_Nd_Zjnb::edtZGXXExit(vcl::TObject*) { controls::SwitchPlaceholder(edtZGXX, kJfgzNdZjnbPlaceholder); }

void TfrmJfgz_Nd_Zjnb::lblExpandClick(vcl::TObject*) {
  // pnlHeadPaint draws the frame by the state kept here.
  expanded_ = ToggleWageHeader(*pnlHead, *lblExpand, expanded_, kZjnbHeights);
}

void TfrmJfgz_Nd_Zjnb::pnlHeadPaint(vcl::TObject*) {
  DrawHeaderFrame(*pnlHead->Canvas(), expanded_, lblExpand->BoundsRect(), pnlHead->ClientRect());
}

void TfrmJfgz_Nd_Zjnb::FormDestroy(vcl::TObject*) {
  // The grids still exist at this point, as the destructor deletes them; a slot that was never
  // filled is passed over.
  for (TTickWageGrid* grid : grids_) {
    if (grid != nullptr) grid->SaveColumnWidths();
  }
}

// The frame lets go of the view once its queued messages have run.
void TfrmJfgz_Nd_Zjnb::CloseSelf() { win::PostMessage(Handle(), win::WM_CLOSE, 0, 0); }

}  // namespace velquor
