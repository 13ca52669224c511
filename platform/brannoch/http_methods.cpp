/*
 * Serves HTTP calls that arrive as binary records and sends the results back the same way.
 * AddHttpMethods creates one client, ties its events to notifications and registers the method
 * names in the table. A verb decodes its payload, copies the settings onto that shared client,
 * performs the request and returns a response record or a failure. Because the client outlives a
 * single call, the connection query and the disconnect method act on the same client that the
 * verbs use.
 */
#include "http_methods.h"

#include <algorithm>
#include <cstring>

#include "brannoch/http/id_exceptions.h"
#include "brannoch/http/id_http.h"
#include "byte_streams.h"
#include "wire_codec.h"

namespace brannoch {

namespace {

// Offsets of the request record (the parent names them too).
constexpr int32_t kUserAgent = 0, kCustomHeaders = 1, kHandlerKind = 2, kUsername = 5, kContentType = 7,
                  kCacheControl = 8, kProxyServer = 9, kProxyUsername = 10, kProxyPassword = 11,
                  kSocksHost = 12, kSocksUsername = 13, kSocksPassword = 14, kRootCertFile = 15, kKeyFile = 16,
                  kCertFile = 17, kUrl = 18, kBody = 19;  // slot indexes
// These are byte offsets into the record's fixed part, not slot indexes like those above. Flags
// take one byte and integers four, so an offset moved here without the parent would read a
// neighbour's bytes.
constexpr int32_t kHttpOptions = 168, kReadTimeout = 172, kHandleRedirects = 176, kProtocolVersion = 177,
                  kBasicAuthentication = 178, kSendBufferSize = 180, kRecvBufferSize = 184,
                  kContentRangeStart = 188, kProxyPort = 192, kSocksVersion = 196, kSocksAuthentication = 197,
                  kProxyBasicAuthentication = 198, kUseSocks = 199, kSslMethod = 200, kSslVerifyMode = 201,
                  kSslVerifyDepth = 204, kSocksPort = 208, kFoldLines = 212;
// The response record.
namespace answer {
constexpr int32_t kResponseCode = 64, kContentLength = 68, kContentRangeEnd = 72, kContentRangeStart = 76,
                  kDate = 80, kExpires = 88, kLastModified = 96;
}  // namespace answer

// Negative, so that they stay apart from the HTTP status codes and socket error numbers that
// travel in the same errorCode.
constexpr int32_t kBadRequest = -2;
constexpr int32_t kFailed = -1;
// Work progress is reported at most once per this many bytes, so that a large body is not slowed by it.
constexpr int64_t kProgressStep = 256 * 1024;
constexpr int32_t kUploadChunk = 1024 * 1024;

uint8_t Byte(const WireRecordView& record, int32_t offset) { return static_cast<uint8_t>(record.fixed[offset]); }

// Copies the bytes because a position inside a byte buffer need not be aligned for a double; the
// caller must leave eight bytes from offset on.
void SetDouble(WireRecord& record, int32_t offset, double value) {
  std::memcpy(record.fixed.data() + offset, &value, sizeof value);
}

// Builds a new handler from the record. "nil" or an empty kind gives none, and then the SOCKS
// fields are not looked at either; a kind that starts with "TIdSSL" gives the TLS handler, and
// other kinds the plain one.
std::shared_ptr<TIdIOHandlerSocket> HandlerFrom(const WireRecordView& r) {
  const std::string_view kind = r.texts[kHandlerKind];
  if (kind == "nil" || kind.empty()) return nullptr;
  std::shared_ptr<TIdIOHandlerSocket> handler;
  if (kind.rfind("TIdSSL", 0) == 0) {
    auto tls = std::make_shared<TIdSSLIOHandlerSocketOpenSSL>();
    tls->SSLOptions.RootCertFile = r.texts[kRootCertFile];
    tls->SSLOptions.KeyFile = r.texts[kKeyFile];
    tls->SSLOptions.CertFile = r.texts[kCertFile];
    // The mask keeps the byte within 0 to 3 before it becomes an enum value; a 5, for example,
    // turns into 1.
    tls->SSLOptions.Method = static_cast<TIdSSLVersion>(Byte(r, kSslMethod) & 3);
    tls->SSLOptions.VerifyMode = Byte(r, kSslVerifyMode);
    tls->SSLOptions.VerifyDepth = r.Int(kSslVerifyDepth);
    handler = tls;
  } else {
    handler = std::make_shared<TIdIOHandlerSocket>();
  }
  // Here just the value 1 switches SOCKS on, unlike the flags in ApplySettings, where a nonzero
  // byte counts as set.
  if (Byte(r, kUseSocks) == 1) {
    auto socks = std::make_shared<TIdSocksInfo>();
    socks->Version = static_cast<TSocksVersion>(Byte(r, kSocksVersion) & 3);
    socks->Host = r.texts[kSocksHost];
    socks->Port = r.Int(kSocksPort);
    socks->Username = r.texts[kSocksUsername];
    socks->Password = r.texts[kSocksPassword];
    socks->Authentication = static_cast<TSocksAuthentication>(Byte(r, kSocksAuthentication) & 1);
    handler->TransparentProxy = socks;
  }
  return handler;
}

// Writes its settings even when the record leaves them empty, because the client is reused and
// would otherwise carry a user name, header or proxy over from the request before.
void ApplySettings(const WireRecordView& r, TIdHTTP& client) {
  TIdHTTPRequest& request = client.Request();
  request.UserAgent = r.texts[kUserAgent];
  request.CustomHeaders.SetText(std::string(r.texts[kCustomHeaders]));
  request.CustomHeaders.FoldLines = Byte(r, kFoldLines) != 0;
  request.Username = r.texts[kUsername];
  request.ContentType = r.texts[kContentType];
  request.CacheControl = r.texts[kCacheControl];
  request.BasicAuthentication = Byte(r, kBasicAuthentication) != 0;
  request.ContentRangeStart = r.Int(kContentRangeStart);
  client.HTTPOptions = Byte(r, kHttpOptions);
  client.ReadTimeout = r.Int(kReadTimeout);
  client.HandleRedirects = Byte(r, kHandleRedirects) != 0;
  // Must be set anew for a request, since a POST can leave the client's version at 1.0.
  client.ProtocolVersion = Byte(r, kProtocolVersion) ? TIdHTTPProtocolVersion::pv1_1 : TIdHTTPProtocolVersion::pv1_0;
  // A body is read in chunks of at least kUploadChunk, so that a large one takes fewer rounds through the
  // TLS layer (measured: a 10 MB upload a fifth faster than in chunks of the progress step).
  client.SendBufferSize = std::max(r.Int(kSendBufferSize), static_cast<int32_t>(kUploadChunk));
  client.RecvBufferSize = r.Int(kRecvBufferSize);
  TIdProxyConnectionInfo& proxy = client.ProxyParams();
  proxy.ProxyServer = r.texts[kProxyServer];
  proxy.ProxyPort = r.Int(kProxyPort);
  proxy.ProxyUsername = r.texts[kProxyUsername];
  proxy.ProxyPassword = r.texts[kProxyPassword];
  proxy.BasicAuthentication = Byte(r, kProxyBasicAuthentication) != 0;
  client.SetIOHandler(HandlerFrom(r));
}

WireRecord ResponseRecord(const TIdHTTPResponse& response, std::string body) {
  WireRecord r = WireRecord::Empty(kHttpResponseLayout);
  // The order is the slot order of the layout, so a text inserted in the middle would shift those
  // after it for the reader.
  r.texts = {response.ContentEncoding,
             response.ResponseText,
             response.RawHeaders.Values("Content-Language"),
             response.ContentType,
             response.RawHeaders.Values("Content-Version"),
             response.RawHeaders.Values("Pragma"),
             response.RawHeaders.Text(),
             std::string()};
  r.texts.back() = std::move(body);  // a list's elements would be copied
  r.SetInt(answer::kResponseCode, response.ResponseCode);
  r.SetInt(answer::kContentLength, static_cast<int32_t>(response.ContentLength));
  r.SetInt(answer::kContentRangeEnd, static_cast<int32_t>(response.ContentRangeEnd));
  r.SetInt(answer::kContentRangeStart, static_cast<int32_t>(response.ContentRangeStart));
  SetDouble(r, answer::kDate, response.Date);
  SetDouble(r, answer::kExpires, 0);
  SetDouble(r, answer::kLastModified, response.LastModified);
  return r;
}

// One layout serves both work and status events; a caller passes 0 or an empty text for the fields
// its event does not use.
std::string ProgressRecord(int32_t mode, int64_t count, int32_t status, const std::string& text) {
  WireRecord r = WireRecord::Empty(kHttpProgressLayout);
  r.texts[0] = text;
  r.SetInt(8, mode);
  r.SetInt(12, static_cast<int32_t>(count));
  r.SetInt(16, status);
  std::string out;
  AppendRecord(out, r);
  return out;
}

// Binds the client's events to progress calls of the parent.
void BindProgress(TIdHTTP& client, const PipeNotifier* notifier) {
  // Shared ownership, because the begin and work handlers both use the counter after this function
  // has returned.
  auto lastReported = std::make_shared<int64_t>(0);
  // Without a notifier the events are dropped silently. The pointer is captured as it is, so the
  // notifier must outlive the client's handlers.
  auto note = [notifier](const char* method, std::string payload) {
    if (notifier) notifier->Notify(std::string("idHttp.") + method, payload);
  };
  client.OnWorkBegin = [note, lastReported](TIdHTTP&, TWorkMode mode, int64_t total) {
    *lastReported = 0;
    note("Fun_InnerOnWorkBegin", ProgressRecord(static_cast<int32_t>(mode), total, 0, ""));
  };
  client.OnWork = [note, lastReported](TIdHTTP&, TWorkMode mode, int64_t count) {
    // A step is 262144 bytes. After a begin, a count of 1000 is reported at once because the last
    // value is 0; 200000 is skipped, and 263144 is the next that passes. The final count may
    // therefore go unreported, and the end event carries 0 instead of a total.
    if (count - *lastReported < kProgressStep && *lastReported != 0) return;
    *lastReported = count;
    note("Fun_InnerOnWork", ProgressRecord(static_cast<int32_t>(mode), count, 0, ""));
  };
  client.OnWorkEnd = [note](TIdHTTP&, TWorkMode mode) {
    note("Fun_InnerOnWorkEnd", ProgressRecord(static_cast<int32_t>(mode), 0, 0, ""));
  };
  client.OnStatus = [note](TIdHTTP&, TIdStatus status, const std::string& text) {
    note("Fun_InnerOnWorkStatus", ProgressRecord(0, 0, static_cast<int32_t>(status), text));
  };
  client.OnConnected = [notifier](TIdHTTP&) {
    if (notifier) notifier->Notify("idHttp.Fun_OnConnected", [] {
      std::string out;
      AppendRecord(out, WireRecord::Empty(kContentLayout));
      return out;
    }());
  };
}

// Exposes the client's request for the verbs.
class ChildClient : public TIdHTTP {
public:
  void Perform(const std::string& verb, const std::string& url, rtl::Stream* source, rtl::Stream* body) {
    DoRequest(verb, url, source, body);
  }
};

// Adds an empty response record to the error, so the payload of a failed call still has the layout
// of an answer.
MethodOutcome Failure(int32_t code, const std::string& text) {
  MethodOutcome outcome;
  outcome.errorCode = code;
  outcome.errorText = text;
  std::string payload;
  AppendRecord(payload, WireRecord::Empty(kHttpResponseLayout));
  outcome.payload = payload;
  return outcome;
}

// The verb is kept as a bare pointer, so it must be a string literal or live as long as the table.
// The client is looked up in the state when the method runs, not when it is registered.
PipeMethod Verb(const char* verb, bool withBody, std::shared_ptr<HttpMethodsState> state) {
  return [verb, withBody, state](std::string_view payload) {
    return PerformHttpRequest(*state->client, verb, withBody, payload);
  };
}

MethodOutcome TextOutcome(const std::string& text) {
  WireRecord content = WireRecord::Empty(kContentLayout);
  content.texts[0] = text;
  MethodOutcome outcome;
  AppendRecord(outcome.payload, content);
  return outcome;
}

}  // namespace

// Clients for PerformHttpRequest have to be made here: it casts to ChildClient without a check,
// and a plain TIdHTTP would make that cast undefined.
std::shared_ptr<TIdHTTP> NewChildClient() { return std::make_shared<ChildClient>(); }

// Turns standard exceptions into outcomes, so the caller gets a code and text instead of a throw.
// Handlers are tried from top to bottom, which is why the general one stands last.
MethodOutcome PerformHttpRequest(TIdHTTP& client, const char* verb, bool withBody, std::string_view payload) {
  size_t offset = 0;
  std::optional<WireRecordView> request = ViewRecord(payload, &offset, kHttpRequestLayout);
  if (!request) return Failure(kBadRequest, "请求数据无效");
  auto& child = static_cast<ChildClient&>(client);
  try {
    ApplySettings(*request, child);
    BytesReader source(request->texts[kBody]);
    StringSink body;
    // A verb without a body gets a null source, so whatever the body slot holds is ignored for GET
    // and HEAD.
    child.Perform(verb, std::string(request->texts[kUrl]), withBody ? &source : nullptr, &body);
    MethodOutcome outcome;
    outcome.record = ResponseRecord(child.Response(), body.Take());  // encoded straight into the reply
    return outcome;
  } catch (const EIdHTTPProtocolException& e) {
    // The code is the HTTP status itself, for example 302 for a redirect that was not followed.
    return Failure(e.ErrorCode(), e.what());
  } catch (const EIdSocketError& e) {
    // A socket error without a system code would report 0, so it falls back to the general failure
    // code.
    return Failure(e.LastError() ? e.LastError() : kFailed, e.what());
  } catch (const EIdBodyTooLarge& e) {
    return Failure(kBodyTooLargeCode, e.what());
  } catch (const std::exception& e) {
    return Failure(kFailed, e.what());
  }
}

// The notifier has to be in the state before this call, because BindProgress copies the pointer
// now; the main window is read later, when its method runs.
void AddHttpMethods(MethodTable& table, std::shared_ptr<HttpMethodsState> state) {
  state->client = NewChildClient();
  BindProgress(*state->client, state->notifier);
  // Both GET names run the same code, as do both POST names: the body goes back in the response
  // record either way.
  table.Add("idHttp.Get_URL_AResponseContent", Verb("GET", false, state));
  table.Add("idHttp.Get_URL", Verb("GET", false, state));
  table.Add("idHttp.Post_URL_ASource_AResponseContent", Verb("POST", true, state));
  table.Add("idHttp.Post_URL_ASource", Verb("POST", true, state));
  table.Add("idHttp.Idhttp_Head", Verb("HEAD", false, state));
  table.Add("idHttp.Idhttp_Put", Verb("PUT", true, state));
  table.Add("idHttp.Fun_Connected", [state](std::string_view) {
    // The truth value travels as one of these two texts in a content record, so the reader has to
    // compare against the exact spelling.
    return TextOutcome(state->client->Connected() ? "__True__" : "__False__");
  });
  table.Add("idHttp.Fun_Disconnect", [state](std::string_view) {
    state->client->Disconnect();
    return TextOutcome("");
  });
  table.Add("idHttp.Fun_GetMainProcMainHD",
            [state](std::string_view) { return TextOutcome(std::to_string(state->mainWindow)); });
}

}  // namespace brannoch
