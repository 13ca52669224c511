/*
 * Finds a page's band by its kind and loads pictures for picture objects, turning a failed load
 * into a false answer.
 */
#include "report/report_objects.h"

#include "win/debug_output.h"

namespace report {

TfrxBand* TfrxReportPage::FindBand(TfrxBandKind kind) const {
  for (const auto& band : Bands)
    if (band->BandKind == kind) return band.get();
  return nullptr;
}

}  // namespace report

namespace report {

bool TfrxPictureView::LoadPictureFromStream(rtl::Stream& stream, vcl::PictureCap cap) noexcept {
  try {
    Picture.LoadFromStream(stream, cap);
    return true;
  } catch (const std::exception& e) {
    // Drops what the picture held before, so a failed load cannot leave the previous image to be
    // printed.
    Picture.SetGraphic(nullptr);
    win::OutputDebugString("report picture " + Name + " left empty: " + e.what());
    return false;
  }
}

}  // namespace report
