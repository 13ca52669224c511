#pragma once
// The payer kinds of the company the client works for: a text of one-character codes ("3", "4", "C"...),
// which the views test by substring to show what applies to the company.

#include <string_view>

namespace common {

// True when code occurs in the current company's payer-kind text. An empty code, no company (an empty
// text) or a company-information service that cannot be had all answer false.
bool CurrentCompanyHasPayerKind(std::string_view code);

}  // namespace common
