/*
 * Cuts a URL into scheme, credentials, host, port, path and extra info, and copies the pieces into
 * buffers of the caller. InternetCrackUrlA has Split cut the text, which leaves the part between
 * "://" and the path to SplitAuthority; both fill one UrlPieces. Nothing is written to the
 * caller's record until the whole URL has been split. The pieces are copied as they stand, with no
 * percent-decoding.
 */
#include <cstring>
#include <string>

#include "rtl/strings.h"
#include "win/last_error.h"
#include "win/wininet.h"

namespace win {

namespace {

struct UrlPieces {
  std::string scheme, host, user, password, path, extra;
  INTERNET_PORT port = 0;
};

INTERNET_SCHEME SchemeNumber(const std::string& scheme) {
  if (rtl::SameText(scheme, "http")) return INTERNET_SCHEME_HTTP;
  if (rtl::SameText(scheme, "https")) return INTERNET_SCHEME_HTTPS;
  if (rtl::SameText(scheme, "ftp")) return INTERNET_SCHEME_FTP;
  if (rtl::SameText(scheme, "file")) return INTERNET_SCHEME_FILE;
  return INTERNET_SCHEME_UNKNOWN;
}

INTERNET_PORT DefaultPort(INTERNET_SCHEME scheme) {
  switch (scheme) {
    case INTERNET_SCHEME_HTTP: return INTERNET_DEFAULT_HTTP_PORT;
    case INTERNET_SCHEME_HTTPS: return INTERNET_DEFAULT_HTTPS_PORT;
    case INTERNET_SCHEME_FTP: return 21;
    // 0 tells the caller that the scheme has no known port.
    default: return 0;
  }
}

// The authority "user:password@host:port"; false when the host is missing or the port is not a number.
bool SplitAuthority(const std::string& authority, UrlPieces& pieces) {
  std::string hostPort = authority;
  // The last '@' splits, so a password may contain one: "a:b@c@host" gives user "a", password
  // "b@c" and host "host".
  const size_t at = authority.rfind('@');
  if (at != std::string::npos) {
    const std::string credentials = authority.substr(0, at);
    hostPort = authority.substr(at + 1);
    const size_t colon = credentials.find(':');
    // Without a colon the count is npos, and the whole text is the user.
    pieces.user = credentials.substr(0, colon);
    if (colon != std::string::npos) pieces.password = credentials.substr(colon + 1);
  }
  const size_t colon = hostPort.rfind(':');
  pieces.host = hostPort.substr(0, colon);
  if (colon != std::string::npos) {
    const std::string port = hostPort.substr(colon + 1);
    // At most five digits, so stoul cannot overflow or throw; values such as 99999 are caught by
    // the range check.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
    const unsigned long number = std::stoul(port);
    if (number > 65535) return false;
    pieces.port = static_cast<INTERNET_PORT>(number);
  }
  return !pieces.host.empty();
}

bool Split(const std::string& url, UrlPieces& pieces, DWORD& error) {
  const size_t separator = url.find("://");
  // The error is set ahead of each stage, so a plain return false already carries the right
  // reason.
  error = ERROR_INTERNET_UNRECOGNIZED_SCHEME;
  if (separator == std::string::npos || separator == 0) return false;
  pieces.scheme = url.substr(0, separator);
  error = ERROR_INTERNET_INVALID_URL;
  const size_t authorityStart = separator + 3;
  const size_t pathStart = url.find_first_of("/?#", authorityStart);
  const std::string authority = url.substr(authorityStart, pathStart - authorityStart);
  if (!SplitAuthority(authority, pieces)) return false;
  // 0 stands for no port given, so an explicit ":0" gets the default as well.
  if (pieces.port == 0) pieces.port = DefaultPort(SchemeNumber(pieces.scheme));
  if (pathStart == std::string::npos) return true;
  const size_t extraStart = url.find_first_of("?#", pathStart);
  pieces.path = url.substr(pathStart, extraStart - pathStart);
  if (extraStart != std::string::npos) pieces.extra = url.substr(extraStart);
  return true;
}

bool CopyPart(const std::string& part, char* buffer, DWORD& length) {
  // A null buffer means that the caller does not want this part; its length stays as it was.
  if (!buffer) return true;
  // The length has two meanings: on failure the size needed with the terminating null, on success
  // the characters without it. For "http" that is 5 and 4.
  if (part.size() + 1 > length) {
    length = static_cast<DWORD>(part.size() + 1);
    return false;
  }
  std::memcpy(buffer, part.c_str(), part.size() + 1);
  length = static_cast<DWORD>(part.size());
  return true;
}

}  // namespace

BOOL InternetCrackUrlA(const char* url, DWORD length, DWORD, URL_COMPONENTSA* parts) {
  if (!url || !parts) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Length 0 means that the text ends at its null.
  const std::string text = length == 0 ? std::string(url) : std::string(url, length);
  UrlPieces pieces;
  DWORD error = ERROR_SUCCESS;
  if (!Split(text, pieces, error)) {
    SetLastError(error);
    return FALSE;
  }
  parts->nScheme = SchemeNumber(pieces.scheme);
  parts->nPort = pieces.port;
  // A single & rather than && runs every copy even after one fails, so the caller learns all the
  // sizes it needs from one call.
  const bool copied = CopyPart(pieces.scheme, parts->lpszScheme, parts->dwSchemeLength) &
                      CopyPart(pieces.host, parts->lpszHostName, parts->dwHostNameLength) &
                      CopyPart(pieces.user, parts->lpszUserName, parts->dwUserNameLength) &
                      CopyPart(pieces.password, parts->lpszPassword, parts->dwPasswordLength) &
                      CopyPart(pieces.path, parts->lpszUrlPath, parts->dwUrlPathLength) &
                      CopyPart(pieces.extra, parts->lpszExtraInfo, parts->dwExtraInfoLength);
  if (!copied) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  return TRUE;
}

}  // namespace win
