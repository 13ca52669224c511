/*
 * Turns one JSON registration or insurance row into the texts of one workbook row. The index in
 * the returned vector is the column index, so the order of the entries is the layout, and a value
 * that does not apply becomes an empty string instead of being skipped. The workbook writer puts
 * its result headers at columns 23 and 14, which match the last two entries built here.
 */
#include "velquor/employee/registration_record_cells.h"

#include <nlohmann/json.hpp>

#include "common/amount_text.h"
#include "common/dictionary_tables.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/code_lists.h"
#include "velquor/employee/employee_row.h"
#include "velquor/core/record_text.h"

namespace velquor {

namespace {

constexpr char kResultSuccess[] = "00000";

// An empty code stays an empty cell: "|" would read back as a given, invalid code.
std::string CodedCell(const nlohmann::json& record, const char* key, DictGetter names) {
  // Code "01" with the name "X" gives "01|X".
  const std::string code = RecordText(record, key);
  return code.empty() ? std::string() : code + "|" + CodeName(names, code);
}

// The text is built before the call, so a dictionary lookup passed in runs even when its result is
// dropped.
std::string WhenKind(bool matches, std::string text) { return matches ? std::move(text) : std::string(); }

// Any code but "00000" lets the reason through, the empty code included.
std::string FailureReason(const nlohmann::json& record) {
  return WhenKind(RecordText(record, "code") != kResultSuccess, RecordText(record, "sbyy"));
}

// A wage that is absent or -1 leaves the cell empty, while 0 is still formatted as an amount.
std::string WageCell(const nlohmann::json& row) {
  const std::optional<double> wage = RecordNumber(row, "jfgz");
  if (!wage || *wage == -1) return "";
  return common::GroupedAmountText(*wage);
}

}  // namespace

// 23 template columns, then the result at index 23 and the reason at index 24. The stop date and
// stop reason are filled for a reduction only, the revocation reason for a revocation only.
std::vector<std::string> RecordEmployeeCells(const nlohmann::json& record) {
  const int32_t czlx = RecordInt(record, "czlx", -1);
  return {PersonChangeKindName(czlx),
          RecordText(record, "xm"),
          CodedCell(record, "zjlxDm", common::GetDictZjlx),
          RecordText(record, "zjhm"),
          CodedCell(record, "sjgghdqDm", common::GetDictGjdq),
          GenderName(RecordText(record, "xb")),
          RecordText(record, "csrq"),
          CodedCell(record, "mz", common::GetDictMz),
          CodedCell(record, "hjxzDm", common::GetDictHjlx),
          CodedCell(record, "cbdxzqhDm", common::GetDictXzqh),
          RecordText(record, "hjdz"),
          CodedCell(record, "hjszdxzqhDm", common::GetDictXzqh),
          RecordText(record, "czdz"),
          RecordText(record, "yzbm"),
          RecordText(record, "yddh"),
          RecordText(record, "lxdh"),
          RecordText(record, "email"),
          CodedCell(record, "rysfDm", common::GetDictRysfGz),
          CodedCell(record, "grztDm", common::GetDictGrzt),
          CodedCell(record, "ygxsDm", common::GetDictYgxsGz),
          WhenKind(czlx == kEmployeeReduction, RecordText(record, "tzrq")),
          WhenKind(czlx == kEmployeeReduction, CodedCell(record, "tzyyDm", common::GetDictTzyy)),
          WhenKind(czlx == kEmployeeRevocation, CodedCell(record, "cxyyDm", common::GetDictCxyy)),
          ResultCodeName(RecordText(record, "code")),
          FailureReason(record)};
}

// 14 template columns, then the result at index 14 and the reason at index 15.
std::vector<std::string> RecordInsuranceCells(const nlohmann::json& row) {
  return {ChangeTypeName(RecordInt(row, "czlx", -1)),
          RecordText(row, "xm"),
          CodedCell(row, "zjlxDm", common::GetDictZjlx),
          RecordText(row, "zjhm"),
          CodedCell(row, "sjgghdqDm", common::GetDictGjdq),
          CodedCell(row, "sbjbjgDm", common::GetDictSbjbjg),
          CodedCell(row, "xzlxDm", common::GetDictXzlx),
          CodedCell(row, "cbsfDm", common::GetDictCbsfGz),
          RecordText(row, "dwbh"),
          RecordText(row, "bccbrq"),
          RecordText(row, "sccbrq"),
          RecordText(row, "ksjfyf"),
          RecordText(row, "tzjfyf"),
          WageCell(row),
          ResultCodeName(RecordText(row, "code")),
          FailureReason(row)};
}

}  // namespace velquor
