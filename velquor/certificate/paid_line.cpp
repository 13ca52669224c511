#include "velquor/certificate/paid_line.h"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "velquor/core/payment_json.h"
#include "velquor/core/record_walk.h"

namespace velquor {

namespace {

// The members a line shows, in ascending order of key as WalkRecordMembers wants them.
constexpr std::array<std::string_view, 9> kPaidLineKeys = {"dzsphm", "jksj",   "qfje",   "skssqq", "skssqz",
                                                           "sylxDm", "xzlxDm", "zspmdm", "zsxmdm"};
static_assert(AscendingKeys(kPaidLineKeys));
constexpr size_t kPaidLineAmount = 2;
constexpr std::array<std::string PaidLine::*, 9> kPaidLineTexts = {
    &PaidLine::slip,         &PaidLine::paidAt,        nullptr,
    &PaidLine::periodStart,  &PaidLine::periodEnd,     &PaidLine::insuranceUse,
    &PaidLine::insuranceType, &PaidLine::levySubItem,  &PaidLine::levyItem};

// A member's text as MemberText reads it: a text as it is, null as empty, another value as its JSON.
void AssignPaidLineText(const nlohmann::json& value, std::string& out) {
  if (value.is_string()) out = value.get_ref<const std::string&>();
  else if (!value.is_null()) out = value.dump();
}

// Fills read, a new record, from line in one walk over its members.
void ReadPaidLine(const nlohmann::json& line, PaidLine& read) {
  WalkRecordMembers(line, kPaidLineKeys, [&read](size_t index, const nlohmann::json& value) {
    if (index != kPaidLineAmount) {
      AssignPaidLineText(value, read.*kPaidLineTexts[index]);
    } else if (value.is_string()) {
      read.amount = TextAmount(value.get_ref<const std::string&>());
    } else {
      std::string text;
      AssignPaidLineText(value, text);
      read.amount = TextAmount(text);
    }
  });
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
