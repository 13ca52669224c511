/*
 * Holds the HB grid's titles and widths in one static table, built on the first call. An entry's
 * position is its column number and must agree with HbColumn: position 7, "缴费人数", is kHbJfrs.
 */
#include "velquor/declaration/hb/hb_columns.h"

namespace velquor {

const std::array<common::TGridTitle, kHbColumnCount>& HbColumnTitles() {
  static const std::array<common::TGridTitle, kHbColumnCount> titles{{
      {40, ""},
      {50, "序号"},
      {100, "单位编号"},
      {200, "征集通知流水号"},
      {200, "征集有效日期"},
      {110, "费款所属期起"},
      {110, "费款所属期止"},
      {80, "缴费人数"},
      {135, "缴费工资合计(元)"},
      {120, "缴费基数(元)"},
      {60, "费率"},
      {120, "应缴费额(元)"},
      {120, "减免金额(元)"},
      {120, "应补（退）费额(元)"},
      {150, "险种类型"},
      {150, "征收项目"},
      {150, "征收品目"},
      {150, "征收子目"},
      {150, "数据来源"},
      {80, "缴费类型"},
      {180, "主管税务机关"},
      {180, "社保经办机构"},
      {170, "社保流水号"},
      {200, "备注"},
  }};
  return titles;
}

}  // namespace velquor
