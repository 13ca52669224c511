#pragma once
// The working rules of the existing employees' regional annual wage declaration: the grid columns that
// the last-year switches give, the template mode, the person types, which rows are locked or taken, the
// hints of the wage cells, and the checks before a selected and a whole submission.

#include <string>
#include <vector>

#include "common/currency.h"
#include "common/grid_columns.h"
#include "host/existing_annual_wage_row.h"
#include "velquor/wage/large_wage_check.h"

namespace velquor::existing_annual {

using host::ExistingAnnualWageRow;
using ExistingAnnualRows = std::vector<ExistingAnnualWageRow>;

// The regional switches of the last-year columns ("snyjfgz_visible", "snyjfgz_sb_visible",
// "snyjfgz_yb_visible", each on when "1").
struct LastYearColumns {
  bool wage = false, social = false, medical = false;
};

struct GridColumns {
  std::vector<common::TGridTitle> titles;
  int wage = -1, social = -1, medical = -1;  // -1 where the mode has none
};
// Split mode: establishment staff and retirees (person-type code "1" or "3").
GridColumns ColumnsOf(bool split, LastYearColumns lastYear);
// 0 when a last-year column of the mode is shown, else 1.
int TemplateMode(bool split, LastYearColumns lastYear);

// The person types the service reports present ("1", "2", "3" in any combination).
struct PersonTypeSetup {
  bool showList = false;
  std::vector<std::string> items;
  std::string code;
};
PersonTypeSetup SetUpPersonTypes(const std::string& present);
// "1" establishment staff, "3" retirees, else "2".
std::string CodeOfChoice(const std::string& chosen);

// No check box: nothing of the row may be entered.
bool Locked(const ExistingAnnualWageRow& row);
// Whether a row counts in a selection, a submission and the periods of its person.
bool Declarable(const ExistingAnnualWageRow& row);

enum class WageColumn { Social, Medical };
// The hint over a wage cell of a split-mode row; "" for none. Area "33" names the fee declaration.
std::string SplitWageHint(const ExistingAnnualWageRow& row, WageColumn column, bool area33);

// "提交申报": the ticked rows in grid order, against all rows; thresholdText as configured ("39570.00"
// when empty).
bool CheckSelected(const ExistingAnnualRows& ticked, const ExistingAnnualRows& all, bool split,
                   const std::string& thresholdText, const SubmitDialogs& dialogs, ExistingAnnualRows& toSubmit);
// "全量提交" of all rows for the person-type code.
bool CheckWhole(const ExistingAnnualRows& all, bool split, const std::string& code, const std::string& thresholdText,
                const SubmitDialogs& dialogs, ExistingAnnualRows& toSubmit);

}  // namespace velquor::existing_annual
