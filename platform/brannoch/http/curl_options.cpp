/*
 * Translates the settings of a TIdHTTP client into libcurl options for one transfer.
 * BuildHeaderList makes the header lines, and the three Set functions cover the request, TLS and
 * the proxies; they touch separate options, so their order does not matter. Several options are
 * set only when the client has a value and are not cleared otherwise, so a handle that still
 * carries an earlier request's options keeps them. libcurl copies the strings given here, but not
 * the header list.
 */
#include "brannoch/http/curl_options.h"

#include <algorithm>
#include <new>

#include "brannoch/http/id_http.h"

namespace brannoch {

namespace {

curl_slist* AppendLine(curl_slist* list, const std::string& line) {
  // On failure curl_slist_append returns null and leaves the old list alone. It is freed here
  // before the throw, so callers can assign the result straight to their list variable.
  curl_slist* longer = curl_slist_append(list, line.c_str());
  if (!longer) {
    curl_slist_free_all(list);
    throw std::bad_alloc();
  }
  return longer;
}

// An empty value arrives only from the custom headers, as AppendIfSet drops the others: "X-Note"
// with "" becomes "X-Note;".
curl_slist* Append(curl_slist* list, const std::string& name, const std::string& value) {
  // libcurl sends "Name;" as "Name:" with an empty value; "Name:" would remove the header.
  return AppendLine(list, value.empty() ? name + ";" : name + ": " + value);
}

// An empty value leaves the list as it was, so a header libcurl has a default for, such as Accept,
// goes out with that default.
curl_slist* AppendIfSet(curl_slist* list, const char* name, const std::string& value) {
  return value.empty() ? list : Append(list, name, value);
}

// Must name the same protocol as SocksProxyType for each version: this one serves the proxy URL,
// the other the option.
const char* SocksScheme(TSocksVersion version) {
  switch (version) {
    case TSocksVersion::svSocks4: return "socks4";
    case TSocksVersion::svSocks4A: return "socks4a";
    default: return "socks5h";  // the target's name is resolved by the proxy, as SOCKS 5 clients send it
  }
}

long SocksProxyType(TSocksVersion version) {
  switch (version) {
    case TSocksVersion::svSocks4: return CURLPROXY_SOCKS4;
    case TSocksVersion::svSocks4A: return CURLPROXY_SOCKS4A;
    default: return CURLPROXY_SOCKS5_HOSTNAME;
  }
}

// Null when there is no handler, no SOCKS proxy on it or a disabled one, so callers need a single
// test. The pointer belongs to the handler.
const TIdSocksInfo* SocksOf(TIdHTTP& owner) {
  const auto& handler = owner.IOHandler();
  if (!handler || !handler->TransparentProxy || !handler->TransparentProxy->Enabled()) return nullptr;
  return handler->TransparentProxy.get();
}

void SetSocksProxy(CURL* easy, const TIdSocksInfo& socks) {
  curl_easy_setopt(easy, CURLOPT_PROXY, socks.Host.c_str());
  curl_easy_setopt(easy, CURLOPT_PROXYPORT, static_cast<long>(socks.Port));
  curl_easy_setopt(easy, CURLOPT_PROXYTYPE, SocksProxyType(socks.Version));
  bool socks4 = socks.Version == TSocksVersion::svSocks4 || socks.Version == TSocksVersion::svSocks4A;
  bool credentials = socks.Authentication == TSocksAuthentication::saUsernamePassword;
  // SOCKS 4 and 4a carry a user name but no password, so the name is sent whatever the
  // authentication setting; SOCKS 5 gets both, and only when credentials are chosen.
  if (socks4 || credentials) curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, socks.Username.c_str());
  if (!socks4) {
    if (credentials) curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, socks.Password.c_str());
    // CURLAUTH_BASIC stands for the user name and password method here. Setting the option also
    // keeps libcurl from offering GSSAPI, which its default includes.
    curl_easy_setopt(easy, CURLOPT_SOCKS5_AUTH, credentials ? CURLAUTH_BASIC : CURLAUTH_NONE);
  }
}

}  // namespace

// The caller owns the returned list and must keep it until the transfer is over, then free it with
// curl_slist_free_all.
curl_slist* BuildHeaderList(TIdHTTP& owner, bool hasBody) {
  const TIdHTTPRequest& request = owner.Request();
  curl_slist* list = nullptr;
  list = AppendIfSet(list, "Connection", request.Connection);
  list = AppendIfSet(list, "Content-Type", request.ContentType);
  // Without a type of its own libcurl would call every post a form.
  if (hasBody && request.ContentType.empty()) list = AppendLine(list, "Content-Type:");
  list = AppendIfSet(list, "Accept", request.Accept);
  list = AppendIfSet(list, "Accept-Charset", request.AcceptCharSet);
  list = AppendIfSet(list, "Accept-Encoding", request.AcceptEncoding);
  list = AppendIfSet(list, "Accept-Language", request.AcceptLanguage);
  list = AppendIfSet(list, "Cache-Control", request.CacheControl);
  list = AppendIfSet(list, "Referer", request.Referer);
  list = AppendIfSet(list, "User-Agent", request.UserAgent);
  list = AppendIfSet(list, "Range", request.RangeText());
  // The body follows the headers at once; no "100 Continue" round trip.
  list = AppendLine(list, "Expect:");
  const TIdHeaderList& custom = request.CustomHeaders;
  // Custom headers keep their order and are not compared with the lines above, so a name set in
  // both places stays as two lines.
  for (int i = 0; i < custom.Count(); ++i) list = Append(list, custom.Name(i), custom.Value(i));
  return list;
}

