#pragma once
// A prepared report: pages of placed texts, frames and pictures, in pixels at 96 per inch, ready to be
// drawn to a PDF, a PNG or the preview.

#include <string>
#include <vector>

#include "report/report_objects.h"
#include "vcl/graphics/surface.h"

namespace report {

struct PreparedItem {
  double Left = 0, Top = 0, Width = 0, Height = 0;
  bool IsPicture = false;
  vcl::Surface Image;  // pictures
  std::string Text;    // memos, filled in
  std::string FontName;
  double FontSize = 10;
  bool Bold = false;
  TfrxHAlign HAlign = TfrxHAlign::Left;
  bool WordWrap = true;
  bool Frame = false;
};

struct PreparedPage {
  double Width = 0, Height = 0;
  std::vector<PreparedItem> Items;
};

}  // namespace report
