#pragma once
// The form and response interfaces live with the HTTP client's interface in common/; Carravel's
// transport names them as its own.

#include "common/intf/http_stream_intf.h"

namespace carravel {

using common::IFormData;
using common::IFormDataDecoder;
using common::IFormDataEncoder;
using common::IJWHttpResponse;
using common::IResponseData;

}  // namespace carravel
