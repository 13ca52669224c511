#include "velquor/certificate/paid_line.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

struct PaidLineMember {
  std::string_view key;
  std::string PaidLine::*text;
};

// In ascending order of key, as an object keeps its members, so that one walk over both finds them.
constexpr std::array<PaidLineMember, 8> kPaidLineTexts = {{{"dzsphm", &PaidLine::slip},
                                                           {"jksj", &PaidLine::paidAt},
                                                           {"skssqq", &PaidLine::periodStart},
                                                           {"skssqz", &PaidLine::periodEnd},
                                                           {"sylxDm", &PaidLine::insuranceUse},
                                                           {"xzlxDm", &PaidLine::insuranceType},
                                                           {"zspmdm", &PaidLine::levySubItem},
                                                           {"zsxmdm", &PaidLine::levyItem}}};
static_assert(std::is_sorted(kPaidLineTexts.begin(), kPaidLineTexts.end(),
                             [](const PaidLineMember& a, const PaidLineMember& b) { return a.key < b.key; }));
constexpr std::string_view kPaidLineAmountKey = "qfje";

// A member's text as MemberText reads it: a text as it is, null as empty, another value as its JSON.
void AssignPaidLineText(const nlohmann::json& value, std::string& out) {
  if (value.is_string()) out = value.get_ref<const std::string&>();
  else if (!value.is_null()) out = value.dump();
}

// Fills read, a new record, from line in one walk over its members.
void ReadPaidLine(const nlohmann::json& line, PaidLine& read) {
  if (!line.is_object()) return;
  size_t next = 0;
  for (auto member = line.begin(); member != line.end(); ++member) {
    const std::string& key = member.key();
    if (key == kPaidLineAmountKey) {
      if (member->is_string()) {
        read.amount = TextAmount(member->get_ref<const std::string&>());
      } else {
        std::string text;
        AssignPaidLineText(member.value(), text);
        read.amount = TextAmount(text);
      }
      continue;
    }
    int order = 1;
    while (next < kPaidLineTexts.size() && (order = kPaidLineTexts[next].key.compare(key)) < 0) ++next;
    if (next == kPaidLineTexts.size()) break;
    if (order == 0) AssignPaidLineText(member.value(), read.*kPaidLineTexts[next].text);
  }
}

}  // namespace

std::vector<PaidLine> ReadPaidLines(const nlohmann::json& lines) {
  std::vector<PaidLine> read;
  if (!lines.is_array()) return read;
  read.reserve(lines.size());
  for (const auto& line : lines) ReadPaidLine(line, read.emplace_back());
  return read;
}

}  // namespace velquor
