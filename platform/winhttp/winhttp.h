#pragma once
// The WinHTTP calls the browser-proxy lookup binds by name from "winhttp.dll": the current user's
// browser proxy from the per-user registry's Internet Settings, and handles for a proxy lookup. There is
// no script engine: WinHttpGetProxyForUrl fails with ERROR_WINHTTP_UNABLE_TO_DOWNLOAD_SCRIPT, so an
// automatic lookup yields no proxy. Texts are UTF-16 and zero-ended; the ones handed out are freed
// with GlobalFree.

#include <cstdint>
#include <cstdlib>

#include "win/types.h"

namespace win {

using HINTERNET_HTTP = uintptr_t;

constexpr DWORD WINHTTP_ACCESS_TYPE_DEFAULT_PROXY = 0;
constexpr DWORD WINHTTP_ACCESS_TYPE_NO_PROXY = 1;
constexpr DWORD WINHTTP_ACCESS_TYPE_NAMED_PROXY = 3;
constexpr DWORD WINHTTP_AUTOPROXY_AUTO_DETECT = 0x00000001;
constexpr DWORD WINHTTP_AUTOPROXY_CONFIG_URL = 0x00000002;
constexpr DWORD WINHTTP_AUTO_DETECT_TYPE_DHCP = 0x00000001;
constexpr DWORD WINHTTP_AUTO_DETECT_TYPE_DNS_A = 0x00000002;
constexpr DWORD ERROR_WINHTTP_UNABLE_TO_DOWNLOAD_SCRIPT = 12167;

struct WINHTTP_CURRENT_USER_IE_PROXY_CONFIG {
  BOOL fAutoDetect = FALSE;
  char16_t* lpszAutoConfigUrl = nullptr;
  char16_t* lpszProxy = nullptr;
  char16_t* lpszProxyBypass = nullptr;
};

struct WINHTTP_AUTOPROXY_OPTIONS {
  DWORD dwFlags = 0;
  DWORD dwAutoDetectFlags = 0;
  const char16_t* lpszAutoConfigUrl = nullptr;
  void* lpvReserved = nullptr;
  DWORD dwReserved = 0;
  BOOL fAutoLogonIfChallenged = FALSE;
};

struct WINHTTP_PROXY_INFO {
  DWORD dwAccessType = 0;
  char16_t* lpszProxy = nullptr;
  char16_t* lpszProxyBypass = nullptr;
};

// The seven calls, as bound by name.
using WinHttpOpenFunc = HINTERNET_HTTP (*)(const char16_t* agent, DWORD accessType, const char16_t* proxy,
                                           const char16_t* bypass, DWORD flags);
using WinHttpConnectFunc = HINTERNET_HTTP (*)(HINTERNET_HTTP session, const char16_t* server, uint16_t port,
                                              DWORD reserved);
using WinHttpOpenRequestFunc = HINTERNET_HTTP (*)(HINTERNET_HTTP connection, const char16_t* verb,
                                                  const char16_t* object, const char16_t* version,
                                                  const char16_t* referrer, const char16_t** acceptTypes, DWORD flags);
using WinHttpQueryOptionFunc = BOOL (*)(HINTERNET_HTTP handle, DWORD option, void* buffer, DWORD* length);
using WinHttpGetProxyForUrlFunc = BOOL (*)(HINTERNET_HTTP session, const char16_t* url,
                                           WINHTTP_AUTOPROXY_OPTIONS* options, WINHTTP_PROXY_INFO* info);
using WinHttpGetIEProxyConfigForCurrentUserFunc = BOOL (*)(WINHTTP_CURRENT_USER_IE_PROXY_CONFIG* config);
using WinHttpCloseHandleFunc = BOOL (*)(HINTERNET_HTTP handle);

// Frees a text WinHTTP handed out.
inline void GlobalFree(void* memory) { std::free(memory); }

}  // namespace win
