#pragma once
// The insurance sheet of a registration import: its rows in sheet order, indexed by person, and the
// checks that an employee row runs on the rows of its person.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "velquor/employee/cbxz_row.h"

namespace office {
class Sheet;
}

namespace velquor {

inline constexpr char kRowNotUsedText[] = "未被使用或未匹配到人员基本信息（减员、撤销无需导入险种信息）";
inline constexpr char kRepeatedTypeText[] = "险种信息重复";

// An employee's registrations (xzid, xzlxDm, sbjbjgDm, ssdwbh, dwbh, cbsf, ksjfyf) and which of them a
// change or stop row touched.
struct EmployeeRegistrations {
  explicit EmployeeRegistrations(nlohmann::json registrations);
  nlohmann::json rows;
  std::vector<bool> touched;
};

enum class MergeResult { Merged, NothingInForce, OverlappingTypes };

class TInsuranceRows {
public:
  // Every non-empty row from the third on; rows passing their own check are filed by person key.
  void Read(const office::Sheet& sheet, const std::string& unitNumber);
  // The same up to lastRow, calling step after every row read.
  void Read(const office::Sheet& sheet, const std::string& unitNumber, int lastRow, const std::function<void()>& step);

  std::vector<TCbxzClass>& Rows() { return rows_; }
  // Positions of the person's rows without an own error; empty when there are none.
  const std::vector<int>& RowsOf(const std::string& personKey) const;

  // unitRegistrations: the company's rows with sbjbjgDm, xzlxDm, dwbh and ksjfny.
  static bool CheckNewRow(TCbxzClass& row, const nlohmann::json& unitRegistrations);
  static bool CheckChangedRow(TCbxzClass& row, EmployeeRegistrations& registrations);
  static bool CheckStoppedRow(TCbxzClass& row, EmployeeRegistrations& registrations);

  // Rows of one insurance type that occur twice among the positions get kRepeatedTypeText, appended after
  // "；" to an existing error; true when there were none.
  bool MarkRepeatedTypes(const std::vector<int>& positions);
  // The untouched registrations followed by the person's rows, checked for a change that leaves
  // nothing in force and for overlapping types (every row then gets "存在重复险种").
  MergeResult MergeChange(const std::vector<int>& positions, const EmployeeRegistrations& registrations);
  // xzList: the rows in sheet order, then (for a change) the untouched registrations; xzidList: positions.
  void FillXzList(nlohmann::json& record, const std::vector<int>& positions,
                  const EmployeeRegistrations* registrations) const;
  // The rows no employee row used get kRowNotUsedText; every row with an error as a JSON row.
  nlohmann::json RefusedRows();

private:
  nlohmann::json JsonRows(const std::vector<int>& positions) const;

  std::vector<TCbxzClass> rows_;
  std::unordered_map<std::string, std::vector<int>> byPerson_;
};

}  // namespace velquor
