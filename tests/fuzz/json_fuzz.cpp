// Bytes as a JSON text from outside (a gateway reply's data, a stored state file): the strict reader and the
// lenient one. A text that is no JSON ends in the strict reader's EConvertError or the lenient one's null;
// what both accept must also go back to text.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "rtl/exception.h"
#include "rtl/json_parse.h"
#include "rtl/super_object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    (void)rtl::ParseJson(text).dump();
  } catch (const rtl::EConvertError&) {
  }
  (void)rtl::ParseJsonOrDiscarded(text).is_discarded();
  if (auto value = rtl::SuperParse(text)) (void)value->AsJson(false, false);
  return 0;
}
