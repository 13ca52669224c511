/*
 * Keeps a process-wide set of open handle numbers and answers the proxy questions from the
 * registry. A session, a connection and a request are the same kind of thing here: a number put in
 * the set by an open call and taken out by the close call, with no record of its parent or its
 * arguments. Calls that take a handle test it against that set first and report failure through
 * SetLastError. The current user's proxy settings need no handle and are read afresh on each call.
 */
#include "winhttp/winhttp.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "rtl/encoding.h"
#include "win/last_error.h"
#include "win/registry.h"

namespace win {

namespace {

constexpr char kInternetSettings[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

struct OpenHandles {
  std::mutex lock;
  std::set<HINTERNET_HTTP> handles;
  HINTERNET_HTTP next = 0xDD0000;
};

OpenHandles& Handles() {
  // Allocated once and never deleted, so the set and its mutex still stand for calls made while
  // the process's static objects are being destroyed.
  static OpenHandles* handles = new OpenHandles();
  return *handles;
}

HINTERNET_HTTP NewHandle() {
  OpenHandles& handles = Handles();
  std::lock_guard guard(handles.lock);
  // Numbers only move forward, so a closed handle's number is not given to the next one: the first
  // handle is 0xDD0004, the second 0xDD0008. Zero stays free as the failure result.
  handles.next += 4;
  handles.handles.insert(handles.next);
  return handles.next;
}

bool IsOpen(HINTERNET_HTTP handle) {
  OpenHandles& handles = Handles();
  std::lock_guard guard(handles.lock);
  return handles.handles.count(handle) != 0;
}

// A text for the caller, freed with GlobalFree; null for "".
char16_t* HandOut(const std::string& utf8) {
  if (utf8.empty()) return nullptr;
  const std::u16string wide = rtl::Utf8ToUtf16(utf8);
  // The size counts the ending zero, so a text of 2 units takes 3 units, or 6 bytes. The memory
  // must come from malloc because GlobalFree passes it to std::free.
  auto* text = static_cast<char16_t*>(std::malloc((wide.size() + 1) * sizeof(char16_t)));
  if (!text) return nullptr;
  std::memcpy(text, wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
  return text;
}

std::string ReadText(HKEY key, const std::string& name) {
  DWORD type = 0;
  DWORD size = 0;
  // The first query passes no buffer and only learns the size; a missing or empty value ends here
  // as an empty text.
  if (RegQueryValueEx(key, name, &type, nullptr, &size) != ERROR_SUCCESS || size == 0) return {};
  std::string data(size, '\0');
  if (RegQueryValueEx(key, name, &type, reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS) return {};
  // Registry text usually carries its ending zero in the size. Cutting at the first zero turns the
  // 10 stored bytes of "host:8080" into 9 characters, and the bound keeps the scan inside the data
  // when no zero is stored.
  data.resize(strnlen(data.data(), size));
  return data;
}

DWORD ReadNumber(HKEY key, const std::string& name) {
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof value;
  // A failed query gives 0, so callers can't tell a missing value from a stored zero.
  return RegQueryValueEx(key, name, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS ? value : 0;
}

}  // namespace

}  // namespace win

using namespace win;

extern "C" __attribute__((visibility("default"))) HINTERNET_HTTP WinHttpOpen(const char16_t*, DWORD, const char16_t*,
                                                                            const char16_t*, DWORD) {
  return NewHandle();
}

extern "C" __attribute__((visibility("default"))) HINTERNET_HTTP WinHttpConnect(HINTERNET_HTTP session,
                                                                               const char16_t* server, uint16_t,
                                                                               DWORD) {
  // A bad session and a null server share one error code; the server's text itself is not looked
  // at.
  if (!IsOpen(session) || !server) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return NewHandle();
}

extern "C" __attribute__((visibility("default"))) HINTERNET_HTTP WinHttpOpenRequest(HINTERNET_HTTP connection,
                                                                                   const char16_t*, const char16_t*,
                                                                                   const char16_t*, const char16_t*,
                                                                                   const char16_t**, DWORD) {
  // Any open handle passes, a session's as well as a connection's, since the set doesn't record
  // kinds.
  if (!IsOpen(connection)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return NewHandle();
}

// No option is kept by these handles.
extern "C" __attribute__((visibility("default"))) BOOL WinHttpQueryOption(HINTERNET_HTTP handle, DWORD, void*,
                                                                         DWORD*) {
  SetLastError(IsOpen(handle) ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
  return FALSE;
}

// The result structure is left untouched, so the caller has to go by the return value.
extern "C" __attribute__((visibility("default"))) BOOL WinHttpGetProxyForUrl(HINTERNET_HTTP session, const char16_t*,
                                                                            WINHTTP_AUTOPROXY_OPTIONS*,
                                                                            WINHTTP_PROXY_INFO*) {
  SetLastError(IsOpen(session) ? ERROR_WINHTTP_UNABLE_TO_DOWNLOAD_SCRIPT : ERROR_INVALID_HANDLE);
  return FALSE;
}

// The structure is cleared before the registry is read, so each text is either null or a separate
// allocation the caller must free.
extern "C" __attribute__((visibility("default"))) BOOL WinHttpGetIEProxyConfigForCurrentUser(
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG* config) {
  if (!config) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *config = {};
  HKEY key = 0;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kInternetSettings, KEY_READ, &key) != ERROR_SUCCESS) {
    // No settings: no proxy, automatic detection off.
    return TRUE;
  }
  config->fAutoDetect = ReadNumber(key, "AutoDetect") != 0 ? TRUE : FALSE;
  config->lpszAutoConfigUrl = HandOut(ReadText(key, "AutoConfigURL"));
  // Only exactly 1 turns the proxy on. With 0, 2 or no value, both proxy texts stay null even if a
  // server is stored.
  if (ReadNumber(key, "ProxyEnable") == 1) {
    config->lpszProxy = HandOut(ReadText(key, "ProxyServer"));
    config->lpszProxyBypass = HandOut(ReadText(key, "ProxyOverride"));
  }
  RegCloseKey(key);
  return TRUE;
}

extern "C" __attribute__((visibility("default"))) BOOL WinHttpCloseHandle(HINTERNET_HTTP handle) {
  OpenHandles& handles = Handles();
  std::lock_guard guard(handles.lock);
  // The erase tests and removes under one lock, so of two closes of the same handle just one
  // succeeds. Closing a session leaves the connections opened from it in the set; each needs its
  // own close.
  if (handles.handles.erase(handle) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
