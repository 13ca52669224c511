/*
 * Builds, fills and saves the column widths of a four-column list on top of the shared wage list
 * grid. One title table serves both creation and saving, and each row's cells are put together in
 * that table's order. A fill reads the periods of one year afresh and hands them over as plain
 * texts.
 */
#include "velquor/wage/adjust_period_grid.h"

#include <vector>

#include "common/annual_wage_accessors.h"
#include "common/dictionary_tables.h"
#include "common/grid_columns.h"
#include "grid/adv_string_grid.h"
#include "velquor/core/code_lists.h"
#include "velquor/wage/wage_list_grid.h"

namespace velquor {

namespace {

const common::TGridTitle kAdjustPeriodTitles[] = {{60, "序号"}, {300, "险种类型"}, {100, "生效年月起"}, {100, "生效年月止"}};

}  // namespace

grid::TAdvStringGrid* CreateAdjustPeriodGrid(vcl::TComponent* owner, vcl::TWinControl* panel,
                                             const std::string& section) {
  return CreateWageListGrid(owner, panel, section, kAdjustPeriodTitles);
}

void FillAdjustPeriodGrid(grid::TAdvStringGrid& grid, const std::string& year) {
  rtl::ComPtr<host::IWageEffectivePeriods> periods;
  common::GetInjfgztz_nd_aryIntf()->GetTypeEffectivePeriods(year, periods);
  std::vector<std::vector<std::string>> rows;
  for (int32_t i = 0; periods && i < periods->GetCount(); ++i) {
    std::string typeCode, monthFrom, monthTo;
    // An entry that cannot be read is left out, while the number in the first column comes from i:
    // with the second of three entries unreadable, the rows show 1 and 3.
    if (!periods->GetItem(i, typeCode, monthFrom, monthTo)) continue;
    rows.push_back({std::to_string(i + 1), CodeName(common::GetDictXzlx, typeCode), monthFrom, monthTo});
  }
  FillWageListGrid(grid, rows);
}

void SaveAdjustPeriodGridWidths(grid::TAdvStringGrid& grid, const std::string& section) {
  common::SaveGridColumnWidths(grid, section, kAdjustPeriodTitles);
}

}  // namespace velquor
