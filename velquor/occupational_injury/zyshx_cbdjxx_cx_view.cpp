/*
 * Lets the user query a tax office's insured registrations by unit and agency, page through them,
 * update them and export them to a workbook. Showing the form posts a message, and its handler
 * fills the unit box, then the agencies of the chosen unit, and then queries. The query keeps its
 * whole result in registrations_, which paging and export read without asking the service again. A
 * successful update runs the same fill and query once more, while a reset only puts the boxes
 * back. Handlers that call the service run inside RunGuarded.
 */
#include "velquor/occupational_injury/zyshx_cbdjxx_cx_view.h"

#include <array>

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmZyshxCbdjxxCx_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "vcl/controls/label.h"
#include "velquor/core/filter_choices.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/agency_choices.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/widgets/header_expand.h"
#include "common/wait_hint.h"
#include "velquor/core/load_on_show.h"
#include "velquor/core/progress_display.h"
#include "velquor/core/registration_grid.h"
#include "velquor/core/row_names.h"
#include "velquor/core/template_table_export.h"
#include "velquor/occupational_injury/ptqy_insured_accessor.h"
#include "velquor/core/payment_json.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// Runs during static initialisation, so the view centre can create the view by its menu code
// without naming the class. The constant itself is not read, hence maybe_unused.
[[maybe_unused]] const bool zyshxCbdjxxCxViewRegistered = [] {
  RegisterViewClass(&TFrmZyshxCbdjxxCx::StaticClass(), ViewId(kZyshxCbdjxxCxMenuCode));
  return true;
}();

// The size of the progress display and the share given to the update are the same number, so the
// update alone fills the whole bar.
constexpr int32_t kUpdateShare = 100;
// The grid is created with this section and its widths are saved under it in FormDestroy; both
// must use the same name for a user's widths to come back.
constexpr char kInjuryRegistrationWidthsSection[] = "FrmZyshxCbdjxxCx_122";
constexpr char kInjuryRegistrationFileName[] = "平台企业参保信息.xlsx";

// The order is shared with CellsOf: a column added or moved here has to change there too, or grid
// and workbook show values under the wrong title.
const std::array<common::TGridTitle, 7> kInjuryRegistrationTitles{{{40, "序号"},
                                                                   {180, "险种类型"},
                                                                   {180, "特殊单位类别"},
                                                                   {180, "所属省份行政区划"},
                                                                   {120, "单位编号"},
                                                                   {180, "社保经办机构"},
                                                                   {180, "主管税务机关"}}};

std::string Office() { return common::GetIKjywrInfo()->GetZgswjg(); }

// The texts of a registration at its position (from 1).
std::vector<std::string> CellsOf(HdsbRowNames& names, const nlohmann::json& registration, size_t position) {
  // One text for each title, in the same order. Type, agency and tax office arrive as codes and
  // are turned into names; the other values are shown as they come. Grid and workbook both use
  // this, so they agree.
  return {std::to_string(position),
          names.TypeName(rtl::JsonMemberText(registration, "xzlxDm")),
          rtl::JsonMemberText(registration, "tsdwlbMc"),
          rtl::JsonMemberText(registration, "sssfxzqhMc"),
          rtl::JsonMemberText(registration, "dwbh"),
          names.AgencyName(rtl::JsonMemberText(registration, "sbjbjgDm")),
          names.TaxOfficeName(rtl::JsonMemberText(registration, "zgswjgDm"))};
}

// "请选择" first (also as the related item) when there is more than one entry; the first chosen.
void ChooseFirstEntry(controls::TNuvComboBox& box, rtl::StringList& related) {
  // The entry goes into both lists at index 0, so box and related codes stay parallel. With one
  // entry nothing is inserted and that entry becomes the filter; with two the box shows three.
  if (box.Items().Count() > 1) {
    box.Items().Insert(0, kChooseText);
    related.Insert(0, kChooseText);
  }
  box.SetRelateItems(related);
  // An empty box has no entry 0 to choose, but its related items have already been replaced, so no
  // old codes remain.
  if (box.Items().Count() == 0) return;
  box.SetItemIndex(0);
  AdjustComboDropWidth(box);
}

// The related code of the chosen entry; "" for "请选择" or none.
std::string ChosenFilterCode(controls::TNuvComboBox& box) {
  // The index is checked against the related list before it is used, so an empty box or one
  // without a choice gives "". "请选择" is recognised by its related item, not by its position.
  const int index = box.ItemIndex();
  if (index < 0 || index >= box.RelateItems().Count() || box.RelateItems()[index] == kChooseText) return "";
  return box.RelateItems()[index];
}

}  // namespace

