#pragma once
// The host's checks of typed-in identity numbers, e-mail addresses, mobile numbers and postcodes.

#include <string>

namespace host {

// "" when the 18-character identity-card number is valid: digits, a real birth date at characters 7 to
// 14, and the GB 11643 check character ("X" for ten, either case) last; else why not.
std::string IdNumberProblem(const std::string& number);
// The GB 11643 check character of the first 17 digits.
char IdNumberCheckCharacter(const std::string& first17);
// One "@", a non-empty local part, a domain of dot-separated non-empty labels with at least one dot;
// letters, digits and ".-_+" only.
bool IsEmailText(const std::string& text);
bool IsMobileText(const std::string& text);    // 11 digits starting with "1"
bool IsPostcodeText(const std::string& text);  // 6 digits

}  // namespace host
