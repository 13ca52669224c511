#pragma once
// The 24 columns of the HB declaration grid, kept under the layout name it shares with the
// confirm-and-declare view.

#include <array>

#include "common/grid_columns.h"

namespace velquor {

inline constexpr int kHbColumnCount = 24;

enum HbColumn : int {
  kHbCheck = 0,
  kHbZjtzlsh = 3,
  kHbZjyxrq = 4,
  kHbJfrs = 7,
  kHbZggzze = 8,
  kHbYbtfe = 13,
  kHbXzlx = 14,
  kHbZsxm = 15,
  kHbZszm = 17,
  kHbSjly = 18,
  kHbJhsx = 19,
  kHbSwjg = 20,
  kHbSbjbjg = 21,
  kHbSblsh = 22,
  kHbBz = 23,
};

const std::array<common::TGridTitle, kHbColumnCount>& HbColumnTitles();

}  // namespace velquor
