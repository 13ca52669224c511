#pragma once
// The 18 columns of a batched declaration record's employee list: captions, default widths and the texts
// a row shows, its codes named from the code tables fetched once per filling.

#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "common/dictionary_tables.h"
#include "common/grid_columns.h"
#include "host/typed_tables_intf.h"

namespace velquor {

inline constexpr int kZgfpsbMxColumnCount = 18;
inline constexpr char kZgfpsbMxWidthSection[] = "view_TFrmZgfpsbjlMx_119";
// The amount and rate columns, right-aligned.
inline constexpr int kZgfpsbMxFirstAmountColumn = 9;
inline constexpr int kZgfpsbMxLastAmountColumn = 12;

const std::array<common::TGridTitle, kZgfpsbMxColumnCount>& ZgfpsbMxColumnTitles();

class ZgfpsbMxRowTexts {
public:
  ZgfpsbMxRowTexts();
  // position: the row's number over all pages, from 1.
  std::array<std::string, kZgfpsbMxColumnCount> Texts(const nlohmann::json& row, int64_t position) const;

private:
  common::DictTable documentTypes_, agencies_, paymentTypes_;
  rtl::ComPtr<host::IZsxmTable> levyItems_;
};

}  // namespace velquor
