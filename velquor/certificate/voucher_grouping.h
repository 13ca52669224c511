#pragma once
// Which ticked fee lines share a voucher. Consecutive lines of one e-tax-slip number ("dzsphm", compared
// without regard to case) form a run with one check box; a ticked run is cut into vouchers of lines that
// agree with the voucher's first line in treasury, collecting office and payment account ("skgkDm",
// "zsjgDm", "jkzh", without regard to case), at most kVoucherLines each. A line that does not join the
// current voucher starts a new one, which becomes the current one.

#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

#include "velquor/certificate/paid_line.h"

namespace velquor {

inline constexpr size_t kVoucherLines = 16;

// The length of the run starting at each line (0 for a line inside a run).
std::vector<size_t> SlipRunLengths(const nlohmann::json& lines);
std::vector<size_t> SlipRunLengths(const std::vector<PaidLine>& lines);
// The vouchers of the ticked runs as indexes into lines, in the order the vouchers are started. A run is
// taken when its first line is ticked.
std::vector<std::vector<size_t>> GroupVoucherLines(const nlohmann::json& lines, const std::vector<bool>& ticked);

}  // namespace velquor
