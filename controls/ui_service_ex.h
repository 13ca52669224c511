#pragma once
// TUIServiceEx: what the views call to ask the user through the kit's message box and count-down dialog;
// never instantiated.

#include <string>

namespace controls {

class TUIServiceEx {
public:
  TUIServiceEx() = delete;
  // A yes/no question (box kind 7) with a tick box captioned checkCaption: 1 for "是", 2 for "否" or any
  // other way of closing. The tick box starts as ticked; its final state comes back in it.
  static int ShowMsgWithCheck(const std::string& message, bool& ticked, const std::string& checkCaption);
  // The count-down dialog with format ("%d" stands for the seconds left), seconds and title: 1 when the
  // time ran out or "立即获取" was chosen, 2 for "取消" or the close picture.
  static int ShowCountDown(const std::string& format, int seconds, const std::string& title);
};

}  // namespace controls
