#pragma once
// Resident identity-card numbers (document type "201"): the birth date and sex a number carries; their
// validity check, which the registration dialogs and the import share, is TImportQznry::CheckSfzhm.

#include <string>

#include "velquor/employee/registration_import.h"

namespace velquor {

// The document type of a resident identity card.
inline constexpr char kResidentCardType[] = "201";

struct CardBirthAndSex {
  std::string csrq;  // "yyyy-mm-dd"
  std::string xb;    // "1" odd sex digit, "2" even; "" when the number is too short to carry one
};

// 15 characters: "19" + characters 7-8, 9-10, 11-12 and the sex digit 15; otherwise characters 7-10,
// 11-12, 13-14 and the sex digit 17.
CardBirthAndSex BirthAndSexOfCard(const std::string& number);

}  // namespace velquor
