#pragma once
// The HTTP request, response and progress records of the child-process pipe: their field offsets, the
// packing of a client's settings into a request record and the unpacking of a response record into a
// client's Response.

#include <cstdint>

#include "carravel/transport/pipe/pipe_record_kinds.h"

namespace brannoch {
class TIdHTTP;
class TIdHTTPResponse;
}  // namespace brannoch

namespace carravel {

// PIdHttpDatas
namespace http_datas {
constexpr int32_t kUserAgent = 0, kCustomHeaders = 8, kHandlerKind = 16, kHost = 24, kRequestUrl = 32,
                  kUsername = 40, kContentType = 56, kCacheControl = 64, kProxyServer = 72, kProxyUsername = 80,
                  kProxyPassword = 88, kSocksHost = 96, kSocksUsername = 104, kSocksPassword = 112,
                  kRootCertFile = 120, kKeyFile = 128, kCertFile = 136, kUrl = 144, kBody = 152, kMethod = 160;
constexpr int32_t kHttpOptions = 168, kReadTimeout = 172, kHandleRedirects = 176, kProtocolVersion = 177,
                  kBasicAuthentication = 178, kSendBufferSize = 180, kRecvBufferSize = 184,
                  kContentRangeStart = 188, kProxyPort = 192, kSocksVersion = 196, kSocksAuthentication = 197,
                  kProxyBasicAuthentication = 198, kUseSocks = 199, kSslMethod = 200, kSslVerifyMode = 201,
                  kSslVerifyDepth = 204, kSocksPort = 208, kFoldLines = 212, kAsyncNumber = 216,
                  kMaxParallel = 220;
}  // namespace http_datas

// PIdHttpResponse
namespace http_response {
constexpr int32_t kContentEncoding = 0, kResponseText = 8, kContentLanguage = 16, kContentType = 24,
                  kContentVersion = 32, kPragma = 40, kRawHeaders = 48, kBody = 56;
constexpr int32_t kResponseCode = 64, kContentLength = 68, kContentRangeEnd = 72, kContentRangeStart = 76,
                  kDate = 80, kExpires = 88, kLastModified = 96;
}  // namespace http_response

// The progress record
namespace http_progress {
constexpr int32_t kStatusText = 0, kWorkMode = 8, kCount = 12, kStatusCode = 16;
}  // namespace http_progress

// "nil", "TIdIOHandlerSocket" or the TLS handler's class name.
constexpr char kNoHandler[] = "nil";

// Fills the request record from the client's settings. With handlerAssigned off the handler is packed as
// "nil" and nothing of TLS or SOCKS is packed; useSocks is the owner's SOCKS switch.
void PackAllParams(brannoch::TIdHTTP& client, bool handlerAssigned, bool useSocks, PipeRecord& record);

// Copies the response record's fields (all but the body) into the client's Response.
void UnpackResponse(const PipeRecord& record, brannoch::TIdHTTPResponse& response);

}  // namespace carravel
