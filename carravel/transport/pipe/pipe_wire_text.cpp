/*
 * Converts through the rtl encoder in both directions and answers any exception with the unchanged
 * input, so callers never see a failed conversion.
 */
#include "carravel/transport/pipe/pipe_wire_text.h"

#include "rtl/text_encoding.h"

namespace carravel {

std::string WireText(const std::string& text) {
  try {
    return rtl::EncodeText(text, rtl::TextEncoding::Gbk);
  } catch (...) {
    return text;
  }
}

std::string TextFromWire(const std::string& bytes) {
  try {
    return rtl::DecodeText(bytes, rtl::TextEncoding::Gbk);
  } catch (...) {
    return bytes;
  }
}

}  // namespace carravel
