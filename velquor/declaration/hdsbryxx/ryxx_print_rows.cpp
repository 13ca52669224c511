/*
 * Turns the JSON rows of persons into printable text rows with totals, and writes such rows into a
 * client data set. Make resolves codes to names through dictionaries loaded once by the
 * constructor. FillRyxxPrintData then uses one field table both to define the data set and to fill
 * it, so the two cannot drift apart.
 */
#include "velquor/declaration/hdsbryxx/ryxx_print_rows.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "host/typed_tables_intf.h"
#include "rtl/json_member_text.h"
#include "vcl/data/client_data_set.h"
#include "velquor/declaration/hdsbsbjl_columns.h"
#include "velquor/declaration/json_row_amount.h"
#include "velquor/core/row_names.h"

namespace velquor {

namespace {

// Links a data set field to the RyxxPrintRow member that supplies its text; in03 tells whether the
// field also exists in the shorter layout chosen by unitPayer03.
struct RyxxField {
  const char* name;
  int size;
  std::string RyxxPrintRow::*value;
  bool in03;
};

// The names are those of the data set and may differ from the member's, as zjhm_utf8 does. Three
// entries are false in the last column, so the shorter layout has 16 of the 19 fields. A new entry
// needs the array size raised.
const std::array<RyxxField, 19> kRyxxFields = {{
    {"xh", 12, &RyxxPrintRow::xh, true},           {"xm", 40, &RyxxPrintRow::xm, true},
    {"zjlx", 30, &RyxxPrintRow::zjlx, true},       {"zjhm_utf8", 30, &RyxxPrintRow::zjhm, true},
    {"sbjbjg", 80, &RyxxPrintRow::sbjbjg, true},   {"dwbh", 40, &RyxxPrintRow::dwbh, true},
    {"rybh", 20, &RyxxPrintRow::rybh, true},       {"zsxm", 80, &RyxxPrintRow::zsxm, true},
    {"zspm", 80, &RyxxPrintRow::zspm, true},       {"zszm", 80, &RyxxPrintRow::zszm, true},
    {"cbrytslb", 20, &RyxxPrintRow::cbrytslb, false}, {"fkssqq", 20, &RyxxPrintRow::fkssqq, true},
    {"fkssqz", 20, &RyxxPrintRow::fkssqz, true},   {"brgz", 18, &RyxxPrintRow::brgz, true},
    {"jfjs", 18, &RyxxPrintRow::jfjs, true},       {"fl", 10, &RyxxPrintRow::fl, true},
    {"bqyjfe", 18, &RyxxPrintRow::bqyjfe, true},   {"bqjmfe", 20, &RyxxPrintRow::bqjmfe, false},
    {"bqybtfe", 20, &RyxxPrintRow::bqybtfe, false},
}};

}  // namespace

RyxxPrintRows::RyxxPrintRows() {
  common::GetDictZjlx(documentTypes_);
  common::GetDictSbjbjg(agencies_);
  common::GetDictZsxm(levyItems_);
  common::GetDictRytslbGz(categories_);
}

// A missing table or an empty code gives an empty name, so a row with gaps still prints.
std::string RyxxPrintRows::NameIn(const common::DictTable& table, const nlohmann::json& row, const char* key) {
  const std::string code = rtl::JsonMemberText(row, key);
  std::string name;
  if (table && !code.empty()) table->GetName(code, name);
  return name;
}

// The level sets how many codes are passed on: 0 gives zsxmdm alone, 1 adds zspmdm, 2 adds zszmdm.
// Codes below the level go in as empty text.
std::string RyxxPrintRows::LevyName(const nlohmann::json& row, int level) {
  if (!levyItems_) return "";
  auto levy = levyItems_.As<host::IZsxmTable>();
  std::string name;
  if (levy) {
    levy->GetZsxmName(rtl::JsonMemberText(row, "zsxmdm"), level >= 1 ? rtl::JsonMemberText(row, "zspmdm") : "",
                      level >= 2 ? rtl::JsonMemberText(row, "zszmdm") : "", level, name);
  }
  return name;
}

std::vector<RyxxPrintRow> RyxxPrintRows::Make(const nlohmann::json& rows, RyxxPrintTotals& totals) {
  // Reset before the array check, so the caller gets zero totals and no rows for input that is no
  // array.
  totals = {};
  std::vector<RyxxPrintRow> printed;
  if (!rows.is_array()) return printed;
  for (const auto& row : rows) {
    RyxxPrintRow line;
    // Numbers follow the rows already made and start at 1.
    line.xh = std::to_string(printed.size() + 1);
    line.xm = rtl::JsonMemberText(row, "xm");
    line.zjlx = NameIn(documentTypes_, row, "zjlx");
    line.zjhm = rtl::JsonMemberText(row, "zjhm");
    line.sbjbjg = NameIn(agencies_, row, "sbjbjgdm");
    line.dwbh = rtl::JsonMemberText(row, "dwsbbm");
    line.rybh = rtl::JsonMemberText(row, "grsbbm");
    line.zsxm = LevyName(row, 0);
    line.zspm = LevyName(row, 1);
    line.zszm = LevyName(row, 2);
    line.cbrytslb = NameIn(categories_, row, "rycbtslbDm");
    line.fkssqq = rtl::JsonMemberText(row, "ssqq");
    line.fkssqz = rtl::JsonMemberText(row, "ssqz");
    line.brgz = RowAmount(row, "zzgz");
    line.jfjs = RowAmount(row, "jfjs");
    line.fl = RateText(RowDouble(row, "fl"));
    line.bqyjfe = RowAmount(row, "yjfe");
    line.bqjmfe = RowAmount(row, "jmfe");
    line.bqybtfe = RowAmount(row, "ybtfe");
    // The sums use the numeric values, not the formatted texts above, so rounding in the display
    // does not add up in the totals.
    totals.zzgz += RowDouble(row, "zzgz");
    totals.jfjs += RowDouble(row, "jfjs");
    totals.yjfe += RowDouble(row, "yjfe");
    totals.jmfe += RowDouble(row, "jmfe");
    totals.ybtfe += RowDouble(row, "ybtfe");
    printed.push_back(std::move(line));
  }
  return printed;
}

void FillRyxxPrintData(bool unitPayer03, const std::vector<RyxxPrintRow>& rows, vcl::TClientDataSet& data) {
  // All fields must be defined before CreateDataSet builds the data set from them. The data set
  // should arrive without definitions, as these are added to what it has.
  for (const auto& field : kRyxxFields) {
    if (!unitPayer03 || field.in03) data.FieldDefs().Add(field.name, vcl::TFieldType::ftString, field.size);
  }
  data.CreateDataSet();
  for (const auto& row : rows) {
    data.Append();
    for (const auto& field : kRyxxFields) {
      // Must be the same test as in the definition loop; otherwise a field would be looked up that
      // was never defined.
      if (!unitPayer03 || field.in03) data.FieldByName(field.name).SetAsString(row.*field.value);
    }
    data.Post();
  }
}

}  // namespace velquor
