#pragma once
// The machine's address as public IP-lookup pages see it. The pages' addresses are settings ([PublicIP]
// Page1 .. Page6 of "carravel.ini"); a page without an address is not asked, so with none configured
// nothing leaves the machine. Each page's answer is read in its own way (by its number):
//   1 the whole reply, untrimmed;  2 the JSON between the first "(" and the first ")", member "ip";
//   3, 4 the reply as JSON, member "ip";  5, 6 the text between the first "[" and the first "]", trimmed.

#include <array>
#include <functional>
#include <string>

namespace carravel {

constexpr int kPublicIpPages = 6;
using PublicIpPages = std::array<std::string, kPublicIpPages>;

// GET of a page: follows redirects, sends kPublicIpUserAgent, waits at most 1000 ms for data; "" on any
// failure.
using PageFetcher = std::function<std::string(const std::string& url)>;
constexpr const char* kPublicIpUserAgent = "Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0";

// The pages' addresses from the plug-in's settings; empty texts for the pages not configured.
PublicIpPages PublicIpPagesFromSettings();
// The first non-empty answer of the pages, asked in order; "" when none answers.
std::string GetPublicIP(const PublicIpPages& pages, const PageFetcher& fetch);

// The platform client's GET as PageFetcher describes it, a new client per page; HTTPS pages are verified
// against rootCertFile (the system's roots when empty).
PageFetcher PublicIpPageFetcher(const std::string& rootCertFile = "");

}  // namespace carravel