void SetRequestOptions(CURL* easy, TIdHTTP& owner) {
  const TIdHTTPRequest& request = owner.Request();
  // Without a user name no credentials are sent, even with basic authentication switched on; an
  // empty password is passed on.
  if (request.BasicAuthentication && !request.Username.empty()) {
    curl_easy_setopt(easy, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl_easy_setopt(easy, CURLOPT_USERNAME, request.Username.c_str());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, request.Password.c_str());
  }
  // With redirects off, a 3xx answer is handed back as the result of the request.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, owner.HandleRedirects ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(owner.RedirectMaximum));
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps a redirect from leading to another scheme, such as file or ftp.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, owner.ProtocolVersion == TIdHTTPProtocolVersion::pv1_0
                                                   ? CURL_HTTP_VERSION_1_0
                                                   : CURL_HTTP_VERSION_1_1);
  // The connect phase (with TLS and proxy hand-shakes) has the connect time-out, else the read time-out.
  int connectTimeout = owner.ConnectTimeout > 0 ? owner.ConnectTimeout : std::max(owner.ReadTimeout, 0);
  // With ConnectTimeout 0 and ReadTimeout 5000 the limit is 5000 ms. A negative ReadTimeout
  // becomes 0, for which libcurl uses its own default of 300 seconds.
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout));
  // Kept between 1 KiB and 10 MiB, and the upload buffer below between 16 KiB and 2 MiB, so an
  // unset size of 0 gives the lower bound.
  curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, static_cast<long>(std::clamp(owner.RecvBufferSize, 1024, 10 << 20)));
  curl_easy_setopt(easy, CURLOPT_UPLOAD_BUFFERSIZE,
                   static_cast<long>(std::clamp(owner.SendBufferSize, 16 << 10, 2 << 20)));
  // Stops libcurl from using signals for its timeouts, which would disturb a process that runs
  // transfers on several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
}

void SetTlsOptions(CURL* easy, TIdHTTP& owner) {
  // This is the lowest version accepted, not the only one: TLS 1.3 can still be agreed.
  curl_easy_setopt(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  // Set before the early return below, so the chain and the host name (value 2) are checked for
  // clients without an OpenSSL handler too.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  auto* tls = dynamic_cast<TIdSSLIOHandlerSocketOpenSSL*>(owner.IOHandler().get());
  if (!tls) return;
  const TIdSSLOptions& options = tls->SSLOptions;
  if (!options.RootCertFile.empty()) {
    // Only the configured roots: no system folder of certificates beside them.
    curl_easy_setopt(easy, CURLOPT_CAINFO, options.RootCertFile.c_str());
    curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
  }
  if (!options.CertFile.empty()) curl_easy_setopt(easy, CURLOPT_SSLCERT, options.CertFile.c_str());
  if (!options.KeyFile.empty()) {
    curl_easy_setopt(easy, CURLOPT_SSLKEY, options.KeyFile.c_str());
    std::string password;
    // Asked for only when there is a key file; without a callback the password stays empty.
    if (tls->OnGetPassword) tls->OnGetPassword(password);
    curl_easy_setopt(easy, CURLOPT_KEYPASSWD, password.c_str());  // copied by libcurl
  }
}

// Four cases: neither proxy gives a direct connection, SOCKS alone becomes the main proxy, HTTP
// alone likewise, and with both the HTTP proxy is the main one and SOCKS the hop before it.
void SetProxyOptions(CURL* easy, TIdHTTP& owner) {
  const TIdProxyConnectionInfo& proxy = owner.ProxyParams();
  const TIdSocksInfo* socks = SocksOf(owner);
  if (proxy.ProxyServer.empty()) {
    if (socks) {
      SetSocksProxy(easy, *socks);
    } else {
      curl_easy_setopt(easy, CURLOPT_PROXY, "");  // never a proxy from the environment
    }
    return;
  }
  curl_easy_setopt(easy, CURLOPT_PROXY, proxy.ProxyServer.c_str());
  curl_easy_setopt(easy, CURLOPT_PROXYPORT, static_cast<long>(proxy.ProxyPort));
  curl_easy_setopt(easy, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
  // The HTTP proxy's credentials are separate from those for the target server, and are likewise
  // left out when the user name is empty.
  if (proxy.BasicAuthentication && !proxy.ProxyUsername.empty()) {
    curl_easy_setopt(easy, CURLOPT_PROXYAUTH, CURLAUTH_BASIC);
    curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, proxy.ProxyUsername.c_str());
    curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, proxy.ProxyPassword.c_str());
  }
  if (socks) {
    // The HTTP proxy is reached through the SOCKS proxy.
    std::string preProxy = std::string(SocksScheme(socks->Version)) + "://" + socks->Host + ":" +
                           std::to_string(socks->Port);
    curl_easy_setopt(easy, CURLOPT_PRE_PROXY, preProxy.c_str());
  }
}

}  // namespace brannoch
