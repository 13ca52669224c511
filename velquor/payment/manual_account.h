#pragma once
// The payer account typed in by hand and the deposit account last used for vouchers, kept per company
// (section = registration number) in the settings file. The numbers are personal data: never logged.

#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

// {"zhmc", "yhzh", "yhhbMc", "isManual": true} when name, number and bank are all stored; null otherwise.
nlohmann::json LoadManualAccount();
// Stores the three trimmed texts.
void SaveManualAccount(const std::string& zhmc, const std::string& yhzh, const std::string& yhhbmc);
// The account number last used for issuing vouchers, trimmed; "" when none.
std::string LoadLastUseYhzh();
void SaveLastUseYhzh(const std::string& yhzh);

}  // namespace velquor
