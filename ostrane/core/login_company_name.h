#pragma once
// The name (KJYWRMC) of the company whose login flow is about to run; the authentication pages of the
// login flow show it. Every login start sets it first.

#include <string>

namespace ostrane {

const std::string& LoginCompanyName();
void SetLoginCompanyName(const std::string& name);

}  // namespace ostrane
