#pragma once
// The gateway's base address in its two forms, plain and with the host in square brackets, and the
// process-wide choice between them: a post whose connection could not be made flips the choice for all
// later requests of every communication object, so that a network that refuses one form is tried with
// the other.

#include <string>

namespace carravel {

// scheme + "[" + host + "]" + tail: "https://gw.example:8443/dkdj/" gives "https://[gw.example]:8443/dkdj/",
// "https://gw.example/dkdj/" gives "https://[gw.example]/dkdj/". The host ends at the first ":" of the
// text after the scheme when there is one (the tail then starts there), else at the first "/".
std::string BracketedBaseUrl(const std::string& baseUrl);

// True (the start) selects the bracketed form.
bool BracketedBaseUrlSelected();
// Switches the process to the other form.
void FlipBaseUrlForm();
// The form selected now.
std::string BaseUrlInUse(const std::string& plain, const std::string& bracketed);

}  // namespace carravel
