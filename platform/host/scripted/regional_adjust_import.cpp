/*
 * Matches the lines of an import file to the rows of the current list and sorts them into taken
 * rows and refused lines. Each line is looked up by identity and period, checked for repetition,
 * then its typed wages are applied to a copy of the row. The current list is not changed; the
 * caller gets the changed copies.
 */
#include "host/scripted/regional_adjust_import.h"

#include <cmath>
#include <set>

#include "host/scripted/wage_texts.h"
#include "rtl/strings.h"

namespace host {

namespace {

constexpr RegionalWagePart kImportParts[] = {RegionalWagePart::Total, RegionalWagePart::Social,
                                             RegionalWagePart::Medical};

const char* PartCaption(RegionalWagePart part) {
  switch (part) {
    case RegionalWagePart::Social: return "月缴费工资（社保）";
    case RegionalWagePart::Medical: return "月缴费工资（医保）";
    default: return "月缴费工资";
  }
}

// The four values are compared as exact texts, so a month or number typed in another form finds no
// row.
const RegionalAdjustRow* NamedRow(const RegionalImportLine& line, const RegionalAdjustRows& current) {
  for (const RegionalAdjustRow& row : current) {
    if (row.idTypeCode == line.IdTypeCode() && row.idNumber == line.IdNumber() && row.monthFrom == line.MonthFrom() &&
        row.monthTo == line.MonthTo()) {
      return &row;
    }
  }
  return nullptr;
}

// Sets the part's new wage from the typed text; the refusal's reason, "" when taken.
std::string ApplyTypedWage(RegionalWageFigures& figures, RegionalWagePart part, const std::string& typed) {
  const std::string text = rtl::Trim(typed);
  int64_t value = kRegionalNoAmount;
  double amount = 0;
  if (!text.empty()) {
    if (!ParseWageText(text, amount)) return std::string(PartCaption(part)) + "格式不正确";
    // Rounds to the cent first, then scales to ten-thousandths: 1234.567 becomes 123457 cents and
    // is kept as 12345700, which is 1234.57 yuan.
    if (amount > 0) value = std::llround(amount * 100) * 100;
  }
  // With the fee declared and an old wage of 50000000 (5000 yuan), a typed 4999.99 becomes
  // 49999900 and is refused; an equal wage passes.
  if (figures.feeDeclared == 1 && figures.oldWage > value && !text.empty()) {
    return std::string("该记录已社保费申报，") + PartCaption(part) + "（相比原缴费工资）只能调大不能调小。";
  }
  figures.newWage = value;
  return {};
}

// Stops at the first refused part, so a line carries one reason. Earlier parts may already be
// changed in row by then, which is why the caller passes a copy.
std::string ApplyLine(const RegionalImportLine& line, RegionalAdjustRow& row) {
  if (row.disabilityAllowance) return "伤残津贴记录，无需税务申报工资。";
  for (RegionalWagePart part : kImportParts) {
    RegionalWageFigures& figures = row.Wage(part);
    const std::string* typed = line.NewWageCell(part);
    if (!figures.adjustable || typed == nullptr) continue;
    std::string refusal = ApplyTypedWage(figures, part, *typed);
    if (!refusal.empty()) return refusal;
  }
  return {};
}

}  // namespace

RegionalImport MatchRegionalImport(const std::vector<RegionalImportLine>& lines, const RegionalAdjustRows& current) {
  RegionalImport result;
  std::set<const RegionalAdjustRow*> named;
  for (const RegionalImportLine& line : lines) {
    RegionalImportLine refused = line;
    const RegionalAdjustRow* row = NamedRow(line, current);
    if (row == nullptr) {
      refused.reason = "列表中没有该职工该生效年月起止的记录";
    } else if (!named.insert(row).second) {
      refused.reason = "文件中该职工该生效年月起止的记录重复";
    } else {
      RegionalAdjustRow taken = *row;
      refused.reason = ApplyLine(line, taken);
      if (refused.reason.empty()) result.taken.push_back(std::move(taken));
    }
    if (!refused.reason.empty()) result.refused.push_back(std::move(refused));
  }
  return result;
}

}  // namespace host
