#pragma once
// A URL is checked before anything goes out: scheme http or https, a host that is a name or an IP
// address (a bracketed one must be IPv6), a port that is a number.

#include <string>

namespace brannoch {

// host[:port] of the URL as the Host header names it; raises EIdException "Invalid URL." with the reason.
std::string CheckedHost(const std::string& url);

}  // namespace brannoch
