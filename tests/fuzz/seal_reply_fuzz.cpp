// Bytes as the XML of the sealing replies: a TaxML reply of code, reason and content (both name sets,
// with and without the tolerant Base64 of the content), the area-61 reply and the layout-code reply with
// its inner document. XML that is no document ends in rtl::Exception.

#include <cstdint>
#include <string>
#include <string_view>

#include "carravel/services/seal/seal_reply.h"
#include "rtl/base64.h"
#include "rtl/exception.h"

namespace {

// A reader of the Base64 data, its failure kept to itself.
template <class Read>
void Try(Read read) {
  try {
    (void)read();
  } catch (const rtl::Exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  const std::string base64 = rtl::Base64Encode(xml);
  constexpr carravel::CodedReplyNames kDocumentNames{"returnCode", "0", "returnMessage", "content"};
  constexpr carravel::CodedReplyNames kPictureNames{"CLJG", "00", "CLJG_SM", "YZTP"};
  Try([&] { return carravel::ReadCodedSealReply(base64, kDocumentNames, true); });
  Try([&] { return carravel::ReadCodedSealReply(base64, kPictureNames, false); });
  Try([&] { return carravel::ReadAreaSealReply(base64); });
  Try([&] { return carravel::ReadStampReply(base64); });
  return 0;
}
