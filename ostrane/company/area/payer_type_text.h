#pragma once
// The payer-type cell of an area's registration: "用人单位" for a JFRLX holding "3", "承建单位" for "4",
// "平台企业" for "C", one line each in that order; a row with several lines grows to hold them.

#include <string>

namespace ostrane {

std::string PayerTypeText(const std::string& jfrlx);
// 24 pixels a line plus 4 for a text of several lines; defaultHeight for one line or none.
int PayerTypeRowHeight(const std::string& text, int defaultHeight);

}  // namespace ostrane
