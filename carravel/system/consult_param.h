#pragma once
// The parameter of the online-consultation page: a JSON object of the client's channel, edition, area,
// time and user, encrypted with AES-128-ECB under the consultation key, in Base64, percent-encoded.

#include <cstdint>
#include <string>

namespace carravel {

struct ConsultRequest {
  bool employerEdition = true;
  std::string buttonCode;
  std::string userName;
  std::string userCode;
  std::string moduleName;
  std::string position;
  std::string systemVersion;
};

// The compact JSON text, members in name order. areaCode: the host's area code; timestampMs: milliseconds
// since the Unix epoch.
std::string ConsultParamJson(const ConsultRequest& request, const std::string& areaCode, int64_t timestampMs);

// Every character but ASCII letters and digits as "%" and two upper-case hexadecimal digits.
std::string PercentEncodeAlnum(const std::string& text);

// The page's parameter: ConsultParamJson encrypted under key, Base64, percent-encoded.
std::string EncodeConsultParam(const std::string& json, const std::string& key);

// The consultation key, decoded from its stored form in the plug-in's settings on first use (held for the
// life of the process). rtl::Exception when the settings hold no key or it cannot be decoded.
std::string ConsultKey();

}  // namespace carravel
