/*
 * Shows and edits the staged persons one page at a time: the service fills pagePersons_, the grid
 * draws it and hands persons back by row, and an edit goes into the person's entry and then to the
 * service. FormShow must run first, because it obtains wages_ and rows_, two interfaces of one
 * service object that the other handlers use unchecked. Delete and submit work on clones of the
 * ticked persons and pass LoadStagedPage along as the follow-up step. A refused pre-submit check
 * leaves its rows in errorRows_, where the export finds them.
 */
#include "velquor/wage/njfgz/njfgz_syfqe_axz_view.h"

#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/intelligent_search_ex.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "controls/wide_string_list.h"
#include "forms/frmNjfgz_syfqe_axz_bind.h"
#include "rtl/exception.h"
#include "rtl/string_list.h"
#include "rtl/strings.h"
#include "vcl/controls/panel.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/progress_display.h"
#include "velquor/wage/first_month/first_month_accessors.h"
#include "velquor/wage/first_month/first_month_person.h"
#include "velquor/wage/first_month/first_month_staging.h"
#include "velquor/wage/first_month/first_month_submission.h"
#include "velquor/wage/first_month/first_month_type_grid.h"
#include "velquor/wage/njfgz_cwjl_dialog.h"
#include "velquor/wage/njfgz/njfgz_dglr_syfqe_axz_dialog.h"
#include "velquor/wage/wage_amount_text.h"
#include "velquor/wage/wage_person_search.h"
#include "velquor/wage/wage_row_actions.h"
#include "velquor/wage/wage_service_error.h"
#include "velquor/wage/wage_type_grid.h"

namespace velquor {

namespace {

// The variable exists for its initializer, which registers the view during static initialization,
// before any menu code is looked up.
[[maybe_unused]] const bool njfgzSyfqeAxzViewRegistered = [] {
  RegisterViewClass(&TfrmNjfgz_syfqe_axz::StaticClass(), ViewId(kNjfgzSyfqeAxzMenuCode));
  return true;
}();

constexpr char kFirstMonthPersonViewFunction[] = "M7300-01-03-01-12";
constexpr char kFirstMonthTypeSubmitRoutine[] = "TfrmNjfgz_syfqe_axz.btnSubmitClick";

// The column titles of the unit's insurance types, in the order of the persons' entries.
std::vector<std::string> TypeColumnNames(const std::string& codes) {
  // Strict delimiting makes ';' the only separator; otherwise blanks would split the text too.
  rtl::StringList list;
  list.SetDelimiter(';');
  list.SetStrictDelimiter(true);
  list.SetDelimitedText(codes);
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i) {
    // An empty part gives no column, so "110;310;" yields two titles.
    if (!list[i].empty()) names.push_back(CodeName(common::GetDictXzlx, list[i]));
  }
  return names;
}

}  // namespace

// Binds the form's controls only; the service interfaces and the grid do not exist until FormShow.
TfrmNjfgz_syfqe_axz::TfrmNjfgz_syfqe_axz(vcl::TComponent* owner, const std::string& params)
    : TFirstMonthViewBase(owner, params) {
  forms::BindfrmNjfgz_syfqe_axz(*this);
}

// The grid goes before the members its callbacks reach through this. In a view that was never
// shown grid_ is null, which delete accepts.
TfrmNjfgz_syfqe_axz::~TfrmNjfgz_syfqe_axz() { delete grid_; }

// The function-local static is built on the first call, so the registration above can use it
// during static initialization whatever the order of the source files.
const TViewClass& TfrmNjfgz_syfqe_axz::StaticClass() {
  static const auto cls =
      MakeViewClass<TfrmNjfgz_syfqe_axz>("TfrmNjfgz_syfqe_axz", &TFirstMonthViewBase::StaticClass());
  return cls;
}

