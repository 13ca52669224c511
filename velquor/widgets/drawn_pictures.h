#pragma once
// Pictures of image lists drawn at run time, so lists of grids and trees never lack them.

#include <functional>

namespace vcl {
class TCanvas;
class TImageList;
}  // namespace vcl

namespace velquor {

// Adds one picture: draw paints it in a 16 x 16 box whose top-left is (x, y), centred in the list's size;
// what it leaves unpainted is transparent.
void AddDrawnPicture(vcl::TImageList& list, const std::function<void(vcl::TCanvas&, int x, int y)>& draw);
// Adds the check box ticked, then clear (the grid's own marks, centred).
void AddCheckBoxPictures(vcl::TImageList& list);
// Adds the radio button chosen, then clear: a ring in the house blue with a dot, and a grey ring.
void AddRadioButtonPictures(vcl::TImageList& list);
// Adds the sign of a header that sorts: two arrow heads in the house blue, up above down.
void AddSortSignPicture(vcl::TImageList& list);
// Adds an empty (transparent) picture, to keep an index free.
void AddEmptyPicture(vcl::TImageList& list);

}  // namespace velquor
