#pragma once
// The grid of the association views: a check box in column 0 (the header's ticks every row), the row
// number in column 1, the entry's texts, and the link "查看详情" in the last column. Each data row refers
// to the entry of the shown list it was filled from, so rows skipped in the list leave no gap.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/grid_columns.h"

namespace grid {
class TAdvStringGrid;
}
namespace vcl {
class TComponent;
class TWinControl;
}  // namespace vcl

namespace velquor {

extern const char* const kDetailsLinkText;

class TAssociationGrid {
public:
  // titles: every column, the check box's and the link's included.
  TAssociationGrid(vcl::TComponent& owner, vcl::TWinControl& panel, std::string section,
                   std::span<const common::TGridTitle> titles);

  grid::TAdvStringGrid& Grid() const { return *grid_; }
  void Clear();
  // One row per entry: its index in the shown list and the texts of the columns between the row number
  // and the link. listEmpty: the shown list had no entry at all (the header then stays unfixed).
  struct Row {
    int entry = 0;
    std::vector<std::string> texts;
  };
  void Fill(const std::vector<Row>& rows);
  // The entries of the ticked rows, in row order.
  std::vector<int> TickedEntries() const;
  bool AnyTicked() const { return !TickedEntries().empty(); }
  // -1 outside the data rows.
  int EntryOfRow(int row) const;
  void SaveWidths();

  // A link was clicked on the row of an entry.
  std::function<void(int entry)> OnLink;
  // A box changed; whether the release may now be asked.
  std::function<void(bool anyTicked)> OnTicksChanged;

private:
  void SetUpLook();
  int LinkColumn() const { return static_cast<int>(titles_.size()) - 1; }

  grid::TAdvStringGrid* grid_ = nullptr;
  std::string section_;
  std::span<const common::TGridTitle> titles_;
  std::vector<int> entries_;
};

}  // namespace velquor
