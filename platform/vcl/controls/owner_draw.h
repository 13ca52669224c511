#pragma once
// Items of lists and combo boxes drawn by their owner: the state an item is drawn in, the events that
// draw and measure one, and the plain drawing used when no one else draws.

#include <cstdint>
#include <functional>
#include <string>

#include "vcl/kernel/enum_set.h"
#include "vcl/graphics/geometry.h"

namespace vcl {

class TCanvas;
class TWinControl;

enum TOwnerDrawStateItem : uint8_t {
  odSelected,
  odGrayed,
  odDisabled,
  odChecked,
  odFocused,
  odDefault,
  odHotLight,
  odInactive,
  odNoAccel,
  odNoFocusRect,
  odReserved1,
  odReserved2,
  odComboBoxEdit,  // the item shown in a combo box's own face
};
using TOwnerDrawState = EnumSet<TOwnerDrawStateItem>;

using TDrawItemEvent = std::function<void(TWinControl* control, int index, TRect rect, TOwnerDrawState state)>;
using TMeasureItemEvent = std::function<void(TWinControl* control, int index, int& height)>;

// The item's text at the left of rect, over the highlight colour when selected, else over the window
// colour; greyed when disabled.
void PaintListItem(TCanvas& canvas, const TRect& rect, const std::string& text, TOwnerDrawState state);

}  // namespace vcl
