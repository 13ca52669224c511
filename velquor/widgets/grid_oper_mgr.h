#pragma once
// TGridOperMgr keeps a grid's "操作" column in view: a one-column grid laid over the column, or pinned to
// the right edge while the column is scrolled away, shows each row's link words (joined with two blanks)
// and turns a click on a word into an event. The main grid's top-left-changed, resize and column-resize
// events are taken over; the operation column's width cannot be dragged.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "vcl/graphics/geometry.h"

namespace controls {
class TBrelPanel;
}  // namespace controls
namespace grid {
class TAdvStringGrid;
}  // namespace grid
namespace vcl {
class TPanel;
}  // namespace vcl

namespace velquor {

using TGridOperClickEvent = std::function<void(int row, const std::string& word)>;

class TGridOperMgr {
public:
  TGridOperMgr(grid::TAdvStringGrid& mainGrid, int operColumn);
  ~TGridOperMgr();
  TGridOperMgr(const TGridOperMgr&) = delete;
  TGridOperMgr& operator=(const TGridOperMgr&) = delete;

  void BeginRows(int count);
  void SetRowLinks(int row, const std::vector<std::string>& words);
  void EndRows();
  void ClearRows();

  TGridOperClickEvent OnClick;

  controls::TBrelPanel& Panel() const { return *panel_; }
  grid::TAdvStringGrid& OverlayGrid() const { return *overlay_; }
  vcl::TPanel& LeftLine() const { return *leftLine_; }
  // The link word under the point of the overlay grid, "" when none.
  std::string WordAt(int x, int y) const;
  // Lays the overlay over the column or pins it right.
  void Place();

private:
  void BuildOverlay();
  void TopLeftChanged();
  void ColumnSized();
  void MouseMoved(int x, int y);
  void Clicked(int row);
  int PanelHeight() const;

  grid::TAdvStringGrid& main_;
  int operColumn_;
  controls::TBrelPanel* panel_ = nullptr;
  vcl::TPanel* leftLine_ = nullptr;
  vcl::TPanel* rightLine_ = nullptr;
  grid::TAdvStringGrid* overlay_ = nullptr;
  int lastLeftCol_ = -1;
  int lastTopRow_ = -1;
  int scrollBarSize_;
  vcl::TPoint mouse_{-1, -1};
  std::vector<int> columnWidths_;
};

}  // namespace velquor
