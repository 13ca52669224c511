/*
 * Sorts a failed transfer into the exception a caller of the client expects. The transfer's result
 * code picks the group, and within a group the handle's OS error, its proxy error or words in the
 * error text decide between a timeout, a refused connection, a socket error, a TLS failure and a
 * connection the server closed. POSIX error numbers leave here as Winsock numbers, since the
 * exceptions carry those.
 */
#include "brannoch/http/curl_failure.h"

#include <cerrno>
#include <string>

#include "brannoch/http/id_exceptions.h"

namespace brannoch {

// An errno of 0, meaning none was recorded, also takes the fallback, so each caller passes the
// number that suits its own phase.
int WinsockError(long posixErrno, int fallback) {
  switch (posixErrno) {
    case ENETUNREACH: return 10051;
    case ECONNABORTED: return 10053;
    case ECONNRESET: case EPIPE: return 10054;
    case ETIMEDOUT: return 10060;
    case ECONNREFUSED: return 10061;
    case EHOSTDOWN: return 10064;
    case EHOSTUNREACH: return 10065;
    default: return fallback;
  }
}

namespace {

long Info(CURL* easy, CURLINFO what) {
  // Stays 0 when libcurl cannot supply the value, which the callers read as no error.
  long value = 0;
  curl_easy_getinfo(easy, what, &value);
  return value;
}

// The SOCKS hand-shake's failure, in the texts of the original client library.
[[noreturn]] void RaiseSocksFailure(long proxyError) {
  // A refusal and an address problem have exception types of their own; the remaining failures
  // share EIdSocksError and differ in their text.
  switch (proxyError) {
    case CURLPX_REPLY_CONNECTION_REFUSED: throw EIdSocksServerConnectionRefusedError();
    case CURLPX_REPLY_ADDRESS_TYPE_NOT_SUPPORTED:
    case CURLPX_BAD_ADDRESS_TYPE:
    case CURLPX_LONG_HOSTNAME: throw EIdSocksServerAddressError();
    case CURLPX_REQUEST_FAILED: throw EIdSocksError("Request rejected or failed.");
    case CURLPX_REPLY_GENERAL_SERVER_FAILURE: throw EIdSocksError("General SOCKS server failure.");
    case CURLPX_REPLY_NOT_ALLOWED: throw EIdSocksError("Connection not allowed by ruleset.");
    case CURLPX_REPLY_NETWORK_UNREACHABLE: throw EIdSocksError("Network unreachable.");
    case CURLPX_REPLY_HOST_UNREACHABLE: throw EIdSocksError("Host unreachable.");
    case CURLPX_REPLY_TTL_EXPIRED: throw EIdSocksError("TTL expired.");
    case CURLPX_REPLY_COMMAND_NOT_SUPPORTED: throw EIdSocksError("Command not supported.");
    case CURLPX_NO_AUTH:
    case CURLPX_SEND_AUTH:
    case CURLPX_RECV_AUTH:
    case CURLPX_USER_REJECTED:
    case CURLPX_IDENTD:
    case CURLPX_IDENTD_DIFFER: throw EIdSocksError("Authentication error to socks server.");
    case CURLPX_CLOSED:
    case CURLPX_RECV_CONNECT:
    case CURLPX_RECV_REQACK:
    case CURLPX_RECV_ADDRESS: throw EIdSocksError("Socks server did not respond.");
    default: throw EIdSocksError("Unknown socks error.");
  }
}

// The search respects case, and text must not be null.
bool Contains(const char* text, const char* part) { return std::string(text).find(part) != std::string::npos; }

}  // namespace

// The handle must still hold the state of the failed transfer, and errorBuffer must be a
// terminated string, empty when there is no detail.
void RaiseTransferFailure(CURLcode code, CURL* easy, const char* errorBuffer) {
  long osErrno = Info(easy, CURLINFO_OS_ERRNO);
  switch (code) {
    case CURLE_GOT_NOTHING:
    // No answer at all and a body cut short both count as the server closing the connection.
    case CURLE_PARTIAL_FILE: throw EIdConnClosedGracefully();
    case CURLE_OPERATION_TIMEDOUT:  // libcurl times only the connect phase; the read time-out is the session's
      throw EIdConnectTimeout();
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: throw EIdCouldNotConnect(11001);
    case CURLE_COULDNT_CONNECT:
      // The system can give up on a connection before libcurl's own limit; both count as a connect
      // timeout. Otherwise ECONNREFUSED gives 10061, EHOSTUNREACH gives 10065, and an unlisted
      // errno gives 10061.
      if (osErrno == ETIMEDOUT) throw EIdConnectTimeout();
      throw EIdCouldNotConnect(WinsockError(osErrno, 10061));
    // Needs no break, because the function never returns.
    case CURLE_PROXY: RaiseSocksFailure(Info(easy, CURLINFO_PROXY_ERROR));
    case CURLE_SEND_ERROR:
      throw EIdSocketError(WinsockError(osErrno, 10054));
    case CURLE_RECV_ERROR:
      // A TLS stream that ended without its closing alert: the server hung up.
      if (Contains(errorBuffer, "unexpected eof")) throw EIdConnClosedGracefully();
      // An alert of the peer (a client certificate it wanted, say).
      if (Contains(errorBuffer, "SSL routines")) {
        throw EIdOSSLConnectError(std::string("Error connecting with SSL.\r\n") + errorBuffer);
      }
      // Reached when the text names no TLS cause: a recorded errno makes it a socket error, none
      // means the peer closed.
      if (osErrno != 0) throw EIdSocketError(WinsockError(osErrno, 10054));
      throw EIdConnClosedGracefully();
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
      // Tested before the texts: a reset during the hand-shake may also be worded as
      // SSL_ERROR_SYSCALL, and would then be reported as a graceful close instead of 10054.
      if (osErrno == ECONNRESET) throw EIdSocketError(10054);
      if (Contains(errorBuffer, "unexpected eof") || Contains(errorBuffer, "SSL_ERROR_SYSCALL")) {
        throw EIdConnClosedGracefully();
      }
      throw EIdOSSLConnectError(std::string("Error connecting with SSL.\r\n") + errorBuffer);
    default: {
      // The general text for the code comes first, and the handle's detail follows when there is
      // any.
      std::string text = curl_easy_strerror(code);
      if (errorBuffer[0] != '\0') text += ": " + std::string(errorBuffer);
      throw EIdException(text);
    }
  }
}

}  // namespace brannoch
