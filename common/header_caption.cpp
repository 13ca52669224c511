/*
 * Shortens a caption by measuring it again after each cut, with the width coming from the caller's
 * function.
 */
#include "common/header_caption.h"

#include "common/mbcs_text.h"
#include "rtl/gbk_text.h"

namespace common {

std::string FitHeaderCaption(const std::string& caption, int cellWidth, int columnMinWidth,
                             const std::function<int(const std::string&)>& textWidth) {
  const int room = cellWidth - kHeaderCaptionMargin;
  if (caption.empty() || columnMinWidth >= room) return "";
  std::string shown = caption;
  while (textWidth(shown) > room) {
    const int bytes = rtl::GbkByteLength(shown);
    if (bytes < 5) return "";
    // Four bytes go and three dots come, so 10 bytes become 9 and the loop ends.
    shown = LeftStrMbcs(shown, bytes - 4) + "...";
  }
  return shown;
}

}  // namespace common
