#pragma once
// The home-page layout file ("homepage.xml" or the user's copy): the root's attributes left, top
// (required integers), canSetShortcut (missing: true), maxWidth, maxHeight (missing: 9999999), and one
// element per tile with funccode (and its param), image (notice="true": a bell) and labels/main/caption.
// Value nodes hold variant children "area_<code>" and "default" (ResolveAreaText).

#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace velquor {

struct LayoutTile {
  bool hasFuncCode = false;
  std::string funcCode;
  std::string funcParams;
  bool hasImage = false;
  std::string image;  // relative to the sub-application folder, as written
  bool notice = false;
  // False for a tile without labels/main/caption, which ends the layout when its turn comes.
  bool hasCaption = false;
  std::string caption;  // "\n" in the file already a line break
};

struct HomeLayout {
  int left = 0;
  int top = 0;
  bool canSetShortcut = true;
  int maxWidth = 0;
  int maxHeight = 0;
  std::vector<LayoutTile> tiles;  // every tile of the file, in order
};

// The text of the first child "area_" + area, else of the first "default"; a child with the attribute
// zjms counts only when that text contains "0". Empty when none counts.
std::string ResolveAreaText(const pugi::xml_node& node, const std::string& area);

// A code is shown unless it occurs anywhere in the hidden-function text; an empty code always is.
bool IsFuncShown(const std::string& funcCode, const std::string& hiddenFuncs);

// rtl::Exception naming what is wrong (a file that cannot be read or parsed, a missing or non-integer
// left or top).
HomeLayout ReadHomeLayout(const std::string& path, const std::string& area);

// An icon path that stays inside the sub-application folder: relative and without "..".
bool IsSafeImagePath(const std::string& image);

}  // namespace velquor
