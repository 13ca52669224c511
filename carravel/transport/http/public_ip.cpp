/*
 * Asks a configured list of web pages for the machine's public address and returns the first one
 * that gives any. PublicIpPagesFromSettings reads the URLs, and GetPublicIP fetches them in order
 * through the caller's function. A page's number also decides how its reply is read, so a URL must
 * stand in the slot that fits its reply format.
 */
#include "carravel/transport/http/public_ip.h"

#include <nlohmann/json.hpp>

#include "carravel/core/ini_access.h"
#include "carravel/core/module_path.h"
#include "carravel/data/company_database.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

// The text between the first open and the first close character; "" when either is missing.
std::string Between(const std::string& text, char open, char close) {
  const size_t start = text.find(open);
  const size_t end = text.find(close);
  // A close character that comes before the open one also gives "".
  if (start == std::string::npos || end == std::string::npos || end < start) return "";
  return text.substr(start + 1, end - start - 1);
}

std::string JsonIp(const std::string& text) {
  const auto json = rtl::ParseJsonOrDiscarded(text);
  return rtl::JsonStringMember(json, "ip");
}

std::string AddressInReply(int page, const std::string& reply) {
  switch (page) {
    case 1: return reply;
    case 2: {
      // A reply such as cb({"ip":"x"}) is cut down to {"ip":"x"} before it is parsed.
      const std::string inside = rtl::Trim(Between(reply, '(', ')'));
      return inside.empty() ? "" : JsonIp(inside);
    }
    case 3:
    case 4: return JsonIp(reply);
    default: return rtl::Trim(Between(reply, '[', ']'));
  }
}

}  // namespace

PublicIpPages PublicIpPagesFromSettings() {
  PublicIpPages pages;
  for (int page = 1; page <= kPublicIpPages; ++page) {
    // Pages are numbered from 1 in the settings but from 0 in the array. A missing entry becomes
    // "", which GetPublicIP skips.
    ReadIniString(GetModulePath() + kCarravelSettingsFile, "PublicIP", "Page" + std::to_string(page),
                  pages[static_cast<size_t>(page - 1)], "");
  }
  return pages;
}

std::string GetPublicIP(const PublicIpPages& pages, const PageFetcher& fetch) {
  for (int page = 1; page <= kPublicIpPages; ++page) {
    const std::string& url = pages[static_cast<size_t>(page - 1)];
    if (url.empty()) continue;
    std::string address;
    try {
      address = AddressInReply(page, fetch(url));
    } catch (...) {
      // A page that fails gives no address; the next one is asked.
    }
    if (!address.empty()) return address;
  }
  return "";
}

}  // namespace carravel
