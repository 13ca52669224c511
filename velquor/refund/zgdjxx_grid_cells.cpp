/*
 * Builds the display texts of one grid row from its JSON. The row's kind selects a table of key
 * paths, and the same formatting code then reads through that table, so kinds differ in where a
 * value stands and not in how it is shown. Codes become names, amounts and rates are formatted,
 * and an empty path stands for a column the kind has no value for. A new kind needs a table and a
 * case in KeysOfKind.
 */
#include "velquor/refund/zgdjxx_grid_cells.h"

#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/payment_names.h"
#include "velquor/refund/refund_amount.h"
#include "velquor/core/refund_code_names.h"
#include "velquor/core/refund_detail_row.h"
#include "velquor/refund/zgdjxx_filter.h"

namespace velquor {

namespace {

// Where a row kind keeps what each column shows. An empty reason path means the fixed reason "03"; an
// empty status path an empty cell.
struct ZgdjxxKindKeys {
  // The tables below fill these fields by position, so a field added or moved here has to be added
  // or moved in each table. An entry missing at the end would become a null pointer, which
  // ZgdjxxGridCells would then dereference.
  const char* name;
  const char* idType;
  const char* idNumber;
  const char* zsxm;
  const char* zspm;
  const char* zszm;
  const char* xzlx;
  const char* jhsx;
  // start and end are joined into one period cell, which is why 23 paths give 22 cells.
  const char* start;
  const char* end;
  const char* due;
  const char* refund;
  const char* baseBefore;
  const char* baseAfter;
  const char* rateBefore;
  const char* rateAfter;
  const char* personNo;
  const char* agency;
  const char* office;
  const char* unit;
  const char* receiptNo;
  const char* reason;
  const char* status;
};

constexpr ZgdjxxKindKeys kOverpaymentKeys = {
    "grxm",   "sfzjlx_dm", "sfzjhm",  "zsxm_dm",  "zspm_dm",   "zszm_dm", "xzlx_dm", "jhsx",
    "skssqq", "skssqz",    "sjje",    "tdfje",    "tzqjfjs",   "tzhjfjs", "tzqfl",   "tzhfl",
    "grbh",   "sbjbjg_dm", "zgswjg_dm", "dwbh",   "dzsphm",    "djsqly",  "hyzt"};
// Late-fee rows wrap two objects: the person, reason and status come from the over-payment under
// "zszd", the levy codes, period and amounts from the late fee under "f10418". The paths must
// agree with the rows that MatchTaxReceipts appends.
constexpr ZgdjxxKindKeys kOverpaymentLateFeeKeys = {
    "zszd.grxm",      "zszd.sfzjlx_dm", "zszd.sfzjhm",    "f10418.zsxmDm",  "f10418.zspmDm",
    "f10418.zszmDm",  "zszd.xzlx_dm",   "zszd.jhsx",      "f10418.fkssqq",  "f10418.fkssqz",
    "f10418.sjje",    "f10418.syktdje", "zszd.tzqjfjs",   "zszd.tzhjfjs",   "zszd.tzqfl",
    "zszd.tzhfl",     "zszd.grbh",      "zszd.sbjbjg_dm", "zszd.zgswjg_dm", "zszd.dwbh",
    "f10418.dzsphm",  "zszd.djsqly",    "zszd.hyzt"};
// These rows have a single base and a single rate. The base after adjustment has no path and shows
// as zero, and "fl" fills both rate columns.
constexpr ZgdjxxKindKeys kLeaverKeys = {
    "xm",     "sfzjlxDm", "sfzjhm",  "zsxmDm",  "zspmDm",      "zszmDm",    "xzlxDm",         "jhsx",
    "fkssqq", "fkssqz",   "ybtfe",   "syktdje", "jfjs",        "",          "fl",             "fl",
    "sbbm",   "sbjbjgDm", "zgswjg_dm", "dwsbbm", "f10287.dzsphm", "",       ""};
// The amounts and "sbbm" stand on the row itself here, while the remaining values come from "zszd"
// or "f10287".
constexpr ZgdjxxKindKeys kLeaverLateFeeKeys = {
    "zszd.xm",       "zszd.sfzjlxDm",  "zszd.sfzjhm",   "f10287.zsxmDm",      "f10287.zspmDm",
    "f10287.zszmDm", "zszd.xzlxDm",    "zszd.jhsx",     "f10287.skssqq",      "f10287.skssqz",
    "sjje",          "syktdje",        "zszd.jfjs",     "",                   "zszd.fl",
    "zszd.fl",       "sbbm",           "f10287.sbjbjgDm", "f10287.skssswjgDm", "f10287.sbh",
    "f10287.dzsphm", "",               ""};

// Kinds 10 to 14 are the row kinds declared in zgdjxx_queries.h. An unmatched row (10) shares the
// table of the matched ones, since that table reads nothing from the attached receipt.
const ZgdjxxKindKeys* KeysOfKind(int32_t kind) {
  switch (kind) {
    case 10: case 11: case 13: return &kOverpaymentKeys;
    case 12: case 14: return &kOverpaymentLateFeeKeys;
    case 21: return &kLeaverKeys;
    case 22: return &kLeaverLateFeeKeys;
    default: return nullptr;
  }
}

}  // namespace

// Accepts 11 as well as "11". A number with a fraction is neither an integer nor a string and
// gives 0, which has no table.
int32_t ZgdjxxRowKind(const nlohmann::json& row) {
  int32_t kind = 0;
  if (!row.is_object()) return kind;
  const auto member = row.find("nType");
  if (member == row.end()) return kind;
  if (member->is_number_integer()) return member->get<int32_t>();
  if (member->is_string()) rtl::TryStrToInt(member->get<std::string>(), kind);
  return kind;
}

std::string RefundRateShown(const std::string& text) {
  double rate = 0;
  // Text that is not a number, including empty text, is shown as "0%".
  if (!rtl::TryStrToFloat(rtl::Trim(text), rate)) rate = 0;
  return rtl::FloatToStr(rate * 100) + "%";
}

// An unknown kind returns an array of empty strings, so the caller gets the same number of cells
// either way.
std::array<std::string, kZgdjxxGridColumns - 1> ZgdjxxGridCells(const nlohmann::json& row) {
  const ZgdjxxKindKeys* keys = KeysOfKind(ZgdjxxRowKind(row));
  if (keys == nullptr) return {};
  auto text = [&row](const char* path) { return RefundPathText(row, path); };
  const std::array<std::string, 3> levyNames = LevyItemNames(text(keys->zsxm), text(keys->zspm), text(keys->zszm));
  // The position here is the column less one, since column 0 is not part of the result. In the
  // period cell the first seven characters drop the day: 2024-01-01 and 2024-03-31 give
  // "2024-01至2024-03".
  return {text(keys->name),
          IdTypeName(text(keys->idType)),
          text(keys->idNumber),
          levyNames[0],
          levyNames[1],
          levyNames[2],
          XzlxName(text(keys->xzlx)),
          PaymentKindName(text(keys->jhsx)),
          rtl::Copy(text(keys->start), 1, 7) + "至" + rtl::Copy(text(keys->end), 1, 7),
          RefundAmountShown(text(keys->due)),
          RefundAmountShown(text(keys->refund)),
          RefundAmountShown(text(keys->baseBefore)),
          RefundAmountShown(*keys->baseAfter == '\0' ? "0.00" : text(keys->baseAfter)),
          RefundRateShown(text(keys->rateBefore)),
          RefundRateShown(text(keys->rateAfter)),
          text(keys->personNo),
          AgencyName(text(keys->agency)),
          TaxOfficeName(text(keys->office)),
          text(keys->unit),
          text(keys->receiptNo),
          select_zgdjxx::DjsqlyText(*keys->reason == '\0' ? "03" : text(keys->reason)),
          *keys->status == '\0' ? std::string() : select_zgdjxx::HyztText(text(keys->status))};
}

}  // namespace velquor
