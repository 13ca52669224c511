/*
 * Drives a query page for insured registrations. Showing the form posts a message to itself, whose
 * handler fills the filter boxes and runs the first query; the search and update buttons run the
 * query again. A query puts the whole result into registrations_, and the pages, the clicked row
 * and the workbook are all taken from that list, so its order must not change between queries.
 * Details are fetched from the service per click. Work that calls the service after the form is
 * shown runs inside RunGuarded.
 */
#include "velquor/construction/cjdwcbdjxx_cx/cjdwcbdjxx_cx_view.h"

#include "common/common_utils.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmCjdwcbdjxxCx_bind.h"
#include "grid/adv_string_grid.h"
#include "vcl/controls/label.h"
#include "velquor/construction/cjdwcbdjxx_cx/cjdwcbdjxx_rows.h"
#include "velquor/construction/cjdwcbdjxx_cx/project_insured_accessor.h"
#include "velquor/core/filter_choices.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/load_on_show.h"
#include "velquor/core/progress_display.h"
#include "velquor/core/registration_grid.h"
#include "velquor/core/view_registry.h"
#include "velquor/widgets/header_expand.h"
#include "velquor/widgets/show_detail_list.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// The lambda registers the view class during static initialisation; the variable exists only to
// trigger it, hence maybe_unused.
[[maybe_unused]] const bool cjdwcbdjxxCxViewRegistered = [] {
  RegisterViewClass(&TFrmCjdwcbdjxxCx::StaticClass(), ViewId(kCjdwcbdjxxCxMenuCode));
  return true;
}();

// Used both as the maximum of the progress display and as the budget given to the service, so the
// two stay in step.
constexpr int32_t kUpdateMax = 100;
constexpr char kProjectRegistrationWidthsSection[] = "FrmCjdwcbdjxxCx_102";
constexpr char kProjectRegistrationFileName[] = "工程项目参保信息.xlsx";

std::string RegistrationServiceError(host::IProjectInsuredRegistrations& service) {
  std::string text;
  service.GetLastError(text);
  return text;
}

}  // namespace

TFrmCjdwcbdjxxCx::TFrmCjdwcbdjxxCx(vcl::TComponent* owner, const std::string& params)
    : Tfrm_PageViewBase(owner, params) {
  forms::BindFrmCjdwcbdjxxCx(*this);
}

