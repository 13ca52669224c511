#pragma once
// Where a company's database lives: "Data\Data_<registration serial number>.db" in a sub-application's
// folder. The serial number comes from outside (company records, the login), so it is taken only when
// it is digits and letters: anything else could name a file outside the Data folder. Its length is bounded
// as well, so that no text of any length reaches the file system or an error message.

#include <cstddef>
#include <string>

namespace host {

// Well above the length of any serial number the authority hands out.
inline constexpr size_t kMaxSerialNumberLength = 64;

// Digits and ASCII letters only, at least one and at most kMaxSerialNumberLength.
bool IsSerialNumber(const std::string& djxh);

// The file of the company djxh under subAppFolder; EDatabaseError when djxh is no serial number.
std::string CompanyDatabaseFile(const std::string& subAppFolder, const std::string& djxh);

}  // namespace host
