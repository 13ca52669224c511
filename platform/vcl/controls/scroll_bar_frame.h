#pragma once
// The scroll bars a control draws along its right and bottom edges for content it scrolls itself (a grid's
// rows and columns). The owner tells whether its content wants a bar for a client extent and how far the
// content reaches and is scrolled, in pixels; the frame works out which bars show and where, paints them, and
// turns a press on an arrow or the track, and a thumb dragged along it, into scroll codes for the owner.
//
// A shown bar takes kScrollBarSize pixels off the client area (at the right for the vertical bar, at the
// bottom for the horizontal one), which may in turn make the other bar wanted.

#include <functional>

#include "vcl/controls/scroll_bar_parts.h"
#include "vcl/kernel/message.h"

namespace vcl {

class TCanvas;

class TScrollBarFrame {
public:
  // Along one axis: the scrolled extent, the part of it shown and how far it is scrolled.
  struct TAxis {
    int range = 0;
    int page = 0;
    int position = 0;
    // Off: the thumb keeps the standard length whatever part of the range the page is.
    bool proportional = true;
  };
  struct TContent {
    // Whether a bar of kind is wanted when the client extent along it is extent.
    std::function<bool(TScrollBarKind kind, int extent)> wantsBar;
    std::function<TAxis(TScrollBarKind kind)> axis;
    // Scrolls as a bar's code does; scTrack carries the position the dragged thumb stands for.
    std::function<void(TScrollBarKind kind, TScrollCode code, int position)> scroll;
  };

  // size: the control's width and height, asked each time.
  TScrollBarFrame(std::function<TSize()> size, TContent content);

  // The control's area less the shown bars.
  TRect ClientRect() const;
  // Where a bar lies; empty when it does not show.
  TRect BarRect(TScrollBarKind kind) const;
  TScrollBarParts Parts(TScrollBarKind kind) const;
  void Paint(TCanvas& canvas, bool enabled) const;

  // A left press at p: true when it fell on a bar (or the corner between two), which then acts on it.
  bool Press(TPoint p);
  // While a thumb is dragged: moves it to follow p; false when no thumb is dragged.
  bool Drag(TPoint p);
  // Ends a thumb's drag; false when none was dragged.
  bool Release();
  bool Dragging() const { return dragged_ >= 0; }
  // A control's mouse message given to the bars (a press only when enabled): true when they took it, and
  // the control then leaves it alone.
  bool TakeMouse(const TMessage& message, bool enabled);

private:
  struct TShown {
    bool horz = false;
    bool vert = false;
  };
  TShown Shown() const;

  std::function<TSize()> size_;
  TContent content_;
  int dragged_ = -1;  // the kind whose thumb is dragged
  int grab_ = 0;      // where along the thumb it was taken
};

}  // namespace vcl
