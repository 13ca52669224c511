#pragma once
// Refreshes the current company from the tax authority and makes the stored result current, so that
// what a view shows afterwards is what the company-information service holds.

#include <string>

namespace ostrane {

// False with the service's error text when the refresh is refused or fails; the current company is then
// left as it was.
bool RefreshCurrentCompany(std::string& error);

}  // namespace ostrane
