#include "velquor/certificate/voucher_grouping.h"

#include "rtl/strings.h"
#include "velquor/payment/payment_json.h"

namespace velquor {

namespace {

bool SameVoucherKeys(const nlohmann::json& first, const nlohmann::json& line) {
  for (const char* key : {"skgkDm", "zsjgDm", "jkzh"}) {
    if (!rtl::SameText(MemberText(first, key), MemberText(line, key))) return false;
  }
  return true;
}

}  // namespace

std::vector<size_t> SlipRunLengths(const nlohmann::json& lines) {
  std::vector<size_t> lengths(lines.size(), 0);
  size_t start = 0;
  for (size_t index = 0; index < lines.size(); ++index) {
    if (index > 0 && rtl::SameText(MemberText(lines[index], "dzsphm"), MemberText(lines[start], "dzsphm"))) {
      ++lengths[start];
      continue;
    }
    start = index;
    lengths[start] = 1;
  }
  return lengths;
}

std::vector<std::vector<size_t>> GroupVoucherLines(const nlohmann::json& lines, const std::vector<bool>& ticked) {
  const std::vector<size_t> runs = SlipRunLengths(lines);
  std::vector<std::vector<size_t>> vouchers;
  size_t index = 0;
  while (index < lines.size()) {
    const size_t run = runs[index];
    if (index < ticked.size() && ticked[index]) {
      vouchers.push_back({index});
      for (size_t next = index + 1; next < index + run; ++next) {
        std::vector<size_t>& current = vouchers.back();
        if (current.size() < kVoucherLines && SameVoucherKeys(lines[current.front()], lines[next])) {
          current.push_back(next);
        } else {
          vouchers.push_back({next});
        }
      }
    }
    index += run;
  }
  return vouchers;
}

}  // namespace velquor
