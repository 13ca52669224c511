// The WinINet stand-in hands a large body on in pieces without holding it whole: reading 64 MB served in
// chunks grows the process by far less than the body.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "gateway/gateway_server.h"
#include "win/wininet.h"

namespace ostrane::appsetup {
namespace {

constexpr size_t kStreamedBytes = 64u << 20;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers bring their own heap; GCC ships no header for this call of their runtime.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// What the program keeps: resident memory, or under a sanitizer (whose quarantine keeps freed memory
// resident) the heap in use.
size_t ResidentKilobytes() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return __sanitizer_get_current_allocated_bytes() / 1024;
#endif
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6));
  }
  return 0;
}

TEST(InternetStreamTest, ALargeBodyIsReadInPiecesWithoutBeingKept) {
  gateway::GatewayServer server;
  server.Routes().Add("GET", "/stream", [](const gateway::GatewayRequest&) {
    gateway::GatewayReply reply;
    reply.fillerBytes = kStreamedBytes;
    return reply;
  });
  server.Start();
  win::SetInternetTrustedRoots(server.CaFile());
  const win::HINTERNET session = win::InternetOpenA("", win::INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  const win::HINTERNET connection = win::InternetConnectA(session, "127.0.0.1", static_cast<win::INTERNET_PORT>(server.Port()),
                                                          "", "", win::INTERNET_SERVICE_HTTP, 0, 0);
  const win::HINTERNET request =
      win::HttpOpenRequestA(connection, "GET", "/stream", "HTTP/1.1", nullptr, nullptr, win::INTERNET_FLAG_SECURE, 0);
  const size_t before = ResidentKilobytes();
  ASSERT_TRUE(win::HttpSendRequestA(request, nullptr, 0, nullptr, 0));
  std::vector<char> piece(131072);
  size_t total = 0;
  size_t peak = before;
  for (;;) {
    win::DWORD read = 0;
    ASSERT_TRUE(win::InternetReadFile(request, piece.data(), static_cast<win::DWORD>(piece.size()), &read));
    if (read == 0) break;
    total += read;
    if (total % (8u << 20) < read) peak = std::max(peak, ResidentKilobytes());
  }
  EXPECT_EQ(total, kStreamedBytes);
  EXPECT_LT(peak - before, 16u * 1024);  // far below the 64 MB of the body
  win::InternetCloseHandle(request);
  win::InternetCloseHandle(connection);
  win::InternetCloseHandle(session);
  server.Stop();
  win::SetInternetTrustedRoots("");
}

}  // namespace
}  // namespace ostrane::appsetup
