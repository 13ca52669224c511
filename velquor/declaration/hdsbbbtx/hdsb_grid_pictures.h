#pragma once
// The pictures of the declaration grids' image lists, drawn here so the grids never lack them: the check
// box ticked and clear, and the icon of a count with employee details, downloaded or not yet; beside them
// the pen list: the pen of an editable cell and the sign of a header that sorts.

#include "grid/glyph_source.h"

namespace vcl {
class TImageList;
}

namespace velquor {

inline constexpr int kCheckedPicture = 0;
inline constexpr int kUncheckedPicture = 1;
inline constexpr int kZgmxDownloadedPicture = 2;
inline constexpr int kZgmxPendingPicture = 3;

// Fills an empty list (of any size of at least 13 pixels) with the four pictures in that order; a list
// that has pictures already is left as it is.
void AddHdsbGridPictures(vcl::TImageList& list);

inline int ZgmxPicture(bool downloaded) { return downloaded ? kZgmxDownloadedPicture : kZgmxPendingPicture; }

// The pen list's pictures.
inline constexpr int kEditablePenPicture = 0;
inline constexpr int kSortablePenPicture = 1;
// Fills an empty pen list with its two pictures in that order; a list with pictures is left alone.
void AddHdsbPenPictures(vcl::TImageList& list);

// The grid draws from one source: the grid list's pictures by their own index, the pen list's from
// kPenPictureBase on (PenPicture gives the index a cell takes).
inline constexpr int kPenPictureBase = 100;
inline constexpr int PenPicture(int penIndex) { return kPenPictureBase + penIndex; }

class HdsbGridGlyphs : public grid::GlyphSource {
public:
  // Both lists of one size; the caller keeps them alive.
  HdsbGridGlyphs(const vcl::TImageList& gridList, const vcl::TImageList& penList)
      : gridList_(gridList), penList_(penList) {}
  int GlyphWidth() const override;
  int GlyphHeight() const override;
  int GlyphCount() const override;
  void DrawGlyph(vcl::TCanvas& canvas, int x, int y, int index) const override;

private:
  const vcl::TImageList& gridList_;
  const vcl::TImageList& penList_;
};

}  // namespace velquor
