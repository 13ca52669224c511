/*
 * Turns declaration detail rows into text records that a report can read. The fields must be
 * defined before the first fill; each fill then starts from an emptied data set, so printing again
 * never doubles the rows. Detail records and the closing total record take the same path and share
 * one field order.
 */
#include "velquor/query/jfjl/zyshx_print_data.h"

#include <string>

#include <nlohmann/json.hpp>

#include "common/amount_text.h"
#include "vcl/data/client_data_set.h"
#include "velquor/core/record_text.h"
#include "velquor/core/detail_numbers.h"
#include "velquor/core/refund_code_names.h"

namespace velquor {

namespace {

constexpr char kDash[] = "——";

// The formatter runs only for zero and above, so a zero is printed while a negative value gives an
// empty field.
std::string NonNegative(double value, std::string (*shown)(double)) { return value < 0 ? std::string() : shown(value); }

// Values are matched to kFields by position, so a change of order has to be made in both callers
// too.
void AppendPrintRecord(vcl::TClientDataSet& data, const std::string (&values)[7]) {
  static const char* const kFields[] = {"xh", "fz", "fkpm", "fkzm", "zdl", "jfbz", "yjfe"};
  data.Append();
  for (size_t i = 0; i < std::size(kFields); ++i) data.FieldByName(kFields[i]).SetAsString(values[i]);
  data.Post();
}

}  // namespace

void DefineZyshxPrintFields(vcl::TClientDataSet& data) {
  data.FieldDefs().Add("xh", vcl::TFieldType::ftString, 10);
  for (const char* name : {"fz", "fkpm", "fkzm"}) data.FieldDefs().Add(name, vcl::TFieldType::ftString, 200);
  for (const char* name : {"zdl", "jfbz", "yjfe"}) data.FieldDefs().Add(name, vcl::TFieldType::ftString, 30);
  data.CreateDataSet();
}

void FillZyshxPrintData(const nlohmann::json& details, vcl::TClientDataSet& data) {
  data.EmptyDataSet();
  double zdlSum = 0;
  double yjfeSum = 0;
  int number = 0;
  // Anything but an array loops zero times and leaves only the total record.
  for (const auto& row : details.is_array() ? details : nlohmann::json::array()) {
    const auto levy = LevyItemNames(RecordText(row, "zsxmDm"), RecordText(row, "zspmDm"), RecordText(row, "zszmDm"));
    const double zdl = DetailNumber(row, "zdl");
    const double jfbz = DetailNumber(row, "jfbz");
    const double yjfe = DetailNumber(row, "yjfe");
    AppendPrintRecord(data, {std::to_string(++number), levy[0], levy[1], levy[2], NonNegative(zdl, QuantityText),
                             NonNegative(jfbz, common::PlainAmountText), NonNegative(yjfe, common::GroupedAmountText)});
    // Rows of 10 and -4 print one number and one empty field, yet add up to 6.
    zdlSum += ParsedDetailNumber(row, "zdl").value_or(0);
    yjfeSum += ParsedDetailNumber(row, "yjfe").value_or(0);
  }
  AppendPrintRecord(
      data, {"合 计", kDash, kDash, kDash, QuantityText(zdlSum), kDash, common::GroupedAmountText(yjfeSum)});
}

}  // namespace velquor
