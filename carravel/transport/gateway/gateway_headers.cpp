/*
 * Turns the facts of one request into header lines in a fixed order, and builds the enciphered
 * person value that one of them carries. Values are checked for line breaks before they join a
 * name, since a break would start another header line. The first one found ends the work with an
 * error, and no lines are returned.
 */
#include "carravel/transport/gateway/gateway_headers.h"

#include <nlohmann/json.hpp>

#include "rtl/base64.h"
#include "rtl/encoding.h"
#include "rtl/exception.h"

namespace carravel {

namespace {

void Add(std::vector<std::string>& lines, const char* name, const std::string& value) {
  if (value.find_first_of("\r\n") != std::string::npos) {
    throw rtl::EConvertError(std::string("The header ") + name + " holds a line break");
  }
  if (value.empty()) return;
  std::string& line = lines.emplace_back(name);
  line.reserve(line.size() + 2 + value.size());
  line.append(": ").append(value);
}

// Cookie and one line per field below.
constexpr size_t kMostLines = 14;

}  // namespace

std::vector<std::string> GatewayHeaderLines(const GatewayHeaderFacts& facts) {
  // The cookie line is written even when empty and has no space after its colon, so it cannot go
  // through Add and needs the check here.
  if (facts.cookie.find_first_of("\r\n") != std::string::npos) {
    throw rtl::EConvertError("The header Cookie holds a line break");
  }
  std::vector<std::string> lines;
  lines.reserve(kMostLines);
  lines.push_back("Cookie:" + facts.cookie);
  Add(lines, "sequenceid", facts.sequenceId);
  Add(lines, "Authorization", facts.authorization);
  // A time of 0 becomes "0", which is not empty, so this line is never left out.
  Add(lines, "Date", std::to_string(facts.dateMs));
  Add(lines, "djxh", facts.djxh);
  Add(lines, "nsrsbh", facts.nsrsbh);
  Add(lines, "version", facts.version);
  Add(lines, "reqsource", facts.appId);
  Add(lines, "REQ-ENCRYPTION", facts.requestEncryption);
  Add(lines, "REQ-ZIP", facts.requestZip);
  Add(lines, "swjgdm", facts.swjgdm);
  Add(lines, "mac", facts.mac);
  // "ip" always has an empty value, so it is never written.
  Add(lines, "bsryxx", facts.bsryxx);
  Add(lines, "token", facts.token);
  return lines;
}

std::string BsryxxValue(const std::string& bsrxm, const AesKey& key) {
  // The library sorts an object's keys by default, so "dzdah" is written before "xm" whatever
  // their order here.
  const nlohmann::json person{{"dzdah", "000000000"}, {"xm", bsrxm}};
  // As the 8-bit text it was: a character GBK cannot hold becomes "?".
  const std::string text = person.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return rtl::Base64Encode(AesEncrypt(rtl::Utf8ToGbkLossy(text), key));
}

}  // namespace carravel
