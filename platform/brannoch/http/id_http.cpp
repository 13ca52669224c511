/*
 * Turns the public request methods into calls of DoRequest, which checks the URL, clears the last
 * answer, fills in the request and hands the transfer to the CurlSession the client owns. The
 * overloads that return a string run their stream twin against a memory stream. Those taking a
 * string list or a multipart form set the request's content type first and then post the result as
 * a plain stream; DoRequest does not reset that type afterwards.
 */
#include "brannoch/http/id_http.h"

#include <curl/curl.h>
#include <strings.h>

#include "brannoch/http/curl_session.h"
#include "brannoch/http/id_exceptions.h"
#include "brannoch/http/url_check.h"
#include "rtl/hex.h"
#include "rtl/memory_stream.h"
#include "rtl/string_list.h"

namespace brannoch {

namespace {

// The body a request writes into a stream, as text.
template <typename Request>
std::string Collected(Request request) {
  rtl::MemoryStream body;
  // An exception from the request passes straight through, and what had arrived in body is lost
  // with it.
  request(body);
  return std::string(body.Bytes());
}

}  // namespace

// session_ is the last member declared, so the settings reached through *this are already built
// when the session receives it, and they outlive it on destruction.
TIdHTTP::TIdHTTP() : session_(std::make_unique<CurlSession>(*this)) {}

// Defined here because the header only declares CurlSession, and unique_ptr needs the complete
// class to delete it.
TIdHTTP::~TIdHTTP() = default;

bool TIdHTTP::Connected() { return session_->Connected(); }

void TIdHTTP::Disconnect() { session_->Disconnect(); }

void TIdHTTP::DoRequest(const std::string& method, const std::string& url, rtl::Stream* source,
                        rtl::Stream* response) {
  // Both URL steps come before anything is changed: an exception from either leaves Request and
  // Response as the previous call left them.
  std::string target = WithPlainHost(url);
  std::string host = CheckedHost(target);
  response_.Clear();
  request_.Method = method;
  // Request keeps the URL as the caller wrote it, while the session is given target.
  request_.URL = url;
  request_.Host = host;
  // A post or put is sent as HTTP/1.0 unless the protocol is to be kept, as the original client did.
  if (source && !(HTTPOptions & hoKeepOrigProtocol)) ProtocolVersion = TIdHTTPProtocolVersion::pv1_0;
  session_->Perform(method, target, source, response);
}

void TIdHTTP::Get(const std::string& url, rtl::Stream& responseContent) {
  DoRequest("GET", url, nullptr, &responseContent);
}

std::string TIdHTTP::Get(const std::string& url) {
  return Collected([&](rtl::Stream& body) { Get(url, body); });
}

void TIdHTTP::Post(const std::string& url, rtl::Stream& source, rtl::Stream& responseContent) {
  DoRequest("POST", url, &source, &responseContent);
}

std::string TIdHTTP::Post(const std::string& url, rtl::Stream& source) {
  return Collected([&](rtl::Stream& body) { Post(url, source, body); });
}

std::string TIdHTTP::PrepareFormPost(const rtl::StringList& source) {
  const std::string& type = request_.ContentType;
  // The whole value is compared, without regard to case: "Text/HTML" is replaced, but "text/html;
  // charset=utf-8" is kept, as is a type the caller chose.
  if (type.empty() || strcasecmp(type.c_str(), "text/html") == 0) {
    request_.ContentType = "application/x-www-form-urlencoded";
  }
  return EncodeFormParams(source);
}

void TIdHTTP::Post(const std::string& url, const rtl::StringList& source, rtl::Stream& responseContent) {
  rtl::MemoryStream body(PrepareFormPost(source));
  Post(url, body, responseContent);
}

std::string TIdHTTP::Post(const std::string& url, const rtl::StringList& source) {
  rtl::MemoryStream body(PrepareFormPost(source));
  return Post(url, body);
}

void TIdHTTP::Post(const std::string& url, TIdMultiPartFormDataStream& source, rtl::Stream& responseContent) {
  request_.ContentType = source.RequestContentType();
  // The cast selects the stream overload. Without it the call would resolve to this same method
  // and recurse without end.
  Post(url, static_cast<rtl::Stream&>(source), responseContent);
}

std::string TIdHTTP::Post(const std::string& url, TIdMultiPartFormDataStream& source) {
  request_.ContentType = source.RequestContentType();
  // Cast for the same reason as in the overload above.
  return Post(url, static_cast<rtl::Stream&>(source));
}

void TIdHTTP::Head(const std::string& url) { DoRequest("HEAD", url, nullptr, nullptr); }

void TIdHTTP::Put(const std::string& url, rtl::Stream& source, rtl::Stream& responseContent) {
  DoRequest("PUT", url, &source, &responseContent);
}

std::string TIdHTTP::Put(const std::string& url, rtl::Stream& source) {
  return Collected([&](rtl::Stream& body) { Put(url, source, body); });
}

void TIdHTTP::Delete(const std::string& url) { DoRequest("DELETE", url, nullptr, nullptr); }

// Only the first "=" of a line separates name from value, so the lines "a b=1=2" and "x" give
// "a+b=1%3D2&x". An empty list gives an empty body.
std::string EncodeFormParams(const rtl::StringList& params) {
  auto encode = [](const std::string& text) {
    std::string encoded;
    // The bytes are taken as unsigned because isalnum is undefined for negative values. A
    // multi-byte UTF-8 character is escaped byte by byte.
    for (unsigned char c : text) {
      if (isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
        encoded += static_cast<char>(c);
      } else if (c == ' ') {
        encoded += '+';
      } else {
        encoded += '%' + rtl::HexUpper(std::string(1, static_cast<char>(c)));
      }
    }
    return encoded;
  };
  std::string body;
  for (int i = 0; i < params.Count(); ++i) {
    if (i > 0) body += '&';
    const std::string& line = params[i];
    size_t equals = line.find('=');
    if (equals == std::string::npos) {
      body += encode(line);
    } else {
      body += encode(line.substr(0, equals)) + "=" + encode(line.substr(equals + 1));
    }
  }
  return body;
}

}  // namespace brannoch