void TfrmNjfgz_syfqe_axz::FormShow(vcl::TObject*) {
  wages_ = GetInjfgz_syfqe_axzIntf();
  rows_ = wages_.As<host::Injfgz_rc_axzRowsIntf>();
  if (!rows_) throw rtl::Exception("创建Injfgz_syfqe_axzIntf接口失败！");
  rows_->NewTypeItems(pagePersons_);
  std::string codes;
  rows_->GetInsuranceTypeCodes(codes);
  // The columns are fixed here, so the unit's type codes must have been fetched first. A column's
  // position is later the type index that WageEdited receives.
  grid_ = new TFirstMonthTypeGrid(this, pnlGrid, TypeColumnNames(codes));
  grid_->OnCellEdit = [this](int person, int type, std::string& text) { return WageEdited(person, type, text); };
  grid_->OnTicksChanged = [this](bool anyTicked) { SetRowActionsEnabled(anyTicked); };
  grid_->OnGreyCellClick = [] { common::GetIUIService()->ShowInfo(kNoTypeFirstMonthWage, 0); };
  pick_.Attach(
      SearchBoxes(),
      [this](rtl::ComPtr<host::Injfgz_rykzItems>& results, const WagePersonQuery& query) {
        return SearchWageTypePersons(*wages_, *rows_, results, query);
      },
      [](host::Injfgz_rykzItem& person, bool) { return AcceptFirstMonthPerson(person.GetOldWage()); });
  PrepareForm(lblGroup->Top());
}

// Every start begins with an empty staged list; nothing else is asked or shown.
void TfrmNjfgz_syfqe_axz::Start() {
  // Clearing comes before loading, or the rows of an earlier session would be shown. The null
  // means no progress view.
  wages_->ClearStagedRows(nullptr);
  LoadStagedPage();
}

bool TfrmNjfgz_syfqe_axz::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  // Without a condition there is nothing to query, and the grid keeps what it shows.
  if (!condition_) return false;
  condition_->SetPageNo(page);
  // The result is only passed back at the end; the grid is redrawn and the row actions are
  // switched off in either case.
  const bool queried = rows_->QueryStagedTypeRows(condition_.Get(), pagePersons_, HostProgressView().Get());
  // Sized by ShownRows(), so it has to be created after the query has filled pagePersons_.
  ProgressDisplay progress("正在加载数据，请稍等", ShownRows());
  grid_->Show(pagePersons_.Get(), [&progress] { AdvanceProgress(progress.View(), 1); });
  SetRowActionsEnabled(false);
  return queried;
}

// The text comes in as typed and goes out as it is to be shown. Text that cannot be read as an
// amount is not refused: it sets the entry to kNoWage, and that is staged like any other edit.
bool TfrmNjfgz_syfqe_axz::WageEdited(int person, int type, std::string& text) {
  rtl::ComPtr<host::Injfgz_rykzItem> shown = grid_->PersonAt(person);
  rtl::ComPtr<host::Injfgz_xzsxnyItem> entry = shown ? WageTypeEntryAt(*shown, type) : nullptr;
  if (!entry) return false;
  double amount = kNoWage;
  // Assigned again on failure, so nothing the parser left in amount can be stored.
  if (!common::GetInjfgzIntf()->ParseWageAmount(text, amount)) amount = kNoWage;
  entry->SetWage(amount);
  grid_->WriteTypeCells(person);
  text = NewWageText(amount);
  // Sent with each edit, because GotoPage refills pagePersons_ from the service and an unsent wage
  // would be lost on a page change.
  rows_->UpdateStagedTypeRow(shown.Get());
  return true;
}

void TfrmNjfgz_syfqe_axz::btnDglrClick(vcl::TObject*) {
  ShowNjfgzDglr_syfqe_axz();
  LoadStagedPage();
}

rtl::ComPtr<host::Injfgz_rykzItems> TfrmNjfgz_syfqe_axz::CollectCheckedPersons() const {
  rtl::ComPtr<host::Injfgz_rykzItems> persons;
  rows_->NewTypeItems(persons);
  for (int32_t index : grid_->TickedPersons()) {
    rtl::ComPtr<host::Injfgz_rykzItem> copy;
    // Clones keep the list independent of the page, which may be reloaded while the list is still
    // in use.
    grid_->PersonAt(index)->Clone(copy);
    persons->Add(copy.Get());
  }
  return persons;
}