// A function-local static, built on first call, so the registration during static initialisation
// already gets a finished class.
const TViewClass& TFrmCjdwcbdjxxCx::StaticClass() {
  static const auto cls = MakeViewClass<TFrmCjdwcbdjxxCx>("TFrmCjdwcbdjxxCx", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TFrmCjdwcbdjxxCx::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  CreateGrid();
  // Stays disabled until a query has returned at least one registration.
  btnExport->SetEnabled(false);
}

void TFrmCjdwcbdjxxCx::CreateGrid() {
  const auto isDetailColumn = [](int col) { return col == kCjdwcbdjxxDetailColumn; };
  grid_ = CreateRegistrationGrid(this, pnlGrid, kProjectRegistrationWidthsSection, CjdwcbdjxxTitles(), isDetailColumn);
  std::string compatible;
  common::GetISyspzxxIntf()->GetXtcs("COMPATIBLE_SBFGL_042", "", compatible);
  // Width 0 hides the column but keeps its index, so the cell positions stay valid and a click
  // elsewhere in the row still opens the details.
  if (compatible == "Y") grid_->SetColWidths(kCjdwcbdjxxDetailColumn, 0);
  common::ApplyLinkColumnsLook(*grid_, isDetailColumn);
  // The column is ignored, so a click on any cell of a data row opens the details; row 0 is the
  // caption row.
  grid_->OnClickCell = [this](vcl::TObject*, int row, int) {
    if (row > 0) ShowDetails(row);
  };
}

// Posting instead of loading here lets the show event finish before the service calls begin.
void TFrmCjdwcbdjxxCx::FormShow(vcl::TObject*) { win::PostMessage(Handle(), kLoadOnShowMessage, 0, 0); }

void TFrmCjdwcbdjxxCx::WndProc(vcl::TMessage& message) {
  if (message.Msg == kLoadOnShowMessage) {
    common::TCommonUtils::Delay(kLoadOnShowPause);
    RunGuarded("TFrmCjdwcbdjxxCx.WndProc", [this] {
      common::TWaitHint hint("正在初始化");
      LoadFilters();
      Query();
    });
    return;
  }
  Tfrm_PageViewBase::WndProc(message);
}

// Runs on the first load and again after a successful update, each time before Query reads the
// boxes.
void TFrmCjdwcbdjxxCx::LoadFilters() {
  auto service = GetIProjectInsuredRegistrations();
  nlohmann::json units = nlohmann::json::array();
  for (const std::string& unit : service->GetUnitNumbers()) units.push_back(unit);
  FillChoices(*cbbDwbh, units);
  nlohmann::json agencies, projects;
  service->GetInsuredAgencyCodes(nullptr, agencies);
  FillAgencyCodes(*cbbSbjbjg, agencies);
  service->GetInsuredProjectIds(0, 0, projects);
  FillChoices(*cbbGcxmbh, projects);
}

void TFrmCjdwcbdjxxCx::btnSearchClick(vcl::TObject*) {
  RunGuarded("TFrmCjdwcbdjxxCx.btnSearchClick", [this] { Query(); });
}

void TFrmCjdwcbdjxxCx::Query() {
  // The grid and the export button are reset before the service is called, so an exception from it
  // leaves no old rows on show and no export enabled.
  ClearRegistrationGrid(*grid_);
  btnExport->SetEnabled(false);
  nlohmann::json filter = nlohmann::json::object();
  // Index 0 and no selection (-1) both leave the key out, which means no restriction on that
  // field.
  if (cbbDwbh->ItemIndex() > 0) filter["dwbh"] = ChosenText(*cbbDwbh);
  if (cbbSbjbjg->ItemIndex() > 0) filter["sbjbjgDm"] = ChosenAgency(*cbbSbjbjg);
  if (cbbGcxmbh->ItemIndex() > 0) filter["gcxmId"] = ChosenText(*cbbGcxmbh);
  nlohmann::json registrations;
  GetIProjectInsuredRegistrations()->QueryInsuredRegistrations(filter, registrations);
  // An answer that is not an array becomes an empty list, so paging and export can rely on an
  // array.
  registrations_ = registrations.is_array() ? std::move(registrations) : nlohmann::json::array();
  FRecordCount = static_cast<int32_t>(registrations_.size());
  lblPageRecCount->SetCaption("共" + std::to_string(FRecordCount) + "条记录");
  CalcPageCount();
  if (FRecordCount > 0) {
    btnExport->SetEnabled(true);
    GotoPage(1);
  } else {
    UpdatePageInfo();
  }
}

bool TFrmCjdwcbdjxxCx::GotoPage(int32_t page) {
  // The base call comes first because FCurPage is read below to find the page's first
  // registration.
  Tfrm_PageViewBase::GotoPage(page);
  CjdwcbdjxxCellTexts texts;
  ShowRegistrationPage(*grid_, registrations_, FirstRowIndex(FCurPage), FPageSize,
                       [&texts](const nlohmann::json& registration, int64_t position) {
                         const auto cells = texts.Cells(registration, position);
                         return std::vector<std::string>(cells.begin(), cells.end());
                       });
  return true;
}

void TFrmCjdwcbdjxxCx::ShowDetails(int row) {
  RunGuarded("TFrmCjdwcbdjxxCx.ShowDetails", [&] {
    if (row < 1 || FCurPage < 1) return;
    // Turns the grid row into an index of the whole list: if the page's first index is 20, row 3
    // gives 20 + 3 - 1 = 22. The check below drops clicks on rows with no registration behind
    // them, as in an empty grid.
    const int64_t index = FirstRowIndex(FCurPage) + row - 1;
    if (index < 0 || index >= static_cast<int64_t>(registrations_.size())) return;
    nlohmann::json detail;
    std::string error;
    if (!GetIProjectInsuredRegistrations()->GetInsuredDetail(registrations_[static_cast<size_t>(index)], detail,
                                                             error)) {
      return common::GetIUIService()->ShowWarning(error, 0);
    }
    ShowDetailList(&CjdwcbdjxxDetailDefinition(), CjdwcbdjxxDetailRows(detail));
  });
}

void TFrmCjdwcbdjxxCx::btnUpdateClick(vcl::TObject*) {
  RunGuarded("TFrmCjdwcbdjxxCx.btnUpdateClick", [this] {
    auto service = GetIProjectInsuredRegistrations();
    bool updated = false;
    {
      // The inner block ends the progress display before a warning is shown or the page is
      // reloaded.
      ProgressDisplay progress("参保登记信息更新中", kUpdateMax);
      updated = service->UpdateInsuredRegistrations(progress.View(), kUpdateMax, 0, 0);
    }
    if (!updated) return common::GetIUIService()->ShowWarning("更新失败：" + RegistrationServiceError(*service), 0);
    LoadFilters();
    Query();
  });
}

// Changes only the selections; the grid keeps its rows until the next search.
void TFrmCjdwcbdjxxCx::btnResetClick(vcl::TObject*) {
  for (controls::TNuvComboBox* box : {cbbDwbh, cbbSbjbjg, cbbGcxmbh}) box->SetItemIndex(0);
}

void TFrmCjdwcbdjxxCx::btnExportClick(vcl::TObject*) {
  RunGuarded("TFrmCjdwcbdjxxCx.btnExportClick", [this] {
    ExportRegistrations(kProjectRegistrationFileName,
                        [this](const std::string& file, std::string& error) { return Export(file, error); });
  });
}

// Column widths are not written back: when the plug-in unloads, the settings service may be gone already.
void TFrmCjdwcbdjxxCx::FormDestroy(vcl::TObject*) {}

void TFrmCjdwcbdjxxCx::lblExpandClick(vcl::TObject*) { ToggleQueryHeader(*lblExpand, *pnlHead, 126, 55); }

void TFrmCjdwcbdjxxCx::pnlHeadPaint(vcl::TObject*) { PaintQueryHeader(*lblExpand, *pnlHead); }

}  // namespace velquor
