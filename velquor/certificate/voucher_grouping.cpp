#include "velquor/certificate/voucher_grouping.h"

#include <deque>
#include <string>
#include <string_view>

#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace velquor {

namespace {

// The texts a line is grouped by.
struct LineKeys {
  std::string_view slip;      // dzsphm
  std::string_view treasury;  // skgkDm
  std::string_view office;    // zsjgDm
  std::string_view account;   // jkzh
};

// Reads each line's keys once, as views of the line's own texts (a page has up to 100,000 lines, each
// compared with its neighbour); a value that is no text reads as MemberText writes it, kept here.
class LineKeyReader {
public:
  LineKeys Read(const nlohmann::json& line) {
    return {Text(line, "dzsphm"), Text(line, "skgkDm"), Text(line, "zsjgDm"), Text(line, "jkzh")};
  }
  std::string_view Slip(const nlohmann::json& line) { return Text(line, "dzsphm"); }

private:
  std::string_view Text(const nlohmann::json& line, const char* key) {
    auto found = line.find(key);
    if (found != line.end() && found->is_string()) return found->get_ref<const std::string&>();
    return written_.emplace_back(rtl::JsonMemberText(line, key));
  }

  std::deque<std::string> written_;  // a deque keeps the texts in place as it grows
};

bool SameVoucherKeys(const LineKeys& first, const LineKeys& line) {
  return rtl::SameText(first.treasury, line.treasury) && rtl::SameText(first.office, line.office) &&
         rtl::SameText(first.account, line.account);
}

// The run lengths of count lines, where sameSlip(index, start) tells whether a line continues the run
// that starts at start.
template <typename SameSlip>
std::vector<size_t> RunLengthsOf(size_t count, SameSlip&& sameSlip) {
  std::vector<size_t> lengths(count, 0);
  size_t start = 0;
  for (size_t index = 0; index < count; ++index) {
    if (index > 0 && sameSlip(index, start)) {
      ++lengths[start];
      continue;
    }
    start = index;
    lengths[start] = 1;
  }
  return lengths;
}

}  // namespace

std::vector<size_t> SlipRunLengths(const nlohmann::json& lines) {
  LineKeyReader reader;
  std::vector<std::string_view> slips;
  slips.reserve(lines.size());
  for (const auto& line : lines) slips.push_back(reader.Slip(line));
  return RunLengthsOf(slips.size(), [&](size_t index, size_t start) { return rtl::SameText(slips[index], slips[start]); });
}

std::vector<size_t> SlipRunLengths(const std::vector<PaidLine>& lines) {
  return RunLengthsOf(lines.size(),
                      [&](size_t index, size_t start) { return rtl::SameText(lines[index].slip, lines[start].slip); });
}

// One pass over the lines: a line whose slip differs from its run's first line starts a run; the runs
// of the same slip follow one another, so nothing is looked up twice.
std::vector<std::vector<size_t>> GroupVoucherLines(const nlohmann::json& lines, const std::vector<bool>& ticked) {
  std::vector<std::vector<size_t>> vouchers;
  LineKeyReader reader;
  LineKeys runFirst;
  LineKeys voucherFirst;
  bool runTicked = false;
  auto startVoucher = [&](size_t index, const LineKeys& keys) {
    vouchers.push_back({index});
    voucherFirst = keys;
  };
  for (size_t index = 0; index < lines.size(); ++index) {
    const LineKeys keys = reader.Read(lines[index]);
    if (index == 0 || !rtl::SameText(keys.slip, runFirst.slip)) {
      runFirst = keys;
      runTicked = index < ticked.size() && ticked[index];
      if (runTicked) startVoucher(index, keys);
    } else if (runTicked) {
      std::vector<size_t>& current = vouchers.back();
      if (current.size() < kVoucherLines && SameVoucherKeys(voucherFirst, keys)) {
        current.push_back(index);
      } else {
        startVoucher(index, keys);
      }
    }
  }
  return vouchers;
}

}  // namespace velquor
