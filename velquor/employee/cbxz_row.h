#pragma once
// One row of an import workbook's insurance sheet: the cells as typed, the codes and normalized values
// the checks take from them, and the row's error text.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "velquor/employee/wage_text.h"

namespace office {
class Sheet;
}

namespace velquor {

class TCbxzClass {
public:
  // Columns A to N of the row, each trimmed; false when all 14 are empty. A cell whose text cannot be
  // stored is read as empty and named in msg with the row's number.
  bool Read(const office::Sheet& sheet, int row);
  // The row's own check; unitNumber is H2 of the by-unit template, "" for the plain one.
  // Leaves the first failing group's text in msg (the reading's, when it left one); true when it passes.
  bool CheckOwn(const std::string& unitNumber);
  // xm + "_" + document type code + "_" + normalized number + "_" + country code.
  std::string PersonKey() const;
  // The insurance-row keys of a registration and the cells as typed.
  nlohmann::json JsonRow() const;

  std::string cxlxData;
  int czlx = -1;  // 1 "新增", 2 "变更", 3 "停止"
  std::string xm, zjlxData, zjlxDm, zjhm, sjgghdqData, sjgghdqDm;
  std::string sbjbjgData, sbjbjgDm, xzlxData, xzlxDm, cbsfData, cbsfDm, dwbh;
  // Typed dates and months with their normalized values ("" until a check normalizes them).
  std::string bccbrqData, bccbrq, sccbrqData, sccbrq, ksjfyfData, ksjfyf, tzjfyfData, tzjfyf;
  std::string jfgzData;
  double jfgz = kWageNotGiven;
  std::string grjfxzId;  // the existing registration a change or stop refers to
  std::string msg;
  bool used = false;  // an employee row refers to it
};

inline constexpr int kCbxzNew = 1;
inline constexpr int kCbxzChange = 2;
inline constexpr int kCbxzStop = 3;

}  // namespace velquor
