/*
 * Moves HTTP settings and results between a client object and the flat records of the pipe, where
 * each value sits at a fixed offset. On the way out PackAllParams writes the request and proxy
 * settings, then hands over to PackHandler, which adds the TLS and SOCKS parts when the client has
 * them. On the way back UnpackResponse refills a response object from its record. Both sides of
 * the pipe must agree on the offsets and on the width of each value. The URL, body, async number
 * and parallel limit of a request are not written here.
 */
#include "carravel/transport/http/idhttp_records.h"

#include "brannoch/http/id_http.h"

namespace carravel {

namespace {
using namespace http_datas;

void PackSsl(const brannoch::TIdSSLIOHandlerSocketOpenSSL& tls, PipeRecord& record) {
  record.SetText(kRootCertFile, tls.SSLOptions.RootCertFile);
  record.SetText(kKeyFile, tls.SSLOptions.KeyFile);
  record.SetText(kCertFile, tls.SSLOptions.CertFile);
  record.SetByteAt(kSslMethod, static_cast<uint8_t>(tls.SSLOptions.Method));
  record.SetByteAt(kSslVerifyMode, static_cast<uint8_t>(tls.SSLOptions.VerifyMode));
  record.SetInt32At(kSslVerifyDepth, tls.SSLOptions.VerifyDepth);
}

void PackSocks(const brannoch::TIdSocksInfo& socks, PipeRecord& record) {
  record.SetByteAt(kSocksVersion, static_cast<uint8_t>(socks.Version));
  record.SetInt32At(kSocksPort, socks.Port);
  record.SetText(kSocksHost, socks.Host);
  record.SetText(kSocksUsername, socks.Username);
  record.SetText(kSocksPassword, socks.Password);
  record.SetByteAt(kSocksAuthentication, static_cast<uint8_t>(socks.Authentication));
}

// Writes the handler kind first, then the parts that go with it. A client without a handler is
// marked kNoHandler and gets no further fields, so its SOCKS byte keeps the 0 written by
// PackAllParams.
void PackHandler(brannoch::TIdHTTP& client, bool useSocks, PipeRecord& record) {
  const auto& handler = client.IOHandler();
  if (!handler) {
    record.SetText(kHandlerKind, kNoHandler);
    return;
  }
  // A TLS handler is recorded under its own class name along with its certificate settings; any
  // other handler goes by the one fixed name, whatever its real class.
  if (auto* tls = dynamic_cast<const brannoch::TIdSSLIOHandlerSocketOpenSSL*>(handler.get())) {
    record.SetText(kHandlerKind, tls->ClassName());
    PackSsl(*tls, record);
  } else {
    record.SetText(kHandlerKind, "TIdIOHandlerSocket");
  }
  const auto& socks = handler->TransparentProxy;
  // SOCKS counts as on when the owner's switch says so or when the handler's proxy names a host.
  // With the switch on but no proxy object, the byte is 1 and no SOCKS details are written.
  const bool socksSet = useSocks || (socks && !socks->Host.empty());
  record.SetByteAt(kUseSocks, socksSet ? 1 : 0);
  if (socksSet && socks) PackSocks(*socks, record);
}

}  // namespace

void PackAllParams(brannoch::TIdHTTP& client, bool handlerAssigned, bool useSocks, PipeRecord& record) {
  using namespace http_datas;
  const brannoch::TIdHTTPRequest& request = client.Request();
  record.SetText(kUserAgent, request.UserAgent);
  record.SetText(kCustomHeaders, request.CustomHeaders.Text());
  record.SetText(kHost, request.Host);
  record.SetText(kRequestUrl, request.URL);
  record.SetText(kUsername, request.Username);
  record.SetText(kContentType, request.ContentType);
  record.SetText(kCacheControl, request.CacheControl);
  record.SetByteAt(kHttpOptions, static_cast<uint8_t>(client.HTTPOptions));
  record.SetInt32At(kReadTimeout, client.ReadTimeout);
  record.SetByteAt(kHandleRedirects, client.HandleRedirects ? 1 : 0);
  record.SetByteAt(kProtocolVersion, static_cast<uint8_t>(client.ProtocolVersion));
  record.SetByteAt(kBasicAuthentication, request.BasicAuthentication ? 1 : 0);
  record.SetInt32At(kSendBufferSize, client.SendBufferSize);
  record.SetInt32At(kRecvBufferSize, client.RecvBufferSize);
  record.SetInt32At(kContentRangeStart, static_cast<int32_t>(request.ContentRangeStart));
  const brannoch::TIdProxyConnectionInfo& proxy = client.ProxyParams();
  record.SetText(kProxyServer, proxy.ProxyServer);
  record.SetInt32At(kProxyPort, proxy.ProxyPort);
  record.SetText(kProxyUsername, proxy.ProxyUsername);
  record.SetText(kProxyPassword, proxy.ProxyPassword);
  record.SetByteAt(kProxyBasicAuthentication, proxy.BasicAuthentication ? 1 : 0);
  record.SetByteAt(kFoldLines, request.CustomHeaders.FoldLines ? 1 : 0);
  record.SetText(kMethod, request.Method);
  // Written before the handler is looked at, so both early exits, here and in PackHandler, leave
  // SOCKS marked as off.
  record.SetByteAt(kUseSocks, 0);
  if (!handlerAssigned) {
    record.SetText(kHandlerKind, kNoHandler);
    return;
  }
  PackHandler(client, useSocks, record);
}

void UnpackResponse(const PipeRecord& record, brannoch::TIdHTTPResponse& response) {
  namespace r = http_response;
  response.Clear();
  // Must come before the Connection, Location and Server lines below, which look their values up
  // in these headers.
  response.RawHeaders.SetText(record.Text(r::kRawHeaders));
  response.ResponseCode = record.Int32At(r::kResponseCode);
  response.ContentEncoding = record.Text(r::kContentEncoding);
  response.ResponseText = record.Text(r::kResponseText);
  response.ContentType = record.Text(r::kContentType);
  response.ContentLength = record.Int32At(r::kContentLength);
  response.ContentRangeEnd = record.Int32At(r::kContentRangeEnd);
  response.ContentRangeStart = record.Int32At(r::kContentRangeStart);
  response.Date = record.DoubleAt(r::kDate);
  response.LastModified = record.DoubleAt(r::kLastModified);
  // These three have no slot of their own in the record, so they are taken from the raw header
  // text.
  response.Connection = response.RawHeaders.Values("Connection");
  response.Location = response.RawHeaders.Values("Location");
  response.Server = response.RawHeaders.Values("Server");
}

}  // namespace carravel
