/*
 * Works out the width of each standard grid column from the saved widths and a snapshot of the
 * view's state, where 0 hides a column. ApplyHdsbWidthRules overwrites the columns that have a
 * rule, so a saved width lasts only in the others, such as the running number. Default widths come
 * from the titles table, which is indexed by the HdsbColumn values. ApplyLevyNoticeWidthRule is
 * the last part but one of the full pass and can also run alone.
 */
#include "velquor/declaration/hdsbbbtx/hdsb_columns.h"

#include <algorithm>

namespace velquor {

namespace {

constexpr int kDeclarationZggzzeWidth = 155;
constexpr int kXzlxShownWidth = 160;
constexpr int kLevyItemShownWidth = 180;

int DefaultWidth(int col) { return HdsbColumnTitles()[col].width; }

// With sbms 0, or a record of tax-generated or levy items, the reduction and offset columns show and the
// remark does not; otherwise the other way round.
bool ShowsReductionColumns(const HdsbColumnState& s) {
  if (s.declarationMode) return s.sbms == 0;
  return s.firstItemSjly == "01" || s.firstItemSjly == "03";
}

int JfrsWidth(const HdsbColumnState& s) {
  // sbms 2 hides the count only when "02" is the whole source text: "01,02" keeps the default 80.
  if (s.sbms == 1) return 0;
  if (s.sbms == 2 && s.dataSources == "02") return 0;
  return DefaultWidth(kColJfrs);
}

}  // namespace

const std::array<common::TGridTitle, kHdsbColumnCount>& HdsbColumnTitles() {
  // The entries must stay in HdsbColumn order, since captions and default widths are found by
  // position.
  static const std::array<common::TGridTitle, kHdsbColumnCount> titles{{
      {40, ""},           {50, "序号"},           {100, "单位编号"},        {190, "征集通知流水号"},
      {170, "征集有效日期"}, {110, "费款所属期起"},    {110, "费款所属期止"},     {80, "缴费人数"},
      {135, "缴费工资合计(元)"}, {120, "缴费基数(元)"}, {60, "费率"},            {120, "应缴费额(元)"},
      {120, "减免金额(元)"}, {120, "应补（退）费额(元)"}, {120, "抵缴金额(元)"},   {120, "实际应缴纳费额(元)"},
      {150, "险种类型"},     {150, "征收项目"},        {150, "征收品目"},        {150, "征收子目"},
      {150, "特殊类别信息"},  {80, "数据来源"},         {80, "缴费类型"},         {180, "主管税务机关"},
      {180, "社保经办机构"},  {170, "社保流水号"},       {200, "备注"},
  }};
  return titles;
}

void ApplyLevyNoticeWidthRule(std::array<int, kHdsbColumnCount>& widths, const HdsbColumnState& s) {
  const bool taxGeneratedOnly = s.dataSources == "01";
  widths[kColZjtzlsh] = taxGeneratedOnly ? 0 : DefaultWidth(kColZjtzlsh);
  widths[kColZjyxrq] = !taxGeneratedOnly && s.zjyxrqEnabled ? DefaultWidth(kColZjyxrq) : 0;
}

void ApplyHdsbWidthRules(std::array<int, kHdsbColumnCount>& widths, const HdsbColumnState& s) {
  // Raising to the minimum has to come first; after the rules it would turn each hidden column's 0
  // into 10.
  for (int& width : widths) width = std::max(width, kMinSavedColumnWidth);
  widths[kColCheck] = s.declarationMode && s.singleChoice ? DefaultWidth(kColCheck) : 0;
  widths[kColZggzze] = s.declarationMode ? kDeclarationZggzzeWidth : 0;
  const bool reductions = ShowsReductionColumns(s);
  // The loop covers columns 12 to 15 and relies on these enum values staying adjacent.
  for (int col = kColJmfe; col <= kColSjjnfe; ++col) widths[col] = reductions ? DefaultWidth(col) : 0;
  widths[kColBz] = reductions ? 0 : DefaultWidth(kColBz);
  widths[kColJfrs] = JfrsWidth(s);
  widths[kColXzlx] = s.showXzlx ? kXzlxShownWidth : 0;
  for (int col = kColZsxm; col <= kColZszm; ++col) widths[col] = s.showXzlx ? 0 : kLevyItemShownWidth;
  ApplyLevyNoticeWidthRule(widths, s);
  widths[kColSbjbjg] = s.area == "31" ? 0 : DefaultWidth(kColSbjbjg);
}

}  // namespace velquor
