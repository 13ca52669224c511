/*
 * Picks the pointer shape for a form and supplies the X cursor for it. CursorOver chooses a
 * TCursor, CursorFontShape turns it into a cursor-font number, and CursorCache makes an X cursor
 * the first time a number is asked for and hands out the same one afterwards.
 */
#include "vcl/display/cursor_shapes.h"

#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/kernel/screen.h"
#include "vcl/display/xlib.h"

namespace vcl::display {

namespace {

struct CursorFontEntry {
  TCursor cursor;
  int shape;
};

constexpr CursorFontEntry kCursorShapes[] = {
    {crArrow, XC_left_ptr},
    {crCross, XC_crosshair},
    {crIBeam, XC_xterm},
    {crSizeNESW, XC_bottom_left_corner},
    {crSizeNS, XC_sb_v_double_arrow},
    {crSizeNWSE, XC_bottom_right_corner},
    {crSizeWE, XC_sb_h_double_arrow},
    {crUpArrow, XC_sb_up_arrow},
    {crHourGlass, XC_watch},
    {crDrag, XC_dotbox},
    {crNoDrop, XC_X_cursor},
    {crHSplit, XC_sb_h_double_arrow},
    {crVSplit, XC_sb_v_double_arrow},
    {crMultiDrag, XC_dotbox},
    {crSQLWait, XC_watch},
    {crNo, XC_X_cursor},
    {crAppStart, XC_watch},
    {crHelp, XC_question_arrow},
    {crHandPoint, XC_hand2},
    {crSizeAll, XC_fleur},
};

constexpr int kNoShape = -1;

}  // namespace

int CursorFontShape(TCursor cursor) {
  // Tested before the table, because a cursor not found there becomes the arrow; crDefault takes
  // that way.
  if (cursor == crNone) return kNoShape;
  for (const CursorFontEntry& entry : kCursorShapes) {
    if (entry.cursor == cursor) return entry.shape;
  }
  return XC_left_ptr;
}

TCursor CursorOver(TCustomForm& form) {
  if (Screen->Cursor() != crDefault) return Screen->Cursor();
  // The captured control comes first, so its cursor stays while the pointer is dragged off it.
  TControl* control = InputDispatcher().Captured();
  if (!control) control = InputDispatcher().Hovered();
  if (!control || control->ParentForm() != &form) return crDefault;
  for (; control; control = control->Parent()) {
    if (control->Cursor() != crDefault) return control->Cursor();
  }
  return crDefault;
}

CursorCache::~CursorCache() {
  for (const auto& [shape, cursor] : cursors_) XFreeCursor(display_, cursor);
}

XId CursorCache::For(TCursor cursor) {
  int shape = CursorFontShape(cursor);
  // Keyed by shape, not by TCursor: crHourGlass and crSQLWait both map to XC_watch, so the second
  // finds the first one's cursor.
  auto found = cursors_.find(shape);
  if (found != cursors_.end()) return found->second;
  XId made = shape == kNoShape ? Blank() : XCreateFontCursor(display_, static_cast<unsigned>(shape));
  cursors_.emplace(shape, made);
  return made;
}

// A cursor of one transparent pixel.
XId CursorCache::Blank() {
  static const char kEmpty[1] = {0};
  Window root = DefaultRootWindow(display_);
  Pixmap pixmap = XCreateBitmapFromData(display_, root, kEmpty, 1, 1);
  XColor black{};
  // The one bitmap is both source and mask. Its clear mask bit hides the pixel, so the colour
  // never shows.
  XId cursor = XCreatePixmapCursor(display_, pixmap, pixmap, &black, &black, 0, 0);
  XFreePixmap(display_, pixmap);
  return cursor;
}

}  // namespace vcl::display
