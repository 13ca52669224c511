#pragma once
// The libcurl options of one request, taken from the client's settings.

#include <curl/curl.h>

#include <string>

namespace brannoch {

class TIdHTTP;

// The request's header lines for libcurl: the standard fields, then the custom headers in order (an
// empty value kept). The caller frees the list.
curl_slist* BuildHeaderList(TIdHTTP& owner, bool hasBody);
// Authentication, redirects, protocol version, time-outs and buffer sizes.
void SetRequestOptions(CURL* easy, TIdHTTP& owner);
// TLS: always TLS 1.2 or newer, peer and host name verified against the configured roots.
void SetTlsOptions(CURL* easy, TIdHTTP& owner);
// The HTTP proxy and the SOCKS proxy of the socket handler; none (and no proxy from the environment).
void SetProxyOptions(CURL* easy, TIdHTTP& owner);

}  // namespace brannoch
