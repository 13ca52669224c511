#pragma once
// The grid of the company choice dialogs: one row per record, a radio button in its first column
// ("选择"), the first row marked when filled, and a click anywhere on a row marks that row alone.

#include <functional>
#include <string>
#include <vector>

#include "common/intf/kjywr_intf.h"

namespace grid {
class TVirtualStringTree;
}

namespace ostrane {

struct CompanyColumn {
  std::string caption;
  int width = 0;
  // The cell's text: the record and its 0-based row.
  std::function<std::string(const common::TKjywrEntity&, size_t)> text;
};

// A column showing one field of the record.
CompanyColumn FieldColumn(const char* caption, std::string common::TKjywrEntity::*field, int width);

class TCompanyRadioGrid {
public:
  // Sets the tree up with "选择" and the columns after it; the tree outlives this object.
  TCompanyRadioGrid(grid::TVirtualStringTree& tree, std::vector<CompanyColumn> columns);

  // The rows shown (not owned); the first one marked.
  void Fill(std::vector<const common::TKjywrEntity*> rows);
  void Mark(size_t row);
  // The marked row; -1 when none is (an empty grid).
  int MarkedRow() const;
  const common::TKjywrEntity* MarkedRecord() const;
  size_t RowCount() const { return rows_.size(); }
  void SetColumnVisible(size_t column, bool visible);

private:
  grid::TVirtualStringTree& tree_;
  std::vector<CompanyColumn> columns_;
  std::vector<const common::TKjywrEntity*> rows_;
};

}  // namespace ostrane
