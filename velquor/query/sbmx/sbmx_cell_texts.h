#pragma once
// The texts of the declaration-detail grid: one detail record to the text of each of its 23 columns,
// names from the code tables (looked up once per code). A text that cannot be produced (a missing member,
// an amount that is not a number) raises, so that the grid keeps the cell's previous text.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "common/grid_columns.h"

namespace velquor {

class HdsbRowNames;

enum SbmxColumn {
  kSbmxColXh, kSbmxColXm, kSbmxColZjlx, kSbmxColZjhm, kSbmxColGroup, kSbmxColZzgz, kSbmxColJfjs, kSbmxColFl,
  kSbmxColYjfe, kSbmxColGrsbbm, kSbmxColZsxm, kSbmxColZspm, kSbmxColZszm, kSbmxColXzlx, kSbmxColSbrq,
  kSbmxColSsqq, kSbmxColSsqz, kSbmxColSjly, kSbmxColJhsx, kSbmxColSwjg, kSbmxColSbjbjg, kSbmxColDwsbbm,
  kSbmxColSblsh, kSbmxColumnCount
};

// Widths and captions, by column.
const common::TGridTitle (&SbmxColumnTitles())[kSbmxColumnCount];
bool SbmxColumnRightAligned(int column);

// A member as a number: a JSON number or a text holding one; raises otherwise.
double SbmxNumber(const nlohmann::json& record, const char* key);
// "fl" × 100 in the general number format, then "%".
std::string SbmxRateText(double fraction);

class SbmxCellTexts {
public:
  SbmxCellTexts();
  ~SbmxCellTexts();
  // The text of the column for the record; serial is the number shown in column 0.
  std::string Text(const nlohmann::json& record, int column, int64_t serial);

private:
  std::unique_ptr<HdsbRowNames> names_;
};

}  // namespace velquor
