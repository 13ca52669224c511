#pragma once
// Resident identity-card numbers (document type "201"): the validity check that the registration
// dialogs and the import share, and the birth date and sex a number carries.

#include <string>

namespace velquor {

class TImportQznry {
public:
  // 15 characters: all digits, month at most 12, day at most 31 (29 in February, 30 in April, June,
  // September and November). Any other length: the host's 18-digit check, which gives the message.
  static bool CheckSfzhm(const std::string& number, std::string& message);
};

struct CardBirthAndSex {
  std::string csrq;  // "yyyy-mm-dd"
  std::string xb;    // "1" odd sex digit, "2" even; "" when the number is too short to carry one
};

// 15 characters: "19" + characters 7-8, 9-10, 11-12 and the sex digit 15; otherwise characters 7-10,
// 11-12, 13-14 and the sex digit 17.
CardBirthAndSex BirthAndSexOfCard(const std::string& number);

}  // namespace velquor
