#include "velquor/certificate/voucher_grouping.h"

#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

// The member of key when it is a text, else null.
const std::string* LineTextMember(const nlohmann::json& line, const char* key) {
  auto found = line.find(key);
  return found != line.end() && found->is_string() ? &found->get_ref<const std::string&>() : nullptr;
}

// Whether two lines' texts of key agree without regard to case: texts compared where they are stored (a
// page has up to 100,000 lines, each compared with its neighbour), other values as MemberText writes them.
bool SameMemberText(const nlohmann::json& a, const nlohmann::json& b, const char* key) {
  const std::string* first = LineTextMember(a, key);
  const std::string* second = LineTextMember(b, key);
  if (first != nullptr && second != nullptr) return rtl::SameText(*first, *second);
  return rtl::SameText(rtl::JsonMemberText(a, key), rtl::JsonMemberText(b, key));
}

bool SameVoucherKeys(const nlohmann::json& first, const nlohmann::json& line) {
  for (const char* key : {"skgkDm", "zsjgDm", "jkzh"}) {
    if (!SameMemberText(first, line, key)) return false;
  }
  return true;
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
  return RunLengthsOf(lines.size(),
                      [&](size_t index, size_t start) { return SameMemberText(lines[index], lines[start], "dzsphm"); });
}

std::vector<size_t> SlipRunLengths(const std::vector<PaidLine>& lines) {
  return RunLengthsOf(lines.size(),
                      [&](size_t index, size_t start) { return rtl::SameText(lines[index].slip, lines[start].slip); });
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
