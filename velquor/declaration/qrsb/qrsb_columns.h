#pragma once
// The 26 columns of the confirm-and-declare grid: captions and default widths, kept under the layout name
// it shares with the HB view.

#include <array>

#include "common/grid_columns.h"

namespace velquor {

inline constexpr int kQrsbColumnCount = 26;
inline constexpr char kQrsbWidthSection[] = "TFrmHdsbHB";

enum QrsbColumn : int {
  kQrsbCheck = 0,
  kQrsbXh,
  kQrsbDwbh,
  kQrsbZjtzlsh,
  kQrsbZjyxrq,
  kQrsbSsqq,
  kQrsbSsqz,
  kQrsbJfrs,
  kQrsbZggzze,
  kQrsbJfjs,
  kQrsbFl,
  kQrsbZje,
  kQrsbJmfe,
  kQrsbYbtfe,
  kQrsbDjje,
  kQrsbSjjnfe,
  kQrsbXzlx,
  kQrsbZsxm,
  kQrsbZspm,
  kQrsbZszm,
  kQrsbSjly,
  kQrsbTslb,
  kQrsbJhsx,
  kQrsbSwjg,
  kQrsbSbjbjg,
  kQrsbBz,
};

const std::array<common::TGridTitle, kQrsbColumnCount>& QrsbColumnTitles();

}  // namespace velquor
