#pragma once
// The grid of the regional wage adjustment: a check-box column, the row number, the person, the former
// and new single wage (mode 0) or the former and new social and medical wages (mode 1) and the period.
// It shows one page of the current list; a new-wage cell is editable (framed) only when that part of
// the row is adjustable, and never in a disability-allowance row, which gets no check box either.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/jfgztz_nd_3300_intf.h"
#include "velquor/wage/tick_wage_grid.h"

namespace vcl {
class TComponent;
class TWinControl;
}  // namespace vcl

namespace velquor {

inline constexpr char kRegionalGridSection[] = "jfgz_Nd_3300_TZ_View";
inline constexpr int kRegionalWageColumn = 6;
inline constexpr int kRegionalSocialColumn = 9;
inline constexpr int kRegionalMedicalColumn = 10;

// The wage part a new-wage column edits; false for another column.
bool RegionalPartOfColumn(int col, host::RegionalWagePart& part);

class TRegionalAdjustGrid {
public:
  // The typed text (trimmed, "," removed) for the part of the list row; true stores it, with the text
  // the cell then shows; false leaves the cell as it was.
  using WageEdit = std::function<bool(int64_t index, host::RegionalWagePart part, std::string& text)>;

  TRegionalAdjustGrid(vcl::TComponent* owner, vcl::TWinControl* panel);

  grid::TAdvStringGrid& Grid() { return grid_.Grid(); }
  // 0: the single wage columns, 1: the social and medical ones.
  void SetMode(int mode);
  int Mode() const { return mode_; }
  // The rows first .. first+count-1 of the list (which must outlive the page).
  void ShowPage(const host::RegionalAdjustRows& list, int64_t first, int64_t count);
  // The list indexes of the ticked rows of the page, in grid order.
  std::vector<int64_t> TickedIndexes() const;
  void SetTicked(int64_t index, bool ticked);
  void SaveColumnWidths() { grid_.SaveColumnWidths(); }

  WageEdit OnWageEdit;
  std::function<void(bool anyTicked)> OnTicksChanged;
  // Whether the fee-declared rule applies (the hint of a part not yet declared).
  std::function<bool()> FeeDeclaredRule;

private:
  const host::RegionalAdjustRow* RowAt(int gridRow) const;
  bool EditColumn(int col) const;
  bool Adjustable(int col, int row) const;
  std::string HintOf(int col, int row) const;

  TTickWageGrid grid_;
  const host::RegionalAdjustRows* list_ = nullptr;
  int64_t first_ = 0;
  int mode_ = 0;
};

}  // namespace velquor
