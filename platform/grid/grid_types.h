#pragma once
// The small value types the string grid and its events use: alignments, draw states, editor kinds,
// sort settings, options and cell coordinates.

#include <cstdint>

#include "rtl/exception.h"
#include "vcl/controls/alignment.h"
#include "vcl/kernel/enum_set.h"

namespace grid {

// A grid operation that cannot be done (fixed rows not fewer than rows, a span outside the grid, ...).
class EGridError : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

// The same horizontal alignment as the UI library's controls.
using vcl::TAlignment;
using vcl::taCenter;
using vcl::taLeftJustify;
using vcl::taRightJustify;
enum TVAlignment : uint8_t { vtaTop, vtaCenter, vtaBottom };

enum TGridDrawStateItem : uint8_t { gdSelected, gdFocused, gdFixed };
using TGridDrawState = vcl::EnumSet<TGridDrawStateItem>;

enum TGridOption : uint8_t {
  goFixedVertLine,
  goFixedHorzLine,
  goVertLine,
  goHorzLine,
  goRangeSelect,
  goRowSizing,
  goColSizing,
  goEditing,
  goTabs,
  goRowSelect,
  goAlwaysShowEditor,
  goThumbTracking,
  goDrawFocusSelected,  // the focused cell of a focused grid is drawn in the selection colours too
};
using TGridOptions = vcl::EnumSet<TGridOption>;

// The in-place editor a cell is edited with. The kit's month picker and combo box come first, so that
// the grid's own kinds start at the third position, as the views count them.
enum TEditorType : uint8_t {
  edjwQuillonDateEdit,  // a month, "yyyy-mm"
  edNuvComboBox,        // a pick from the items only
  edNormal,
  edNumeric,  // an integer
  edFloat,
  edMoney,      // a number with two decimals; thousands separators are allowed while typing
  edComboEdit,  // items offered, free text allowed
  edComboList,  // a pick from the items only
  edDateEdit,   // a day, "yyyy-mm-dd"
  edReadOnly,   // shows the text, takes no typing
};

enum TSortDirection : uint8_t { sdAscending, sdDescending };
// How a column compares: numbers when every filled cell is one (automatic), as numbers, or as text.
enum TSortStyle : uint8_t { ssAutomatic, ssNumeric, ssAlphabetic };

enum TCheckKind : uint8_t { ckNone, ckCheckBox, ckRadio };

struct TGridCoord {
  int X = -1;  // column
  int Y = -1;  // row
  bool operator==(const TGridCoord&) const = default;
};

// Columns Left..Right and rows Top..Bottom, all inclusive.
struct TGridRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Contains(int col, int row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }
  bool operator==(const TGridRect&) const = default;
};

}  // namespace grid
