/*
 * Reads one insurance row of an import sheet, derives its codes and wage, and checks it. Read must
 * run before CheckOwn, which judges the derived codes as well as the typed cells. msg links the
 * two: text left by Read makes CheckOwn fail at once, and an empty msg at the end means the row
 * passed. The normalized dates and months are not set by either.
 */
#include "velquor/employee/cbxz_row.h"

#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "office/sheet.h"
#include "rtl/strings.h"
#include "velquor/core/code_lists.h"
#include "velquor/employee/import_cells.h"
#include "velquor/employee/person_key.h"
#include "velquor/employee/registration_sheet_headers.h"

namespace velquor {

namespace {

constexpr int kCellCount = 14;

// An empty or differently worded text gives -1, which CheckOwn reports as invalid once the cell is
// filled.
int InsuranceOperationCode(const std::string& text) {
  if (text == "新增") return kCbxzNew;
  if (text == "变更") return kCbxzChange;
  if (text == "停止") return kCbxzStop;
  return -1;
}

}  // namespace

bool TCbxzClass::Read(const office::Sheet& sheet, int row) {
  // The position in this array is the sheet column, so the order must follow the headers. The
  // assertion below compares only the counts; a pointer left out here would be null.
  std::string* const cells[kCellCount] = {&cxlxData,   &xm,      &zjlxData,   &zjhm,       &sjgghdqData,
                                          &sbjbjgData, &xzlxData, &cbsfData,  &dwbh,       &bccbrqData,
                                          &sccbrqData, &ksjfyfData, &tzjfyfData, &jfgzData};
  static_assert(static_cast<size_t>(kCellCount) == std::size(kInsuranceHeaders));
  bool filled = false;
  std::vector<std::string> unstorable;
  for (int column = 0; column < kCellCount; ++column) {
    *cells[column] = rtl::Trim(sheet.CellText(column, row));
    // Noted before a refused cell is cleared, so a row whose only text is refused still counts as
    // filled and keeps its message.
    filled = filled || !cells[column]->empty();
    if (!(column == kNameColumn ? IsStorableName(*cells[column]) : IsStorableCell(*cells[column]))) {
      unstorable.push_back(HeaderItem(kInsuranceHeaders[column]));
      cells[column]->clear();
    }
  }
  // row counts from 0, the number in the message from 1.
  if (!unstorable.empty()) msg = UnstorableCellsText(row + 1, unstorable);
  // The codes are taken after the loop, so a refused cell yields the code of an empty text.
  czlx = InsuranceOperationCode(cxlxData);
  zjlxDm = CellCode(zjlxData);
  sjgghdqDm = CellCode(sjgghdqData);
  sbjbjgDm = CellCode(sbjbjgData);
  xzlxDm = CellCode(xzlxData);
  cbsfDm = CellCode(cbsfData);
  jfgz = ReadWage(jfgzData);
  return filled;
}

bool TCbxzClass::CheckOwn(const std::string& unitNumber) {
  if (!msg.empty()) return false;  // cells that could not be kept
  // Nine of the fourteen cells are required; the two dates, the two months and the wage may be
  // empty here.
  const std::pair<const char*, const std::string*> required[] = {
      {"[操作类型]", &cxlxData},   {"[姓名]", &xm},           {"[证件类型]", &zjlxData},
      {"[证件号码]", &zjhm},       {"[世界各国和地区]", &sjgghdqData}, {"[社保经办机构]", &sbjbjgData},
      {"[险种类型]", &xzlxData},   {"[参保身份]", &cbsfData},  {"[单位编号]", &dwbh}};
  std::vector<std::string> empty;
  for (const auto& [item, cell] : required) {
    if (cell->empty()) empty.emplace_back(item);
  }
  // All empty items are named in one message. The check relies on ItemsText giving "" for an empty
  // list.
  msg = ItemsText(empty, "为空");
  if (!msg.empty()) return false;
  // Reached only when the required cells are filled, so an empty cell is not also called invalid.
  std::vector<std::string> invalid;
  if (czlx < 0) invalid.emplace_back("[操作类型]");
  if (!CodeInTable(common::GetDictZjlx, zjlxDm)) invalid.emplace_back("[证件类型]");
  if (!CodeInTable(common::GetDictGjdq, sjgghdqDm)) invalid.emplace_back("[世界各国和地区]");
  if (!CodeInTable(common::GetDictSbjbjg, sbjbjgDm)) invalid.emplace_back("[社保经办机构]");
  if (!CodeInTable(common::GetDictCbsfGz, cbsfDm)) invalid.emplace_back("[参保身份]");
  msg = ItemsText(invalid, "无效");
  if (!msg.empty()) return false;
  // Without a unit number from the template there is nothing to compare, and the row passes.
  if (!unitNumber.empty() && dwbh != unitNumber) msg = "单位编号必须与第一页单位编号相同";
  return msg.empty();
}

std::string TCbxzClass::PersonKey() const {
  // The namespace is needed because the member of the same name hides the free function.
  return velquor::PersonKey(xm, zjlxDm, zjhm, sjgghdqDm);
}

// Member by member: a braced list of pairs would build a small array for every pair first, and the
// import turns every insurance row of a workbook into one of these.
nlohmann::json TCbxzClass::JsonRow() const {
  nlohmann::json row = nlohmann::json::object();
  // Pointers keep the strings from being copied twice. The document type and country codes are not
  // handed on, only their typed cells.
  const std::pair<const char*, const std::string*> texts[] = {
      {"sbjbjgDm", &sbjbjgDm},     {"xzlxDm", &xzlxDm},         {"cbsfDm", &cbsfDm},
      {"dwbh", &dwbh},             {"bccbrq", &bccbrq},         {"sccbrq", &sccbrq},
      {"ksjfyf", &ksjfyf},         {"tzjfyf", &tzjfyf},         {"grjfxzId", &grjfxzId},
      {"cxlxData", &cxlxData},     {"xm", &xm},                 {"zjlxData", &zjlxData},
      {"zjhm", &zjhm},             {"sjgghdqData", &sjgghdqData}, {"sbjbjgData", &sbjbjgData},
      {"xzlxData", &xzlxData},     {"cbsfData", &cbsfData},     {"bccbrqData", &bccbrqData},
      {"sccbrqData", &sccbrqData}, {"ksjfyfData", &ksjfyfData}, {"tzjfyfData", &tzjfyfData},
      {"jfgzData", &jfgzData},     {"msg", &msg}};
  for (const auto& [key, text] : texts) row[key] = *text;
  // Set apart from the table because these two stay numbers in the row.
  row["czlx"] = czlx;
  row["jfgz"] = jfgz;
  return row;
}

}  // namespace velquor
