// Bytes as an XML answer of the HTTP client: each child element of the root becomes an entry, "data" is
// Base64-decoded; the entries and the data are read back. A malformed answer or one without a root ends
// in rtl::Exception.

#include <cstdint>
#include <string>

#include "carravel/transport/http/response.h"
#include "rtl/exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const rtl::ComPtr<common::IJWHttpResponse> answer = carravel::NewJWHttpResponse();
  try {
    answer->SetText(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const rtl::Exception&) {
  }
  for (int32_t i = 0; i < answer->GetCount(); ++i) (void)answer->GetValueOf(answer->GetName(i));
  (void)answer->GetData();
  return 0;
}
