#pragma once
// A URL is checked before anything goes out: scheme http or https, a host that is a name or an IP
// address, a port that is a number. As the original's URI parser did, the text between square brackets is
// the host: a bracketed IPv4 address or name is used without its brackets; an IPv6 literal keeps them.

#include <string>

namespace brannoch {

// The URL with a bracketed host that is no IPv6 literal written plain; any other URL as it is.
std::string WithPlainHost(const std::string& url);

// host[:port] of the URL as the Host header names it; raises EIdException "Invalid URL." with the reason.
std::string CheckedHost(const std::string& url);

}  // namespace brannoch
