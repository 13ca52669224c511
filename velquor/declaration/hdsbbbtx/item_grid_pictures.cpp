// The assessed view's grid pictures filed for the item grids of the confirm-and-declare variants.

#include "vcl/graphics/image_list.h"
#include "velquor/declaration/hdsbbbtx/hdsb_grid_pictures.h"
#include "velquor/declaration/hdsbryxx/item_grid_view.h"

namespace velquor {

namespace {

// Fills both image lists first and only then builds the glyph object over those same lists, next
// to the picture numbers the item grids draw with. If either list is null, neither is touched and
// the default-constructed set goes back.
ItemGridPictures MakeItemGridPictures(vcl::TImageList* gridList, vcl::TImageList* penList) {
  ItemGridPictures pictures;
  if (gridList == nullptr || penList == nullptr) return pictures;
  AddHdsbGridPictures(*gridList);
  AddHdsbPenPictures(*penList);
  pictures.glyphs = std::make_unique<HdsbGridGlyphs>(*gridList, *penList);
  pictures.checked = kCheckedPicture;
  pictures.unchecked = kUncheckedPicture;
  pictures.detailsDownloaded = kZgmxDownloadedPicture;
  pictures.detailsPending = kZgmxPendingPicture;
  pictures.pen = PenPicture(kEditablePenPicture);
  pictures.sortSign = PenPicture(kSortablePenPicture);
  return pictures;
}

// The initializer runs without any call, so linking this unit in is enough to file the maker; the
// bool carries no information.
[[maybe_unused]] const bool itemGridPicturesFiled = [] {
  FileItemGridPictureMaker(&MakeItemGridPictures);
  return true;
}();

}  // namespace

}  // namespace velquor
