#pragma once
// The Internet calls of WinINet that an HTTP request needs, with WinINet's handles, flags, option numbers
// and error numbers, performed by libcurl. A session, a connection and a request are handles; the
// request is sent whole by HttpSendRequestA and its answer read back with InternetReadFile. Any HTTP
// status is an answer (the call succeeds); the last error (GetLastError) says why a call failed.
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

constexpr DWORD INTERNET_OPTION_SECURITY_FLAGS = 31;
constexpr DWORD INTERNET_OPTION_PROXY_USERNAME = 43;
constexpr DWORD INTERNET_OPTION_PROXY_PASSWORD = 44;
constexpr DWORD SECURITY_FLAG_IGNORE_UNKNOWN_CA = 0x00000100;
constexpr DWORD SECURITY_FLAG_IGNORE_CERT_CN_INVALID = 0x00001000;

constexpr DWORD HTTP_ADDREQ_FLAG_ADD = 0x20000000;
constexpr DWORD HTTP_ADDREQ_FLAG_REPLACE = 0x80000000;

constexpr DWORD ERROR_INTERNET_TIMEOUT = 12002;
constexpr DWORD ERROR_INTERNET_INTERNAL_ERROR = 12004;
constexpr DWORD ERROR_INTERNET_NAME_NOT_RESOLVED = 12007;
constexpr DWORD ERROR_INTERNET_INCORRECT_HANDLE_TYPE = 12018;
constexpr DWORD ERROR_INTERNET_CANNOT_CONNECT = 12029;
constexpr DWORD ERROR_INTERNET_CONNECTION_ABORTED = 12030;
constexpr DWORD ERROR_INTERNET_SEC_CERT_CN_INVALID = 12038;
constexpr DWORD ERROR_INTERNET_INVALID_CA = 12045;
constexpr DWORD ERROR_HTTP_INVALID_SERVER_RESPONSE = 12152;
constexpr DWORD ERROR_INTERNET_SECURE_CHANNEL_ERROR = 12157;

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

// The machine's certificate store: the PEM file of the roots it trusts; "" for the system's roots.
void SetInternetTrustedRoots(const std::string& pemFile);

}  // namespace win
