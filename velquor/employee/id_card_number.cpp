/*
 * Checks identity-card numbers and reads birth date and sex from them. A 15-character number is
 * judged here by its digits and the upper bounds of month and day; other lengths go to the host's
 * check. Reading does not validate.
 */
#include "velquor/employee/id_card_number.h"

#include <algorithm>
#include <cctype>

#include "common/service_accessors.h"

namespace velquor {

namespace {

constexpr char kInvalidShortCard[] = "身份证号码不合法，请重新输入。";

int TwoDigits(const std::string& text, size_t position) {
  return (text[position] - '0') * 10 + (text[position + 1] - '0');
}

bool ValidShortCard(const std::string& number) {
  // The digit test comes first because TwoDigits subtracts '0' without looking, and the caller's
  // length check of 15 keeps positions 8 to 11 in range.
  if (!std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) return false;
  const int month = TwoDigits(number, 8);
  const int day = TwoDigits(number, 10);
  if (month > 12 || day > 31) return false;
  if (month == 2) return day <= 29;
  if (month == 4 || month == 6 || month == 9 || month == 11) return day <= 30;
  return true;
}

}  // namespace

bool TImportQznry::CheckSfzhm(const std::string& number, std::string& message) {
  message.clear();
  if (number.size() == 15) {
    if (ValidShortCard(number)) return true;
    message = kInvalidShortCard;
    return false;
  }
  return common::GetIBaseFuncs()->CheckIdNumber(number, message) == 0;
}

CardBirthAndSex BirthAndSexOfCard(const std::string& number) {
  CardBirthAndSex result;
  const bool shortCard = number.size() == 15;
  // Index 16 is the last one read, so 17 characters suffice; a shorter number gives two empty
  // fields.
  if (!shortCard && number.size() < 17) return result;
  const size_t sexPosition = shortCard ? 14 : 16;
  result.csrq = shortCard ? "19" + number.substr(6, 2) + "-" + number.substr(8, 2) + "-" + number.substr(10, 2)
                          : number.substr(6, 4) + "-" + number.substr(10, 2) + "-" + number.substr(12, 2);
  const unsigned char sexDigit = static_cast<unsigned char>(number[sexPosition]);
  // A sex digit of 7 gives "1" and 4 gives "2"; a non-digit leaves xb empty.
  if (std::isdigit(sexDigit) != 0) result.xb = (sexDigit - '0') % 2 == 1 ? "1" : "2";
  return result;
}

}  // namespace velquor
