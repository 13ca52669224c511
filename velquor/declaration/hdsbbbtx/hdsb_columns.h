#pragma once
// The 27 columns of the assessed declaration's standard grid: captions, default widths and the rules
// that hide or size them by the view's state after the saved widths were read.

#include <array>
#include <string>

#include "common/grid_columns.h"

namespace velquor {

inline constexpr int kHdsbColumnCount = 27;
inline constexpr char kHdsbWidthSection[] = "hdsbbbtx_148";
inline constexpr int kMinSavedColumnWidth = 10;

enum HdsbColumn : int {
  kColCheck = 0,
  kColXh,
  kColDwbh,
  kColZjtzlsh,
  kColZjyxrq,
  kColSsqq,
  kColSsqz,
  kColJfrs,
  kColZggzze,
  kColJfjs,
  kColFl,
  kColZje,
  kColJmfe,
  kColYbtfe,
  kColDjje,
  kColSjjnfe,
  kColXzlx,
  kColZsxm,
  kColZspm,
  kColZszm,
  kColTslb,
  kColSjly,
  kColJhsx,
  kColSwjg,
  kColSbjbjg,
  kColSblsh,
  kColBz,
};

const std::array<common::TGridTitle, kHdsbColumnCount>& HdsbColumnTitles();

// What the width rules look at.
struct HdsbColumnState {
  bool declarationMode = true;   // false: the detail mode of a stored record
  bool singleChoice = false;     // "sfyxdcsbyclxx" allows choosing items one by one
  int sbms = 0;
  std::string firstItemSjly;     // detail mode: the first item's data source ("" for an empty record)
  std::string dataSources;       // the view's data-source text ("01", "02", "01,03" ...)
  bool showXzlx = false;         // "showXzlx" = "Y"
  bool zjyxrqEnabled = false;    // "zjyxrq_enabled" = "Y"
  std::string area;
};

// Saved widths below the minimum take it, then the rules of the view's state (0 hides a column).
void ApplyHdsbWidthRules(std::array<int, kHdsbColumnCount>& widths, const HdsbColumnState& state);
// Only the levy-notice columns (3 and 4), as after sorting.
void ApplyLevyNoticeWidthRule(std::array<int, kHdsbColumnCount>& widths, const HdsbColumnState& state);

}  // namespace velquor
