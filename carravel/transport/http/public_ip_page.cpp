// The GET of a public IP-lookup page with the platform client.

#include <memory>

#include "brannoch/http/id_http.h"
#include "carravel/transport/http/public_ip.h"

namespace carravel {

namespace {

constexpr int kPageReadTimeoutMs = 1000;

std::string FetchPage(const std::string& url, const std::string& rootCertFile) {
  brannoch::TIdHTTP client;
  client.HandleRedirects = true;
  client.ReadTimeout = kPageReadTimeoutMs;
  client.Request().UserAgent = kPublicIpUserAgent;
  auto tls = std::make_shared<brannoch::TIdSSLIOHandlerSocketOpenSSL>();
  tls->SSLOptions.RootCertFile = rootCertFile;
  client.SetIOHandler(tls);
  return client.Get(url);
}

}  // namespace

PageFetcher PublicIpPageFetcher(const std::string& rootCertFile) {
  return [rootCertFile](const std::string& url) {
    try {
      return FetchPage(url, rootCertFile);
    } catch (...) {
      return std::string();  // a page that fails has no answer
    }
  };
}

}  // namespace carravel
