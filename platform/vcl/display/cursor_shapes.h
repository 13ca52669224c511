#pragma once
// The pointer shapes that forms ask for, as shapes of the X cursor font (crHandPoint is the hand over a
// link, XC_hand2), and which one a form's window shows: the screen's cursor when it sets one, else that of
// the control holding or under the pointer, or of its nearest parent that sets one.

#include <map>

#include "vcl/display/x_connection.h"
#include "vcl/kernel/cursor.h"

namespace vcl {
class TCustomForm;
}

namespace vcl::display {

// The cursor-font shape (XC_*) of cursor; crNone has none (-1).
int CursorFontShape(TCursor cursor);

TCursor CursorOver(TCustomForm& form);

// X cursors made once per shape and freed with the object.
class CursorCache {
public:
  explicit CursorCache(_XDisplay* display) : display_(display) {}
  ~CursorCache();
  CursorCache(const CursorCache&) = delete;
  CursorCache& operator=(const CursorCache&) = delete;

  XId For(TCursor cursor);

private:
  XId Blank();

  _XDisplay* display_;
  std::map<int, XId> cursors_;  // by font shape, -1 the blank one
};

}  // namespace vcl::display
