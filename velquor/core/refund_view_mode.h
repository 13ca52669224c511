#pragma once
// The mode of the refund management view, fixed by its function code (compared without regard to case):
// the payer kind, the application kind and how the query panel looks.

#include <cstdint>
#include <string>

namespace velquor {

struct RefundViewMode {
  std::string jfrlxDm;      // "" for an unknown code
  int32_t tflx = 0;         // 1, 3 or 5; 0 for an unknown code
  std::string newCaption;   // the caption of btnNew
  int32_t newWidth = 0;     // 0: the layout's width
  bool wayFilter = false;   // lbl_tdffs and cbb_tdffs shown
  int32_t headHeight = 126;
  int32_t kindColumnWidth = 0;  // column 2 ("退抵费方式")
};

RefundViewMode RefundViewModeOf(const std::string& functionCode);

// The function code a view was created with: "funccode", else "FunCode", of its parameter text.
std::string RefundFunctionCode(const std::string& params);

}  // namespace velquor
