/*
 * Turns the service's retiree wage lines into display texts, takes a typed wage into a line and
 * copies chosen lines. A full row is the person's three texts, the registration's four and the
 * wage, so the wage is at index 7; changing a part shifts the columns after it. Codes are replaced
 * by their dictionary names on the way.
 */
#include "velquor/wage/txzggz/retiree_wage_rows.h"

#include "common/dictionary_tables.h"
#include "velquor/core/code_lists.h"
#include "velquor/wage/wage_amount_text.h"

namespace velquor {

namespace {

// The getters fill a reference parameter; this makes them values that fit into an initialiser
// list.
std::string RetireeText(host::Ihntxzggz_item& row, void (host::Ihntxzggz_item::*get)(std::string&)) {
  std::string text;
  (row.*get)(text);
  return text;
}

}  // namespace

std::vector<std::string> RetireePersonTexts(host::Ihntxzggz_item& row) {
  return {RetireeText(row, &host::Ihntxzggz_item::GetName),
          CodeName(common::GetDictZjlx, RetireeText(row, &host::Ihntxzggz_item::GetIdTypeCode)),
          RetireeText(row, &host::Ihntxzggz_item::GetIdNumber)};
}

std::vector<std::string> RetireeLineTexts(host::Ihntxzggz_item& row) {
  return {CodeName(common::GetDictSbjbjg, RetireeText(row, &host::Ihntxzggz_item::GetAgencyCode)),
          RetireeText(row, &host::Ihntxzggz_item::GetUnitNumber),
          RetireeText(row, &host::Ihntxzggz_item::GetPersonNumber),
          CodeName(common::GetDictXzlx, RetireeText(row, &host::Ihntxzggz_item::GetInsuranceTypeCode))};
}

std::vector<std::string> RetireeRowTexts(host::Ihntxzggz_item& row) {
  std::vector<std::string> texts = RetireePersonTexts(row);
  // The loop keeps the temporary vector alive to its end, so its strings can be moved out.
  for (std::string& text : RetireeLineTexts(row)) texts.push_back(std::move(text));
  texts.push_back(NewWageText(row.GetWage()));
  return texts;
}

std::vector<std::vector<std::string>> RetireeListTexts(host::Ihntxzggz_items* rows) {
  std::vector<std::vector<std::string>> texts;
  for (int32_t i = 0; rows != nullptr && i < rows->GetCount(); ++i) {
    rtl::ComPtr<host::Ihntxzggz_item> row;
    rows->GetItem(i, row);
    // An item that comes back null is skipped, so later texts then stand at a lower index than
    // their line.
    if (row) texts.push_back(RetireeRowTexts(*row));
  }
  return texts;
}

void TakeRetireeWage(host::IhntxzggzIntf& wages, host::Ihntxzggz_item& row, std::string& text) {
  double amount = kNoWage;
  // A failed parse stores kNoWage whatever it left in amount.
  row.SetWage(wages.ParseWageAmount(text, amount) ? amount : kNoWage);
  // Built from the line and not from the input, so text and line agree: 3000 becomes "3,000.00".
  text = NewWageText(row.GetWage());
}

void CopyRetireeRows(host::Ihntxzggz_items& page, std::span<const int32_t> indexes, host::Ihntxzggz_items& copies) {
  for (int32_t index : indexes) {
    rtl::ComPtr<host::Ihntxzggz_item> row, copy;
    page.GetItem(index, row);
    if (!row) continue;
    // An index given twice gives two copies, and one without a line gives none.
    row->Clone(copy);
    copies.Add(copy.Get());
  }
}

}  // namespace velquor