void TfrmNjfgz_syfqe_axz::btnDeleteClick(vcl::TObject*) {
  common::LogTrace trace("TfrmNjfgz_syfqe_axz.btnDeleteClick");
  rtl::ComPtr<host::Injfgz_rykzItems> persons = CollectCheckedPersons();
  RunWageDelete(*wages_, persons->GetCount(),
                {[&] { return rows_->DeleteStagedTypeRows(persons.Get(), HostProgressView().Get()); },
                 [this] { LoadStagedPage(); }});
}

void TfrmNjfgz_syfqe_axz::btnSubmitClick(vcl::TObject*) {
  common::LogEnter(kFirstMonthTypeSubmitRoutine);
  rtl::ComPtr<host::Injfgz_rykzItems> persons = CollectCheckedPersons();
  // Emptied first, so that a refusal without rows does not list those of an earlier attempt.
  errorRows_.Reset();
  if (!rows_->CheckBeforeSubmit(persons.Get(), errorRows_, HostProgressView().Get())) {
    // The refused rows are listed, even when the service gave none.
    ShowNjfgz_cwjl(persons->GetCount(), errorRows_.Get(), [this](vcl::TObject*) { ExportErrorRows(); });
    common::LogLeave(kFirstMonthTypeSubmitRoutine);
    return;
  }
  RunFirstMonthSubmission(*btnSubmit, *wages_,
                          {kFirstMonthTypeSubmitRoutine, persons->GetCount(),
                           [&](int32_t& total, int32_t& accepted) {
                             rows_->SubmitDeclaration(persons.Get(), total, accepted, HostProgressView().Get());
                           },
                           [this] { LoadStagedPage(); }});
}

// The refused persons come back as by-person rows; the export writes them as by-type persons.
void TfrmNjfgz_syfqe_axz::ExportErrorRows() {
  const int32_t count = errorRows_ ? errorRows_->GetCount() : 0;
  ExportFirstMonthErrorRows(*wages_, count, [this](const std::string& file) {
    rtl::ComPtr<host::Injfgz_rykzItems> persons;
    rows_->NewTypeItems(persons);
    for (int32_t i = 0; i < errorRows_->GetCount(); ++i) {
      rtl::ComPtr<host::Injfgz_ryItem> row;
      errorRows_->GetItem(i, row);
      // Each refused row is matched by person id against the shown page. With P1 to P5 shown and
      // P5, P2 refused, the file gets P5, then P2; a person refused twice is written twice, and
      // one not on the page is left out.
      for (int32_t p = 0; row && p < ShownRows(); ++p) {
        rtl::ComPtr<host::Injfgz_rykzItem> person = grid_->PersonAt(p);
        if (person && PersonIdOf(*person) == PersonIdOf(*row)) persons->Add(person.Get());
      }
    }
    wages_->ExportTypeRows(file, persons.Get(), HostProgressView().Get());
  });
}

void TfrmNjfgz_syfqe_axz::rbAryMouseDown(vcl::TObject*) {
  if (!wages_->SupportsDeclareByPerson(HostProgressView().Get())) {
    // The click is meant to select the other button, so each refusal sets this one back to match
    // the view that stays open.
    rbAxz->SetChecked(true);
    common::GetIUIService()->ShowInfo("该单位不支持按人员申报", 0);
    return;
  }
  if (!ConfirmDroppingStaged(ShownRows())) {
    rbAxz->SetChecked(true);
    return;
  }
  wages_->ClearStagedRows(HostProgressView().Get());
  LoadStagedPage();
  std::string params;
  common::GetIBaseFuncs()->SetParamValue(params, "PrevFuncCode", "NONFUNCTION001");
  common::GetIBaseFuncs()->SetParamValue(params, "nohint", "1");
  common::GetIPlatformManager()->OpenFunction(nullptr, kFirstMonthPersonViewFunction, params);
  // Comes last, since nothing in the handler may use the view once it is closing.
  CloseSelf();
}

}  // namespace velquor
