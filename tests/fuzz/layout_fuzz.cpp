// Text as a form layout file: a malformed one ends in ELayoutError naming the file and line.

#include <cstdint>
#include <string_view>

#include "vcl/layout/layout_error.h"
#include "vcl/layout/layout_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    (void)vcl::ParseLayout(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.lay");
  } catch (const vcl::ELayoutError&) {
  }
  return 0;
}
