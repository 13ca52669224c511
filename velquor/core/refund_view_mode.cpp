/*
 * Turns the function code a view was opened with into its settings. RefundFunctionCode reads the
 * code from the parameter text and RefundViewModeOf matches it; fields a branch leaves alone keep
 * the defaults of RefundViewMode.
 */
#include "velquor/core/refund_view_mode.h"

#include "common/service_accessors.h"
#include "rtl/strings.h"

namespace velquor {

RefundViewMode RefundViewModeOf(const std::string& functionCode) {
  const std::string code = rtl::UpperCase(functionCode);
  RefundViewMode mode;
  if (code == "M7300-01-13-03-00" || code == "M7300-01-13-03-01") {
    // The two codes differ only in their last character: "00" gives "3" and "01" gives "4".
    mode.jfrlxDm = code.back() == '0' ? "3" : "4";
    mode.tflx = 1;
    mode.newCaption = "新增退费申请";
  } else if (code == "M7300-01-13-03-02") {
    mode.jfrlxDm = "3";
    mode.tflx = 3;
    mode.newCaption = "新增申请";
    mode.newWidth = 100;
    mode.wayFilter = true;
    mode.headHeight = 165;
    mode.kindColumnWidth = 140;
  } else if (code == "M7300-01-13-03-03") {
    mode.jfrlxDm = "3";
    mode.tflx = 5;
    mode.newCaption = "新增申请";
    mode.newWidth = 100;
  } else {
    mode.newCaption = "新增退费申请";
  }
  return mode;
}

std::string RefundFunctionCode(const std::string& params) {
  rtl::ComPtr<host::IBaseFuncs> funcs = common::GetIBaseFuncs();
  std::string code;
  // GetParam of the host's base functions.
  funcs->GetParamValue(params, "funccode", code);
  // The second name is tried only if the first left the code empty.
  if (code.empty()) funcs->GetParamValue(params, "FunCode", code);
  return code;
}

}  // namespace velquor
