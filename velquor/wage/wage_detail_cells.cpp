/*
 * Builds the cells of a detail row from a host row item or from single amounts. The item hands its
 * values out through reference parameters; an amount cell carries the number beside its formatted
 * text.
 */
#include "velquor/wage/wage_detail_cells.h"

#include "common/service_accessors.h"
#include "velquor/core/code_lists.h"
#include "velquor/wage/wage_amount_text.h"

namespace velquor {

std::vector<WageDetailCell> PersonCells(host::Injfgz_mxItem& row) {
  std::string name, idType, idNumber;
  row.GetName(name);
  row.GetIdTypeCode(idType);
  row.GetIdNumber(idNumber);
  return {TextCell(name), TextCell(CodeName(common::GetDictZjlx, idType)), TextCell(idNumber)};
}

// An amount of -1 changes only the text to "--"; the cell's number stays -1, so whoever uses the
// number must know the marker.
WageDetailCell OldWageCell(double amount) { return {OldWageText(amount), true, amount}; }

WageDetailCell AmountCell(double amount) { return {NewWageText(amount), true, amount}; }

WageDetailCell TextCell(std::string text) { return {std::move(text), false, -1}; }

std::string MonthFrom(host::Injfgz_mxItem& row) {
  std::string text;
  row.GetMonthFrom(text);
  return text;
}

std::string MonthTo(host::Injfgz_mxItem& row) {
  std::string text;
  row.GetMonthTo(text);
  return text;
}

std::string FailReason(host::Injfgz_mxItem& row) {
  std::string text;
  row.GetFailReason(text);
  return text;
}

}  // namespace velquor
