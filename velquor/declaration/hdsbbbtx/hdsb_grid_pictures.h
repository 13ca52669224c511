#pragma once
// The pictures of the declaration grids' image list, drawn here so the grids never lack them: the check
// box ticked and clear, and the icon of a count with employee details, downloaded or not yet.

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

}  // namespace velquor
