#pragma once
// The address of the certificate printing web page: the area's regional option "Velquor.wszmdyWebUrl",
// declared with the regional-differences library on first use (so that loading the plug-in does not load
// that library).

#include <functional>
#include <string>

namespace velquor {

// The option's text, trimmed; "" when it is not set or the library cannot be had.
std::string ReadWebPrintAddress();

// Tests stand in for the regional library; an empty function goes back to it.
void SetWebPrintAddressSource(std::function<std::string()> source);

}  // namespace velquor
