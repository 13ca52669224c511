// The WinINet calls without a server: handle kinds, options and their errors, a refused connection.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "win/last_error.h"
#include "win/wininet.h"

namespace win {
namespace {

// A loopback port nobody listens on: bound, read, released.
INTERNET_PORT ClosedPort() {
  // The port field stays zero, so bind lets the kernel pick a free port and getsockname tells
  // which one it picked.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  // The socket address holds the port in network byte order: 8080 is stored as the bytes 1F 90,
  // which a little-endian machine would read as 36895 without the conversion.
  return ntohs(address.sin_port);
}

// Opens a session, a connection and a request, each from the handle before it, and closes them
// when the test's scope ends, also after a failed ASSERT. Nothing is sent, so the port needs no
// listener.
struct Handles {
  HINTERNET session = InternetOpenA("", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  HINTERNET connection = 0;
  HINTERNET request = 0;
  // The default member initializers run before this body, so the session is already open when the
  // connection is made from it.
  Handles(INTERNET_PORT port, DWORD flags) {
    connection = InternetConnectA(session, "127.0.0.1", port, "", "", INTERNET_SERVICE_HTTP, 0, 0);
    request = HttpOpenRequestA(connection, "POST", "", "HTTP/1.1", "", nullptr, flags, 0);
  }
  // Children are closed before the parent they were opened from.
  ~Handles() {
    InternetCloseHandle(request);
    InternetCloseHandle(connection);
    InternetCloseHandle(session);
  }
};

TEST(WinInetTest, HandlesOfTheWrongKindOrClosedAreRefused) {
  Handles handles(80, INTERNET_FLAG_NO_COOKIES);
  // An ASSERT, because with a zero handle the next call would no longer test a live handle of the
  // wrong kind.
  ASSERT_NE(handles.request, 0u);
  EXPECT_EQ(InternetConnectA(handles.request, "h", 80, "", "", INTERNET_SERVICE_HTTP, 0, 0), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
  const HINTERNET session = InternetOpenA("", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  EXPECT_TRUE(InternetCloseHandle(session));
  // The variable still holds the old number after the first close; the second close must fail
  // instead of reporting success again.
  EXPECT_FALSE(InternetCloseHandle(session));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(InternetOpenA("", INTERNET_OPEN_TYPE_PROXY, "", nullptr, 0), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(WinInetTest, SecurityFlagsAreKeptAndReportedBack) {
  Handles handles(443, INTERNET_FLAG_SECURE | INTERNET_FLAG_IGNORE_CERT_CN_INVALID);
  DWORD flags = 0;
  // Two bytes cannot hold a DWORD, so the first query fails and writes the needed size, 4, into
  // length. The later queries rely on that value and do not set length again.
  DWORD length = 2;
  EXPECT_FALSE(InternetQueryOptionA(handles.request, INTERNET_OPTION_SECURITY_FLAGS, &flags, &length));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(length, sizeof(DWORD));
  ASSERT_TRUE(InternetQueryOptionA(handles.request, INTERNET_OPTION_SECURITY_FLAGS, &flags, &length));
  // Exact equality also shows that the secure flag given at opening is not among the flags
  // reported here.
  EXPECT_EQ(flags, SECURITY_FLAG_IGNORE_CERT_CN_INVALID);
  // The bit read back stays in the value that is set, so the final check holds both bits whether
  // setting replaces the old flags or adds to them.
  flags |= SECURITY_FLAG_IGNORE_UNKNOWN_CA;
  ASSERT_TRUE(InternetSetOptionA(handles.request, INTERNET_OPTION_SECURITY_FLAGS, &flags, sizeof flags));
  DWORD read = 0;
  ASSERT_TRUE(InternetQueryOptionA(handles.request, INTERNET_OPTION_SECURITY_FLAGS, &read, &length));
  EXPECT_EQ(read, SECURITY_FLAG_IGNORE_CERT_CN_INVALID | SECURITY_FLAG_IGNORE_UNKNOWN_CA);
  // The length counts the four characters without the terminator.
  EXPECT_TRUE(InternetSetOptionA(handles.request, INTERNET_OPTION_PROXY_USERNAME, "user", 4));
  EXPECT_FALSE(InternetSetOptionA(handles.request, 9999, "x", 1));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// A proxy entry of a scheme WinINet does not know serves nothing: the request goes direct.
TEST(WinInetTest, ARefusedConnectionIsCannotConnectAlsoBehindAnUnknownProxyScheme) {
  const INTERNET_PORT port = ClosedPort();
  // The cast gives both list elements the type const char*; a bare nullptr beside a string literal
  // would leave the list's element type undeducible.
  for (const char* proxy : {static_cast<const char*>(nullptr), "SOCKTS4=127.0.0.1:1"}) {
    const HINTERNET session = proxy ? InternetOpenA("", INTERNET_OPEN_TYPE_PROXY, proxy, nullptr, 0)
                                    : InternetOpenA("", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    const HINTERNET connection = InternetConnectA(session, "127.0.0.1", port, "", "", INTERNET_SERVICE_HTTP, 0, 0);
    const HINTERNET request = HttpOpenRequestA(connection, "POST", "/x", "HTTP/1.1", "", nullptr, 0, 0);
    EXPECT_FALSE(HttpSendRequestA(request, nullptr, 0, "{}", 2));
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_CANNOT_CONNECT);
    // Starting at 7 shows that the call itself writes the 0. Reading after a failed send succeeds
    // with no bytes, just like the end of a body, so the failure shows only in the send's result.
    DWORD read = 7;
    char buffer[8];
    EXPECT_TRUE(InternetReadFile(request, buffer, sizeof buffer, &read));
    EXPECT_EQ(read, 0u);
    InternetCloseHandle(request);
    InternetCloseHandle(connection);
    InternetCloseHandle(session);
  }
}

}  // namespace
}  // namespace win

namespace win {
namespace {

// Holds its own copies of the text, because the buffers that were filled end with CrackForTest.
// The test cases initialize it by position, so reordering the fields would change what they mean.
struct CrackedUrl {
  BOOL ok;
  INTERNET_SCHEME scheme;
  std::string host;
  INTERNET_PORT port;
  std::string user, password, path, extra;
};

// Stands for a refused URL in the table; only ok is compared then, and the other fields are
// fillers.
const CrackedUrl kNotCracked{FALSE, INTERNET_SCHEME_UNKNOWN, "", 0, "", "", "", ""};

// Gives each text part its own buffer. The length fields carry the buffer sizes into the call.
CrackedUrl CrackForTest(const std::string& url) {
  char scheme[32], host[256], user[128], password[128], path[2055], extra[2048];
  URL_COMPONENTSA parts;
  parts.lpszScheme = scheme;
  parts.dwSchemeLength = sizeof scheme;
  parts.lpszHostName = host;
  parts.dwHostNameLength = sizeof host;
  parts.lpszUserName = user;
  parts.dwUserNameLength = sizeof user;
  parts.lpszPassword = password;
  parts.dwPasswordLength = sizeof password;
  parts.lpszUrlPath = path;
  parts.dwUrlPathLength = sizeof path;
  parts.lpszExtraInfo = extra;
  parts.dwExtraInfoLength = sizeof extra;
  // Leaves before the buffers are read, since a failed call may not have filled them.
  if (!InternetCrackUrlA(url.c_str(), 0, 0, &parts)) return kNotCracked;
  // Each char array becomes a string up to its terminator, so the length fields are not needed
  // here.
  return {TRUE, parts.nScheme, host, parts.nPort, user, password, path, extra};
}

// In the first case %20 stays as written, 443 follows from the scheme because the URL names no
// port, and query and fragment arrive together as ?x=1#f. Port 70000 is above 65535 and must be
// refused, not wrapped to 4464.
TEST(WinInetTest, CrackUrlPartsAreSplitWithoutDecoding) {
  const struct {
    std::string url;
    CrackedUrl expected;
  } cases[] = {
      {"https://dl.example.cn/install/a%20b/pkg.7z?x=1#f",
       {TRUE, INTERNET_SCHEME_HTTPS, "dl.example.cn", 443, "", "", "/install/a%20b/pkg.7z", "?x=1#f"}},
      {"http://u:p@127.0.0.1:8080", {TRUE, INTERNET_SCHEME_HTTP, "127.0.0.1", 8080, "u", "p", "", ""}},
      {"ftp://host/file", {TRUE, INTERNET_SCHEME_FTP, "host", 21, "", "", "/file", ""}},
      {"https://host/dir/", {TRUE, INTERNET_SCHEME_HTTPS, "host", 443, "", "", "/dir/", ""}},
      {"https://", kNotCracked},
      {"https://host:abc/", kNotCracked},
      {"https://host:70000/", kNotCracked},
      {"no scheme", kNotCracked},
      {"", kNotCracked},
  };
  for (const auto& test : cases) {
    // Puts the URL into each failure message, since all cases share the same checks.
    SCOPED_TRACE(test.url);
    const CrackedUrl got = CrackForTest(test.url);
    // A mismatch here ends the whole test, including the cases still to come.
    ASSERT_EQ(got.ok, test.expected.ok);
    if (!got.ok) continue;
    EXPECT_EQ(got.scheme, test.expected.scheme);
    EXPECT_EQ(got.host, test.expected.host);
    EXPECT_EQ(got.port, test.expected.port);
    EXPECT_EQ(got.user, test.expected.user);
    EXPECT_EQ(got.password, test.expected.password);
    EXPECT_EQ(got.path, test.expected.path);
    EXPECT_EQ(got.extra, test.expected.extra);
  }
}

// Offers a buffer for the host alone, four bytes long. The host example.cn has 10 characters, so
// the length reported back is 11 with the terminator.
TEST(WinInetTest, CrackUrlABufferTooSmallIsReportedWithTheLengthNeeded) {
  char host[4];
  URL_COMPONENTSA parts;
  parts.lpszHostName = host;
  parts.dwHostNameLength = sizeof host;
  EXPECT_FALSE(InternetCrackUrlA("https://example.cn/", 0, 0, &parts));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(parts.dwHostNameLength, 11u);
}

TEST(WinInetTest, TheTestSwitchAnswersOffline) {
  // A nonzero start shows that the call writes the 0 itself.
  DWORD flags = 7;
  EXPECT_TRUE(InternetGetConnectedState(&flags, 0));
  EXPECT_EQ(flags, 0u);
  SetInternetOffline(true);
  EXPECT_FALSE(InternetGetConnectedState(&flags, 0));
  // The switch outlives this test, so it must be turned back before the end or later tests in the
  // process would run offline.
  SetInternetOffline(false);
  EXPECT_TRUE(InternetGetConnectedState(&flags, 0));
}

}  // namespace
}  // namespace win
