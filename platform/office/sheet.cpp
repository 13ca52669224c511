#include "office/sheet.h"

#include <algorithm>

namespace office {

bool HoldsText(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > ' '; });
}

// Row by row upwards: sheets that know which rows hold cells answer faster.
int Sheet::LastRowWithText(int firstColumn, int lastColumn) const {
  for (int row = LastUsedRow(); row >= 0; --row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      if (HoldsText(CellText(column, row))) return row;
    }
  }
  return -1;
}

}  // namespace office
