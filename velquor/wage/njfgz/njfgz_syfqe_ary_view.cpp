/*
 * Connects the first-month grid and the search boxes to the staged rows of the wage service.
 * FormShow sets up the service, the lists, the grid and the callbacks before it calls PrepareForm.
 * GotoPage refills pageRows_ and shows it, and WageEdited finds the edited row in that same list,
 * so the grid and pageRows_ must stay in step. A typed wage is stored in the row, sent to the
 * service and shown again in formatted form.
 */
#include "velquor/wage/njfgz/njfgz_syfqe_ary_view.h"

#include "common/grid_columns.h"
#include "common/service_accessors.h"
#include "controls/intelligent_search_ex.h"
#include "controls/wide_string_list.h"
#include "forms/frmNjfgz_syfqe_ary_bind.h"
#include "rtl/strings.h"
#include "vcl/controls/panel.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/code_name_cache.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/association_texts.h"
#include "velquor/core/code_lists.h"
#include "velquor/wage/first_month/first_month_accessors.h"
#include "velquor/wage/first_month/first_month_person.h"
#include "velquor/wage/wage_amount_text.h"
#include "velquor/wage/wage_person_grid.h"
#include "velquor/wage/wage_person_search.h"

namespace velquor {

namespace {

[[maybe_unused]] const bool njfgzSyfqeAryViewRegistered = [] {
  RegisterViewClass(&TfrmNjfgz_syfqe_ary::StaticClass(), ViewId(kNjfgzSyfqeAryMenuCode));
  return true;
}();

constexpr char kFirstMonthByPersonGridSection[] = "TfrmNjfgz_syfqe_ary";
const common::TGridTitle kFirstMonthByPersonTitles[] = {{40, ""},           {100, "姓名"},
                                                        {150, "证件类型"},  {200, "证件号码"},
                                                        {200, "分组"},      {140, "原缴费工资（元）"},
                                                        {140, "新缴费工资（元）"}, {100, "生效年月"}};
// Index into the titles above, with the untitled column as 0.
constexpr int kFirstMonthByPersonWageColumn = 6;

// Returns seven texts for eight titles: the untitled column 0 gets none, so the new wage, the
// sixth text, belongs to column 6.
std::vector<std::string> FirstMonthRowTexts(host::Injfgz_ryItem& row, CodeNameCache& names) {
  std::string name, idType, idNumber, group, month;
  row.GetName(name);
  row.GetIdTypeCode(idType);
  row.GetIdNumber(idNumber);
  row.GetGroupName(group);
  row.GetMonthFrom(month);
  return {name,  names.Of('z', idType, [&] { return CodeName(common::GetDictZjlx, idType); }), idNumber, group,
          OldWageText(row.GetOldWage()),
          NewWageText(row.GetNewWage()), month};
}

}  // namespace

TfrmNjfgz_syfqe_ary::TfrmNjfgz_syfqe_ary(vcl::TComponent* owner, const std::string& params)
    : TFirstMonthViewBase(owner, params) {
  forms::BindfrmNjfgz_syfqe_ary(*this);
}

// The grid's callbacks capture this, so the grid is deleted in the destructor's body, while the
// members still exist.
TfrmNjfgz_syfqe_ary::~TfrmNjfgz_syfqe_ary() { delete grid_; }

const TViewClass& TfrmNjfgz_syfqe_ary::StaticClass() {
  static const auto cls =
      MakeViewClass<TfrmNjfgz_syfqe_ary>("TfrmNjfgz_syfqe_ary", &TFirstMonthViewBase::StaticClass());
  return cls;
}

void TfrmNjfgz_syfqe_ary::FormShow(vcl::TObject*) {
  std::string noHint;
  common::GetIBaseFuncs()->GetParamValue(Params(), "nohint", noHint);
  noHint_ = rtl::SameText(noHint, "1");
  wages_ = GetInjfgz_syfqe_aryIntf();
  wages_->NewPersonItems(pageRows_);
  wages_->NewPersonItems(errorRows_);
  grid_ = new TWagePersonGrid(this, pnlGrid, kFirstMonthByPersonGridSection, kFirstMonthByPersonTitles,
                              {kFirstMonthByPersonWageColumn, -1, -1});
  // An edit outside the wage column returns false without reaching WageEdited.
  grid_->OnCellEdit = [this](int col, int row, std::string& text) {
    return col == kFirstMonthByPersonWageColumn && WageEdited(row, text);
  };
  grid_->OnTicksChanged = [this](bool anyTicked) { SetRowActionsEnabled(anyTicked); };
  pick_.Attach(
      SearchBoxes(),
      [this](rtl::ComPtr<host::Injfgz_ryItems>& results, const WagePersonQuery& query) {
        return SearchWagePersons(*wages_, results, query);
      },
      [](host::Injfgz_ryItem& person, bool) { return AcceptFirstMonthPerson(person.GetOldWage()); });
  PrepareForm(lblGroup->Top() - 2);
}

void TfrmNjfgz_syfqe_ary::FormDestroy(vcl::TObject*) {
  // The grid is created in FormShow, so the check covers a view destroyed without having been
  // shown.
  if (grid_ != nullptr) grid_->SaveColumnWidths();
}

bool TfrmNjfgz_syfqe_ary::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  // Until a condition exists there is nothing to query, and the grid is left as it is.
  if (!condition_) return false;
  condition_->SetPageNo(page);
  const bool queried = wages_->QueryStagedRows(condition_.Get(), pageRows_, HostProgressView().Get());
  grid_->Show(pageRows_.Get(), FirstMonthRowTexts);
  // Row actions stay off until OnTicksChanged reports a tick on the new page.
  SetRowActionsEnabled(false);
  return queried;
}

bool TfrmNjfgz_syfqe_ary::WageEdited(int row, std::string& text) {
  rtl::ComPtr<host::Injfgz_ryItem> item;
  // Data rows start at grid row 1, so row 3 edits item 2; row 0 or a missing item refuses the
  // edit.
  if (pageRows_ && row >= 1) pageRows_->GetItem(row - 1, item);
  if (!item) return false;
  double amount = kNoWage;
  // Text that cannot be parsed clears the wage instead of refusing the edit. The amount is set
  // again because the failed parse may have changed it.
  if (!common::GetInjfgzIntf()->ParseWageAmount(text, amount)) amount = kNoWage;
  item->SetNewWage(amount);
  // The cell's text is rebuilt from the stored amount, so the grid shows what the row holds and
  // not what was typed.
  text = NewWageText(amount);
  wages_->UpdateStagedRow(item.Get());
  return true;
}

}  // namespace velquor
