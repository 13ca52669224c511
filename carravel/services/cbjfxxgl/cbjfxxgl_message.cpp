/*
 * Builds a request in two steps: the opening with the djxh, then the closed and encoded body, so
 * that a caller can add further elements in between.
 */
#include "carravel/services/cbjfxxgl/cbjfxxgl_message.h"

#include <nlohmann/json.hpp>

namespace carravel {

TaxMlMessage CbjfxxglMessage(const std::string& type, const std::string& schemaFile, const std::string& djxh) {
  TaxMlMessage message = TaxMlMessage::OneLineOpening(
      {.type = type, .schemaFile = schemaFile, .xmlbhFirst = false, .blankBeforeFile = false});
  message.Element("djxh", djxh);
  return message;
}

RequestBody CbjfxxglMessageBody(TaxMlMessage message) {
  // Closing comes before encoding, or the root's end tag would be missing from "data".
  message.Close();
  return RequestBody::Sorted({{"data", message.Utf8Data()}});
}

}  // namespace carravel
