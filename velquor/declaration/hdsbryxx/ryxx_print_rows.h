#pragma once
// The persons' declaration form: each person row's printed texts (for the report's dataset and the Excel
// form alike) and the totals gathered on the way.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "common/dictionary_tables.h"

namespace vcl {
class TClientDataSet;
}

namespace velquor {

struct RyxxPrintRow {
  std::string xh, xm, zjlx, zjhm, sbjbjg, dwbh, rybh, zsxm, zspm, zszm, cbrytslb, fkssqq, fkssqz, brgz, jfjs, fl,
      bqyjfe, bqjmfe, bqybtfe;
};

struct RyxxPrintTotals {
  double zzgz = 0, jfjs = 0, yjfe = 0, jmfe = 0, ybtfe = 0;
};

class RyxxPrintRows {
public:
  RyxxPrintRows();
  // The texts of the rows numbered from 1; totals start from 0.
  std::vector<RyxxPrintRow> Make(const nlohmann::json& rows, RyxxPrintTotals& totals);

private:
  std::string LevyName(const nlohmann::json& row, int level);
  std::string NameIn(const common::DictTable& table, const nlohmann::json& row, const char* key);

  common::DictTable documentTypes_, agencies_, levyItems_, categories_;
};

// Defines the dataset's fields for data source "01" or "03" and fills it with the rows.
void FillRyxxPrintData(bool unitPayer03, const std::vector<RyxxPrintRow>& rows, vcl::TClientDataSet& data);

}  // namespace velquor
