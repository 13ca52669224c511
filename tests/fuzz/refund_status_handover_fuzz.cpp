// Bytes as the refund-status handover file's text: Base64 of a gzip-compressed JSON answer, unpacked
// within its cap and parsed. What gives no answer ends in an exception (the view then does nothing).

#include <cstdint>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "velquor/refund/refund_status_handover.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    (void)velquor::StatusHandOverAnswer(std::string(reinterpret_cast<const char*>(data), size)).dump();
  } catch (const std::exception&) {
  }
  return 0;
}
