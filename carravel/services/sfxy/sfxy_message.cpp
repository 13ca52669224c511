/*
 * Builds the Base64 or encoded data text that agreement requests carry. AgreementMessageData
 * writes a fixed set of JSON members as elements line by line, while OneLineMessageData wraps
 * elements its caller has already written.
 */
#include "carravel/services/sfxy/sfxy_message.h"

#include <nlohmann/json.hpp>

#include "carravel/services/tax_ml_message.h"
#include "carravel/transport/business_call.h"
#include "rtl/base64.h"
#include "rtl/json_member_text.h"

namespace carravel {

namespace {

// Each name is both the JSON member read and the element written, and the array order is the
// element order in the message.
constexpr const char* kAgreementMembers[] = {
    "sfxydjuuid", "pkbz",       "djxh",       "skssswjgDm", "sfxyh",    "yhhbDm",   "qsyhhh",  "khyhhh", "jkzh",
    "jkzhmc",     "sfxyyztgRq", "xzqhszDm",   "yhyywdDm",   "sfxyztDm", "sfxyyzxx", "lrrDm",   "xgrDm",  "nsrsbh"};

}  // namespace

std::string AgreementMessageData(const nlohmann::json& agreement, const std::string& messageType,
                                 const std::string& schemaFile) {
  TaxMlMessage message({.type = messageType, .schemaFile = schemaFile});
  message.Line("<ZSsfxyVO>");
  for (const char* member : kAgreementMembers) message.Element(member, rtl::JsonMemberText(agreement, member));
  message.Line("</ZSsfxyVO>");
  message.Close();
  return message.Utf8Data();
}

std::string OneLineMessageData(const std::string& messageType, const std::string& schemaFile,
                               const std::string& elements) {
  TaxMlMessage message = TaxMlMessage::OneLineOpening({.type = messageType, .schemaFile = schemaFile});
  // The elements go in unchanged, so the caller has to escape their values. Conversion to local
  // bytes comes before Base64, which encodes bytes and not characters.
  const std::string line = message.Text(false) + elements + "</taxML>";
  return rtl::Base64Encode(LocalBytes(line));
}

}  // namespace carravel
