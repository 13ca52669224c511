#pragma once
// TUIServiceEx: what the views call to ask the user through the kit's message box; never instantiated.

#include <string>

namespace controls {

class TUIServiceEx {
public:
  TUIServiceEx() = delete;
  // A yes/no question (box kind 7) with a tick box captioned checkCaption: 1 for "是", 2 for "否" or any
  // other way of closing. The tick box starts as ticked; its final state comes back in it.
  static int ShowMsgWithCheck(const std::string& message, bool& ticked, const std::string& checkCaption);
};

}  // namespace controls