TFrmZyshxCbdjxxCx::TFrmZyshxCbdjxxCx(vcl::TComponent* owner, const std::string& params)
    : Tfrm_PageViewBase(owner, params) {
  forms::BindFrmZyshxCbdjxxCx(*this);
}

const TViewClass& TFrmZyshxCbdjxxCx::StaticClass() {
  static const auto cls = MakeViewClass<TFrmZyshxCbdjxxCx>("TFrmZyshxCbdjxxCx", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

// The base goes first, and the grid has to exist before the posted load reaches Query. Export
// stays disabled until a query has found something.
void TFrmZyshxCbdjxxCx::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  CreateGrid();
  btnExport->SetEnabled(false);
}

void TFrmZyshxCbdjxxCx::CreateGrid() {
  grid_ = CreateRegistrationGrid(this, pnlGrid, kInjuryRegistrationWidthsSection, kInjuryRegistrationTitles);
}

// Posting lets the show finish before the service is called; the load then runs from WndProc.
void TFrmZyshxCbdjxxCx::FormShow(vcl::TObject*) { win::PostMessage(Handle(), kLoadOnShowMessage, 0, 0); }

void TFrmZyshxCbdjxxCx::WndProc(vcl::TMessage& message) {
  // The message belongs to this view and is not passed on to the base. The guard covers both
  // steps, so if filling the units throws, the query does not run.
  if (message.Msg == kLoadOnShowMessage) {
    common::TCommonUtils::Delay(30);
    RunGuarded("TFrmZyshxCbdjxxCx.WndProc", [this] {
      common::TWaitHint hint("正在初始化");
      FillUnits();
      Query();
    });
    return;
  }
  Tfrm_PageViewBase::WndProc(message);
}

// Replaces the unit entries and chooses the first. A result that is not an array counts as no
// units.
void TFrmZyshxCbdjxxCx::FillUnits() {
  nlohmann::json units;
  GetIPtqyInsuredRegistrations()->GetPtqyUnitNumbers(Office(), "Y", units);
  cbbDwbh->Items().Clear();
  rtl::StringList related;
  if (units.is_array()) {
    for (const auto& unit : units) cbbDwbh->Items().Add(rtl::JsonValueText(unit));
  }
  // Units are shown as their own codes, so the related list is a copy. It is taken before "请选择" is
  // inserted, because ChooseFirstEntry inserts it into both.
  related.Assign(cbbDwbh->Items());
  ChooseFirstEntry(*cbbDwbh, related);
  // The agencies depend on the chosen unit, so they are filled after the choice. Without a unit
  // the agency box is left as it is.
  if (cbbDwbh->Items().Count() > 0) FillAgencies();
}

// Asks for the agencies of the chosen unit, or with "" for those of the office's units together.
// The box shows names while the related list keeps the codes at the same index, and
// ChosenFilterCode relies on that.
void TFrmZyshxCbdjxxCx::FillAgencies() {
  cbbSbjbjg->Items().Clear();
  nlohmann::json codes;
  GetIPtqyInsuredRegistrations()->GetPtqyAgencies(Office(), ChosenFilterCode(*cbbDwbh), codes);
  rtl::StringList related;
  HdsbRowNames names;
  if (codes.is_array()) {
    for (const auto& code : codes) {
      cbbSbjbjg->Items().Add(names.AgencyName(rtl::JsonValueText(code)));
      related.Add(rtl::JsonValueText(code));
    }
  }
  ChooseFirstEntry(*cbbSbjbjg, related);
}

void TFrmZyshxCbdjxxCx::cbbDwbhChange(vcl::TObject*) {
  RunGuarded("TFrmZyshxCbdjxxCx.cbbDwbhChange", [this] { FillAgencies(); });
}

void TFrmZyshxCbdjxxCx::btnSearchClick(vcl::TObject*) {
  RunGuarded("TFrmZyshxCbdjxxCx.btnSearchClick", [this] { Query(); });
}

void TFrmZyshxCbdjxxCx::Query() {
  // The grid is cleared and export disabled before the call, so if the service throws, no rows of
  // the earlier query are left to see or export.
  ClearRegistrationGrid(*grid_);
  btnExport->SetEnabled(false);
  const std::string agency = ChosenFilterCode(*cbbSbjbjg), unit = ChosenFilterCode(*cbbDwbh);
  nlohmann::json registrations;
  GetIPtqyInsuredRegistrations()->QueryPtqyInsured(Office(), unit, agency, registrations);
  // Anything but an array becomes an empty one, so the count, paging and export can rely on an
  // array.
  registrations_ = registrations.is_array() ? std::move(registrations) : nlohmann::json::array();
  // The count must be set before CalcPageCount, which works out the pages from it; 120
  // registrations at 50 a page make 3.
  FRecordCount = static_cast<int32_t>(registrations_.size());
  lblPageRecCount->SetCaption("共" + std::to_string(FRecordCount) + "条记录");
  CalcPageCount();
  UpdatePageInfo();
  // With no registrations there is no page to show: the grid stays cleared and export stays
  // disabled.
  if (FRecordCount == 0) return;
  btnExport->SetEnabled(true);
  GotoPage(1);
}

bool TFrmZyshxCbdjxxCx::GotoPage(int32_t page) {
  // The base handles the page number first, and the rows are then taken from FCurPage, not from
  // the argument. On page 3 of 50 rows the positions begin at 101.
  Tfrm_PageViewBase::GotoPage(page);
  HdsbRowNames names;
  ShowRegistrationPage(*grid_, registrations_, FirstRowIndex(FCurPage), FPageSize,
                       [&names](const nlohmann::json& registration, int64_t position) {
                         return CellsOf(names, registration, static_cast<size_t>(position));
                       });
  return true;
}

void TFrmZyshxCbdjxxCx::btnResetClick(vcl::TObject*) {
  RunGuarded("TFrmZyshxCbdjxxCx.btnResetClick", [this] {
    // Choosing the first unit comes before FillAgencies, which reads that choice. Grid and
    // registrations_ are left alone, so paging and export still serve the last query.
    if (cbbDwbh->Items().Count() > 0) cbbDwbh->SetItemIndex(0);
    FillAgencies();
  });
}

void TFrmZyshxCbdjxxCx::btnUpdateClick(vcl::TObject*) {
  RunGuarded("TFrmZyshxCbdjxxCx.btnUpdateClick", [this] {
    auto service = GetIPtqyInsuredRegistrations();
    bool updated = false;
    // The view is disabled so that no second click starts another action while the update runs.
    // The progress lives inside the try block and is gone before the view is enabled again, on
    // success and on an exception alike; the exception then goes on to RunGuarded.
    SetEnabled(false);
    try {
      ProgressDisplay progress("正在更新", kUpdateShare);
      updated = service->UpdatePtqyInsured(progress.View(), kUpdateShare, 0, 0);
    } catch (...) {
      SetEnabled(true);
      throw;
    }
    SetEnabled(true);
    if (!updated) {
      std::string error;
      // The error is read from the same service object that ran the update. After a failure, boxes
      // and grid stay as they were.
      service->GetLastError(error);
      return common::GetIUIService()->ShowWarning("更新失败：" + error, 0);
    }
    // The update may have brought other units, so the boxes are filled anew, which returns them to
    // their first entries, and the query then uses those.
    FillUnits();
    Query();
  });
}

void TFrmZyshxCbdjxxCx::btnExportClick(vcl::TObject*) {
  RunGuarded("TFrmZyshxCbdjxxCx.btnExportClick", [this] {
    ExportRegistrations(kInjuryRegistrationFileName,
                        [this](const std::string& file, std::string& error) { return Export(file, error); });
  });
}

bool TFrmZyshxCbdjxxCx::Export(const std::string& file, std::string& error) {
  // Starts with one row for the titles. The registrations follow from registrations_, not from the
  // grid, so pages not on show are included: 120 registrations give 121 rows.
  TableRows rows(1);
  for (const auto& title : kInjuryRegistrationTitles) rows[0].push_back(title.caption);
  HdsbRowNames names;
  for (size_t index = 0; index < registrations_.size(); ++index) {
    rows.push_back(CellsOf(names, registrations_[index], index + 1));
  }
  return ExportTableToTemplate(file, rows, error);
}

void TFrmZyshxCbdjxxCx::FormDestroy(vcl::TObject*) {
  RunLogged("[TFrmZyshxCbdjxxCx.FormDestroy]", [this] {
    // grid_ is null if the form is destroyed before CreateGrid has succeeded; there are then no
    // widths to save.
    if (grid_ != nullptr)
      common::SaveGridColumnWidths(*grid_, kInjuryRegistrationWidthsSection, kInjuryRegistrationTitles);
  });
}

void TFrmZyshxCbdjxxCx::lblExpandClick(vcl::TObject*) { ToggleQueryHeader(*lblExpand, *pnlHead, 126, 55); }

void TFrmZyshxCbdjxxCx::pnlHeadPaint(vcl::TObject*) { PaintQueryHeader(*lblExpand, *pnlHead); }

}  // namespace velquor
