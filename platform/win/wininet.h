#pragma once
// The Internet calls of WinINet that an HTTP request needs, with WinINet's handles, flags, option numbers
// and error numbers, performed by libcurl. A session, a connection and a request are handles; the
// request is sent whole by HttpSendRequestA, which returns once the answer's headers are in, and its body
// streams through InternetReadFile with a bounded buffer (never kept whole). Any HTTP status is an answer
// (the call succeeds); the last error (GetLastError) says why a call failed. A body the server cuts short
// ends like a complete one, as WinINet reports it: the caller compares it with Content-Length.
//
// Certificates are always verified, peer and host name: the flags and security flags that ask WinINet to
// ignore an unknown authority or a wrong name are kept and reported back, but not honoured. The
// machine's certificate store is the system's roots, or the file SetInternetTrustedRoots names.
//
// Proxy texts are WinINet's: entries "scheme=host:port" (or "host:port" for every scheme) separated by
// blanks or ";"; "http=" serves http requests, "https=" https ones, "socks=" both through SOCKS 4. An
// entry of another scheme serves nothing, so the request goes direct.

#include <cstdint>
#include <string>

#include "win/types.h"

namespace win {

using HINTERNET = uintptr_t;  // 0 is no handle
using INTERNET_PORT = uint16_t;

constexpr DWORD INTERNET_OPEN_TYPE_PRECONFIG = 0;
constexpr DWORD INTERNET_OPEN_TYPE_DIRECT = 1;
constexpr DWORD INTERNET_OPEN_TYPE_PROXY = 3;
constexpr DWORD INTERNET_SERVICE_HTTP = 3;
constexpr INTERNET_PORT INTERNET_DEFAULT_HTTP_PORT = 80;
constexpr INTERNET_PORT INTERNET_DEFAULT_HTTPS_PORT = 443;

constexpr DWORD INTERNET_FLAG_SECURE = 0x00800000;
constexpr DWORD INTERNET_FLAG_NO_COOKIES = 0x00080000;
constexpr DWORD INTERNET_FLAG_IGNORE_CERT_CN_INVALID = 0x00001000;
constexpr DWORD INTERNET_FLAG_IGNORE_CERT_DATE_INVALID = 0x00002000;

constexpr DWORD INTERNET_FLAG_RELOAD = 0x80000000;
constexpr DWORD INTERNET_FLAG_NO_CACHE_WRITE = 0x04000000;
constexpr DWORD INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTP = 0x00008000;
constexpr DWORD INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS = 0x00004000;

// Time-outs in milliseconds (a DWORD); the longest of them is the receive time-out of a transfer (the
// user's Internet Settings' "ReceiveTimeout", or 30 s, when none is set), which also sets its overall
// deadline (rtl::TransferDeadline).
constexpr DWORD INTERNET_OPTION_SEND_TIMEOUT = 5;
constexpr DWORD INTERNET_OPTION_RECEIVE_TIMEOUT = 6;
constexpr DWORD INTERNET_OPTION_DATA_SEND_TIMEOUT = 7;
constexpr DWORD INTERNET_OPTION_DATA_RECEIVE_TIMEOUT = 8;
// On a session or connection behind a proxy: the proxy's user name and password.
constexpr DWORD INTERNET_OPTION_USERNAME = 28;
constexpr DWORD INTERNET_OPTION_PASSWORD = 29;
constexpr DWORD INTERNET_OPTION_SECURITY_FLAGS = 31;
constexpr DWORD INTERNET_OPTION_PROXY_USERNAME = 43;
constexpr DWORD INTERNET_OPTION_PROXY_PASSWORD = 44;
constexpr DWORD SECURITY_FLAG_IGNORE_UNKNOWN_CA = 0x00000100;
constexpr DWORD SECURITY_FLAG_IGNORE_CERT_CN_INVALID = 0x00001000;

constexpr DWORD HTTP_ADDREQ_FLAG_ADD = 0x20000000;
constexpr DWORD HTTP_ADDREQ_FLAG_REPLACE = 0x80000000;

constexpr DWORD ERROR_INTERNET_TIMEOUT = 12002;
constexpr DWORD ERROR_INTERNET_INVALID_URL = 12005;
constexpr DWORD ERROR_INTERNET_UNRECOGNIZED_SCHEME = 12006;
constexpr DWORD ERROR_INTERNET_INTERNAL_ERROR = 12004;
constexpr DWORD ERROR_INTERNET_NAME_NOT_RESOLVED = 12007;
constexpr DWORD ERROR_INTERNET_INCORRECT_HANDLE_TYPE = 12018;
constexpr DWORD ERROR_INTERNET_CANNOT_CONNECT = 12029;
constexpr DWORD ERROR_INTERNET_CONNECTION_ABORTED = 12030;
constexpr DWORD ERROR_INTERNET_SEC_CERT_CN_INVALID = 12038;
constexpr DWORD ERROR_INTERNET_INVALID_CA = 12045;
constexpr DWORD ERROR_INTERNET_INCORRECT_HANDLE_STATE = 12019;
constexpr DWORD ERROR_HTTP_HEADER_NOT_FOUND = 12150;
constexpr DWORD ERROR_HTTP_INVALID_SERVER_RESPONSE = 12152;
constexpr DWORD ERROR_INTERNET_SECURE_CHANNEL_ERROR = 12157;

// HttpQueryInfoA's levels; a level may carry one of the two flags.
constexpr DWORD HTTP_QUERY_CONTENT_LENGTH = 5;
constexpr DWORD HTTP_QUERY_LAST_MODIFIED = 11;
constexpr DWORD HTTP_QUERY_STATUS_CODE = 19;
constexpr DWORD HTTP_QUERY_STATUS_TEXT = 20;
constexpr DWORD HTTP_QUERY_RAW_HEADERS_CRLF = 22;
constexpr DWORD HTTP_QUERY_FLAG_NUMBER = 0x20000000;
constexpr DWORD HTTP_QUERY_FLAG_SYSTEMTIME = 0x40000000;

enum INTERNET_SCHEME : int32_t {
  INTERNET_SCHEME_UNKNOWN = -1,
  INTERNET_SCHEME_FTP = 1,
  INTERNET_SCHEME_FILE = 9,
  INTERNET_SCHEME_HTTP = 3,
  INTERNET_SCHEME_HTTPS = 4,
};

// A part whose buffer is given is copied there (its length in, the copied length out, room for a zero
// byte included); the lengths of parts without a buffer are left alone.
struct URL_COMPONENTSA {
  DWORD dwStructSize = sizeof(URL_COMPONENTSA);
  char* lpszScheme = nullptr;
  DWORD dwSchemeLength = 0;
  INTERNET_SCHEME nScheme = INTERNET_SCHEME_UNKNOWN;
  char* lpszHostName = nullptr;
  DWORD dwHostNameLength = 0;
  INTERNET_PORT nPort = 0;
  char* lpszUserName = nullptr;
  DWORD dwUserNameLength = 0;
  char* lpszPassword = nullptr;
  DWORD dwPasswordLength = 0;
  char* lpszUrlPath = nullptr;
  DWORD dwUrlPathLength = 0;
  char* lpszExtraInfo = nullptr;
  DWORD dwExtraInfoLength = 0;
};

struct SYSTEMTIME {
  WORD wYear = 0;
  WORD wMonth = 0;
  WORD wDayOfWeek = 0;
  WORD wDay = 0;
  WORD wHour = 0;
  WORD wMinute = 0;
  WORD wSecond = 0;
  WORD wMilliseconds = 0;
};

HINTERNET InternetOpenA(const char* agent, DWORD accessType, const char* proxy, const char* proxyBypass, DWORD flags);
HINTERNET InternetConnectA(HINTERNET session, const char* serverName, INTERNET_PORT port, const char* userName,
                           const char* password, DWORD service, DWORD flags, uintptr_t context);
// objectName "" or nullptr is "/"; acceptTypes are not used (the Accept header is the caller's).
HINTERNET HttpOpenRequestA(HINTERNET connection, const char* verb, const char* objectName, const char* version,
                           const char* referrer, const char* const* acceptTypes, DWORD flags, uintptr_t context);
// Request options: the proxy user name and password (text of length bytes) and the security flags (a DWORD).
BOOL InternetSetOptionA(HINTERNET handle, DWORD option, const void* buffer, DWORD length);
BOOL InternetQueryOptionA(HINTERNET handle, DWORD option, void* buffer, DWORD* length);
// Header lines separated by CR LF; length (DWORD)-1 reads up to the terminating zero. With
// HTTP_ADDREQ_FLAG_REPLACE a header of the name is replaced, otherwise the line is added.
BOOL HttpAddRequestHeadersA(HINTERNET request, const char* headers, DWORD length, DWORD modifiers);
// Sends the request with the body; the answer is kept for InternetReadFile.
BOOL HttpSendRequestA(HINTERNET request, const char* headers, DWORD headersLength, const void* optional,
                      DWORD optionalLength);
// Up to toRead bytes of the answer; *read 0 at its end.
BOOL InternetReadFile(HINTERNET request, void* buffer, DWORD toRead, DWORD* read);
BOOL InternetCloseHandle(HINTERNET handle);
// Why the calling thread's last send or read failed, for the log: "[" + WinINet error + "] curl " +
// curl's error number + ": " + curl's text (a refused certificate says why, "certificate has expired");
// "" after a send that was answered. *error receives the WinINet error (0 when none); the buffer takes
// the text zero-ended (*length without the zero); too small a buffer gives ERROR_INSUFFICIENT_BUFFER and
// the length needed.
BOOL InternetGetLastResponseInfoA(DWORD* error, char* buffer, DWORD* length);

// Splits "scheme://user:password@host:port/path?extra" without decoding; length 0 reads up to the zero.
// The path keeps its leading "/", the extra information its "?" or "#".
BOOL InternetCrackUrlA(const char* url, DWORD length, DWORD flags, URL_COMPONENTSA* parts);
// A header of the answer: as text (zero-ended, *length without the zero), as a DWORD with
// HTTP_QUERY_FLAG_NUMBER, as a UTC SYSTEMTIME with HTTP_QUERY_FLAG_SYSTEMTIME. Too small a buffer gives
// ERROR_INSUFFICIENT_BUFFER and the length needed.
BOOL HttpQueryInfoA(HINTERNET request, DWORD infoLevel, void* buffer, DWORD* length, DWORD* index);
// The wide form: UTF-16 header lines.
BOOL HttpAddRequestHeadersW(HINTERNET request, const char16_t* headers, DWORD length, DWORD modifiers);

// Whether the machine is online; flags receives 0. Tests switch the answer with SetInternetOffline.
BOOL InternetGetConnectedState(DWORD* flags, DWORD reserved);
void SetInternetOffline(bool offline);

// The machine's certificate store: the PEM file of the roots it trusts; "" for the system's roots.
void SetInternetTrustedRoots(const std::string& pemFile);

}  // namespace win
