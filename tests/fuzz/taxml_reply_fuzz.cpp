// Bytes as the XML of a TaxML reply (the gateway's "data", Base64-coded on the wire): the document, the
// texts a service asks of it and its record lists as the services turn them into rows. XML that is no
// document ends in rtl::Exception.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "carravel/services/reply_reading.h"
#include "carravel/system/tax_ml.h"
#include "rtl/base64.h"
#include "rtl/exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  try {
    const carravel::TaxMlReply reply(rtl::Base64Encode(xml));
    (void)carravel::ReplyText(reply, "returnstate");
    (void)carravel::TaxMlCodeFailure(reply);
    for (const pugi::xml_node& child : reply.Root().children()) {
      (void)carravel::RecordsToJson(child).dump();
      (void)carravel::RecordsToJson(child, {}, carravel::ListComments::Skipped).dump();
    }
  } catch (const rtl::Exception&) {
  }
  return 0;
}
