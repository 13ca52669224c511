// Text as a scenario file as the host program reads it: its company, answers and settings. A file at fault
// ends in the reader's error naming the member; nothing else may escape.

#include <cstdint>
#include <string>

#include "rtl/exception.h"
#include "scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    (void)m7host::ParseScenario(text, "fuzz.json");
  } catch (const rtl::Exception&) {
  }
  return 0;
}
