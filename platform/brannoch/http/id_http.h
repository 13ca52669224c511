#pragma once
// The platform's HTTP client: requests with the settings of Request, answers in Response, over libcurl.
// The request methods are virtual so that a subclass can perform them elsewhere (in a child process);
// every one of them ends in DoRequest here. Failures raise the classes of id_exceptions.h by kind; an
// answer of 400 or more (or a redirect not followed) raises EIdHTTPProtocolException.
//
// TLS is always verified (peer and host name, against SSLOptions.RootCertFile or else the system's roots),
// TLS 1.2 or newer, whatever the TLS handler's method and verify bits say.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "brannoch/http/http_request.h"
#include "brannoch/http/http_response.h"
#include "brannoch/http/io_handler.h"
#include "brannoch/http/multipart_form_stream.h"
#include "brannoch/http/proxy_params.h"

namespace rtl {
class Stream;
class StringList;
}  // namespace rtl

namespace brannoch {

class CurlSession;
class TIdHTTP;

enum class TWorkMode { wmRead, wmWrite };
enum class TIdStatus { hsResolving, hsConnecting, hsConnected, hsDisconnecting, hsDisconnected, hsStatusText };
enum class TIdHTTPProtocolVersion { pv1_0, pv1_1 };

// HTTPOptions bits.
enum TIdHTTPOption : int { hoInProcessAuth = 1, hoKeepOrigProtocol = 2, hoForceEncodeParams = 4 };

using TWorkBeginEvent = std::function<void(TIdHTTP& sender, TWorkMode mode, int64_t workCountMax)>;
using TWorkEvent = std::function<void(TIdHTTP& sender, TWorkMode mode, int64_t workCount)>;
using TWorkEndEvent = std::function<void(TIdHTTP& sender, TWorkMode mode)>;
using TStatusEvent = std::function<void(TIdHTTP& sender, TIdStatus status, const std::string& text)>;
using TNotifyEvent = std::function<void(TIdHTTP& sender)>;

class TIdHTTP {
public:
  TIdHTTP();
  TIdHTTP(const TIdHTTP&) = delete;
  TIdHTTP& operator=(const TIdHTTP&) = delete;
  virtual ~TIdHTTP();

  TIdHTTPRequest& Request() { return request_; }
  TIdHTTPResponse& Response() { return response_; }
  TIdProxyConnectionInfo& ProxyParams() { return proxyParams_; }
  int ResponseCode() const { return response_.ResponseCode; }
  const std::string& ResponseText() const { return response_.ResponseText; }

  // Plain or TLS handler, with or without SOCKS; none is a plain connection (and default TLS for https).
  virtual void SetIOHandler(std::shared_ptr<TIdIOHandlerSocket> handler) { ioHandler_ = std::move(handler); }
  const std::shared_ptr<TIdIOHandlerSocket>& IOHandler() const { return ioHandler_; }

  bool HandleRedirects = false;
  int RedirectMaximum = 15;
  // ms in which less than a kilobyte moves ends a request; a request also ends once it took this plus a
  // second for every kilobyte moved (a steady drip cannot hold it); 0 waits without limit.
  int ReadTimeout = 0;
  int ConnectTimeout = 0;  // ms for the connection and its proxy hand-shake; 0 the library's default
  int HTTPOptions = 0;
  TIdHTTPProtocolVersion ProtocolVersion = TIdHTTPProtocolVersion::pv1_1;
  int RecvBufferSize = 32768;
  int SendBufferSize = 32768;

  TWorkBeginEvent OnWorkBegin;
  TWorkEvent OnWork;
  TWorkEndEvent OnWorkEnd;
  TStatusEvent OnStatus;
  TNotifyEvent OnConnected;
  TNotifyEvent OnDisconnected;

  // Whether a connection to the last server is kept open for the next request.
  virtual bool Connected();
  virtual void Disconnect();

  // The body into the stream (written at its position) or returned.
  virtual void Get(const std::string& url, rtl::Stream& responseContent);
  virtual std::string Get(const std::string& url);
  // The whole source stream, from its start, as the body.
  virtual void Post(const std::string& url, rtl::Stream& source, rtl::Stream& responseContent);
  virtual std::string Post(const std::string& url, rtl::Stream& source);
  // Name=value lines sent form-encoded; the content type becomes "application/x-www-form-urlencoded"
  // when it is empty or "text/html".
  virtual void Post(const std::string& url, const rtl::StringList& source, rtl::Stream& responseContent);
  virtual std::string Post(const std::string& url, const rtl::StringList& source);
  // A multipart form, sent with its own content type.
  virtual void Post(const std::string& url, TIdMultiPartFormDataStream& source, rtl::Stream& responseContent);
  virtual std::string Post(const std::string& url, TIdMultiPartFormDataStream& source);
  virtual void Head(const std::string& url);
  virtual void Put(const std::string& url, rtl::Stream& source, rtl::Stream& responseContent);
  virtual std::string Put(const std::string& url, rtl::Stream& source);
  virtual void Delete(const std::string& url);

protected:
  // Performs one request: method, URL, the body (none when nullptr) and where the answer's body goes
  // (dropped when nullptr). Fills Response; raises on failure.
  void DoRequest(const std::string& method, const std::string& url, rtl::Stream* source, rtl::Stream* response);
  // Sets the content type of a form-encoded post and gives the encoded body.
  std::string PrepareFormPost(const rtl::StringList& source);

private:
  friend class CurlSession;

  TIdHTTPRequest request_;
  TIdHTTPResponse response_;
  TIdProxyConnectionInfo proxyParams_;
  std::shared_ptr<TIdIOHandlerSocket> ioHandler_;
  std::unique_ptr<CurlSession> session_;
};

// name=value lines as an application/x-www-form-urlencoded body (space as "+"), joined by "&".
std::string EncodeFormParams(const rtl::StringList& params);

}  // namespace brannoch
