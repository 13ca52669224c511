#pragma once
// Where a company's database lives: "Data\Data_<registration serial number>.db" in a sub-application's
// folder. The serial number comes from outside (company records, the login), so it is taken only when
// it is digits and letters: anything else could name a file outside the Data folder.

#include <string>

namespace host {

// Digits and ASCII letters only, at least one.
bool IsSerialNumber(const std::string& djxh);

// The file of the company djxh under subAppFolder; EDatabaseError when djxh is no serial number.
std::string CompanyDatabaseFile(const std::string& subAppFolder, const std::string& djxh);

}  // namespace host
