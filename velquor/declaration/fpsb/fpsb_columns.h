#pragma once
// The 20 columns of the batched employee declaration's grids (the kept list and the add/export dialog):
// captions, default widths and the texts a row of the batched-declaration manager shows, codes named
// from the code tables fetched once per filling, each code once. The rows are read once from the
// manager's records into typed lines, and the grid is written from those.

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "common/dictionary_tables.h"
#include "common/grid_columns.h"
#include "host/fpsb_intf.h"
#include "host/typed_tables_intf.h"
#include "velquor/core/code_name_cache.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr int kFpsbColumnCount = 20;
inline constexpr char kFpsbLayout[] = "TfrmFpsb";
inline constexpr int kFpsbColSsqq = 8;
// The wage, base, rate and amount columns, right-aligned.
inline constexpr int kFpsbFirstAmountColumn = 10;
inline constexpr int kFpsbLastAmountColumn = 13;

const std::array<common::TGridTitle, kFpsbColumnCount>& FpsbColumnTitles();

// A member of a row; "" for a missing row.
std::string FpsbField(host::IFpsbRecord* row, const std::string& name);

// The members of a manager's row that its grid row shows (and the group key of its check box).
struct FpsbLine {
  std::string xm, sfzjlxDm, sfzjhm, zsxmDm, zspmDm, zszmDm, ssqq, ssqz, jfgz, jfjs, fl, yjfe, grbh, dwbh,
      swjgDm, sbjbjgDm, jflxDm, sbqx, groupKey;
};

// Every row of the list, in order, each member read once, into lines (whose storage is used again); a
// missing row reads as empty members.
void ReadFpsbLines(host::IFpsbList* rows, std::vector<FpsbLine>& lines);

class FpsbRowWriter {
public:
  FpsbRowWriter();
  // Columns 2 to 19 of the row (0 and 1, the check box and the running number, are the grid's).
  void Write(grid::TAdvStringGrid& grid, int row, const FpsbLine& line);

private:
  std::string LevyName(const std::string& zsxm, const std::string& zspm, const std::string& zszm, int level) const;

  common::DictTable documentTypes_, taxOffices_, agencies_, paymentTypes_;
  rtl::ComPtr<host::IZsxmTable> levyItems_;
  CodeNameCache names_;
  std::string levy_;  // the levy key of the row written last
};

}  // namespace velquor
