// Requests of the client against the gateway simulator: methods, answer fields, ranges, redirects,
// authentication, custom headers on the wire and the work and status events.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "brannoch/http/id_exceptions.h"
#include "brannoch/http/id_http.h"
#include "gateway_fixture.h"
#include "loopback_peer.h"
#include "rtl/date_time.h"
#include "rtl/json_parse.h"
#include "rtl/memory_stream.h"
#include "rtl/string_list.h"

namespace brannoch_test {
namespace {

using brannoch::TIdHTTP;
using brannoch::TWorkMode;
using ::testing::HasSubstr;

// SHA-256 of "abc" (FIPS 180-2, B.1).
constexpr const char* kAbcSha256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

using RequestsTest = GatewayTest;

// The table's rows share the fixture's client, so the status checks after a call read what that
// call left behind. A row hides the shape of its overload in a lambda that returns the answer as a
// string, whether it came back as a value or through a stream.
TEST_F(RequestsTest, EachMethodSendsItsBodyAndReadsTheAnswer) {
  struct Case {
    const char* name;
    std::function<std::string(TIdHTTP&, const std::string&)> call;
    const char* path;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"Get into a string", [](TIdHTTP& c, const std::string& url) { return c.Get(url); }, "/text", "203.0.113.7\r\n"},
      {"Get into a stream",
       [](TIdHTTP& c, const std::string& url) {
         rtl::MemoryStream body;
         c.Get(url, body);
         return std::string(body.Bytes());
       },
       "/file", FileBytes()},
      {"Post a stream",
       [](TIdHTTP& c, const std::string& url) {
         rtl::MemoryStream source("abc");
         source.SetPosition(2);  // the whole stream goes, wherever it stands
         return c.Post(url, source);
       },
       "/echo", std::string(R"({"sha256":")") + kAbcSha256 + R"(","size":3})"},
      {"Post into a stream",
       [](TIdHTTP& c, const std::string& url) {
         rtl::MemoryStream source("abc"), answer;
         c.Post(url, source, answer);
         return std::string(answer.Bytes());
       },
       "/echo", std::string(R"({"sha256":")") + kAbcSha256 + R"(","size":3})"},
      {"Put a stream",
       [](TIdHTTP& c, const std::string& url) {
         rtl::MemoryStream source("abc");
         return c.Put(url, source);
       },
       "/echo", std::string(R"({"sha256":")") + kAbcSha256 + R"(","size":3})"},
      {"Post nothing",
       [](TIdHTTP& c, const std::string& url) {
         // An empty source is still a body to send: the echo reports size 0 instead of the call
         // failing.
         rtl::MemoryStream source;
         return c.Post(url, source);
       },
       "/echo", R"({"sha256":"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855","size":0})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(*client, server.Url(c.path)), c.expected);
    EXPECT_EQ(client->ResponseCode(), 200);
    EXPECT_EQ(client->ResponseText(), "HTTP/1.1 200 OK");
  }
  // Delete stands outside the table because its result is a 204 without text; the verb is read
  // back from the request object instead.
  client->Delete(server.Url("/text"));
  EXPECT_EQ(client->ResponseCode(), 204);
  EXPECT_EQ(client->Request().Method, "DELETE");
}

TEST_F(RequestsTest, HeadGivesTheFileFieldsWithoutABody) {
  client->Head(server.Url("/file"));
  const brannoch::TIdHTTPResponse& response = client->Response();
  EXPECT_EQ(response.ResponseCode, 200);
  // The length comes from the header field, since a HEAD answer carries no body that could be
  // counted.
  EXPECT_EQ(response.ContentLength, 100);
  EXPECT_EQ(response.ContentType, "application/octet-stream");
  // The expected value uses the same clock time as the header's GMT text, so a shift into local
  // time would fail here.
  EXPECT_EQ(response.LastModified, rtl::EncodeDateTime(2001, 9, 9, 1, 46, 40, 0));
  // The lookup uses a lower-case name on purpose: header names match without regard to case, and
  // the raw text stays available beside the parsed date.
  EXPECT_EQ(response.RawHeaders.Values("last-modified"), "Sun, 09 Sep 2001 01:46:40 GMT");
  EXPECT_EQ(client->Request().Host, "127.0.0.1:" + std::to_string(server.Port()));
}

// Feeds header lines straight into a response object, without a connection. The first row proves
// that a good date is read; the others have a six-digit year, a year too long for 32 bits and
// plain words, and must leave 0, the value for no date.
TEST(ResponseHeadTest, ADateThatDoesNotReadOrLiesBeyondTheCalendarIsNone) {
  const std::pair<const char*, rtl::TDateTime> dates[] = {
      {"Last-Modified: Sun, 09 Sep 2001 01:46:40 GMT", rtl::EncodeDateTime(2001, 9, 9, 1, 46, 40, 0)},
      {"Last-Modified: Fri, 24 Dec 202202 12:00:00 GMT", 0},
      {"Last-Modified: Fri, 24 Dec 99999999999999 12:00:00 GMT", 0},
      {"Last-Modified: yesterday-ish", 0},
  };
  for (const auto& [line, expected] : dates) {
    brannoch::TIdHTTPResponse response;
    // The status line comes first, as on the wire. Nothing is called between the header line and
    // the check, so AddHeaderLine itself has to bring LastModified up to date.
    response.BeginAnswer("HTTP/1.1 200 OK");
    response.AddHeaderLine(line);
    EXPECT_EQ(response.LastModified, expected) << line;
  }
}

// Both ends of a range are inclusive: 30 to 59 is 59 - 30 + 1 = 30 bytes, hence substr(30, 30).
// The answer's range fields give the part that came, while the instance length gives the whole
// file of 100 bytes.
TEST_F(RequestsTest, ARangeAsksForItsBytes) {
  client->Request().ContentRangeStart = 30;
  client->Request().ContentRangeEnd = 59;
  rtl::MemoryStream body;
  client->Get(server.Url("/file"), body);
  EXPECT_EQ(client->ResponseCode(), 206);
  EXPECT_EQ(std::string(body.Bytes()), FileBytes().substr(30, 30));
  EXPECT_EQ(client->Response().ContentRangeStart, 30);
  EXPECT_EQ(client->Response().ContentRangeEnd, 59);
  EXPECT_EQ(client->Response().ContentRangeInstanceLength, 100);

  // The request object keeps its settings between calls, so both ends are set anew; a leftover end
  // of 59 would lie before the new start. From 90 to the end leaves the last 10 of 100 bytes.
  client->Request().ContentRangeStart = 90;
  client->Request().ContentRangeEnd = -1;  // to the end
  EXPECT_EQ(client->Get(server.Url("/file")), FileBytes().substr(90));
}

TEST_F(RequestsTest, RedirectsAreFollowedOnlyWhenHandled) {
  // A try block is used rather than EXPECT_THROW because the code in the exception matters, and
  // the response must still be readable after the throw.
  try {
    client->Get(server.Url("/moved"));
    FAIL() << "a redirect that is not followed raises";
  } catch (const brannoch::EIdHTTPProtocolException& e) {
    EXPECT_EQ(e.ErrorCode(), 302);
    EXPECT_EQ(client->Response().Location, "/text");
  }
  client->HandleRedirects = true;
  EXPECT_EQ(client->Get(server.Url("/moved")), "203.0.113.7\r\n");
  EXPECT_EQ(client->ResponseCode(), 200);

  rtl::MemoryStream source("abc");  // a 307 sends the body again to the new place
  EXPECT_THAT(client->Post(server.Url("/moved-post"), source), HasSubstr(kAbcSha256));

  // With a limit the loop ends in the same exception as a redirect that is not followed, carrying
  // the 302 of the answer where the client gave up.
  client->RedirectMaximum = 3;
  try {
    client->Get(server.Url("/loop"));
    FAIL() << "an endless redirect raises";
  } catch (const brannoch::EIdHTTPProtocolException& e) {
    EXPECT_EQ(e.ErrorCode(), 302);
  }
}

TEST_F(RequestsTest, BasicAuthenticationIsSentOnlyWhenOn) {
  client->Request().Username = "user";
  client->Request().Password = "pass";
  // The gateway answers this path with the request's headers as JSON, which shows what was really
  // sent. A user name and password alone must not produce the header.
  auto headers = rtl::ParseJson(client->Get(server.Url("/headers")));
  EXPECT_FALSE(headers.contains("Authorization"));

  client->Request().BasicAuthentication = true;
  headers = rtl::ParseJson(client->Get(server.Url("/headers")));
  EXPECT_EQ(headers.value("Authorization", ""), "Basic dXNlcjpwYXNz");  // base64 of "user:pass"
}

TEST(RequestsOnTheWireTest, CustomHeadersGoInOrderWithEmptyValuesKept) {
  peer::Recorded recorded;
  peer::Server server(peer::Answer(recorded, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"));
  TIdHTTP client;
  client.Request().ContentType = "application/json";
  brannoch::TIdHeaderList& custom = client.Request().CustomHeaders;
  // AddValue keeps an empty value and writes the bare name with its colon and no blank after it,
  // unlike SetValue below.
  custom.AddValue("Cookie", "");
  custom.AddValue("sequenceid", "42");
  custom.SetValue("ip", "");  // an empty value set by name is never written
  custom.AddValue("X-Last", "z");
  EXPECT_EQ(custom.Text(), "Cookie:\r\nsequenceid: 42\r\nX-Last: z");

  rtl::MemoryStream source("{}");
  // This option keeps a POST at HTTP/1.1; the next test leaves it out and sees HTTP/1.0 in the
  // request line.
  client.HTTPOptions = brannoch::hoKeepOrigProtocol;
  EXPECT_EQ(client.Post(server.Url("/gw"), source), "ok");
  // Reading the record here needs no waiting: the peer stores the request before it sends the
  // answer, and Post has already returned that answer.
  std::string request = recorded.Get();
  EXPECT_THAT(request, HasSubstr("POST /gw HTTP/1.1\r\n"));
  EXPECT_THAT(request, HasSubstr("\r\nCookie:\r\nsequenceid: 42\r\nX-Last: z\r\n"));
  EXPECT_THAT(request, HasSubstr("\r\nContent-Type: application/json\r\n"));
  EXPECT_THAT(request, HasSubstr("\r\nAccept: text/html, */*\r\n"));
  EXPECT_THAT(request, HasSubstr("\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"));
  EXPECT_THAT(request, HasSubstr("\r\nContent-Length: 2\r\n"));
  EXPECT_THAT(request, ::testing::Not(HasSubstr("ip:")));
  // The peer reads head and body before it writes anything, so a client that announced Expect
  // would wait for an interim answer that is not sent.
  EXPECT_THAT(request, ::testing::Not(HasSubstr("Expect")));
  EXPECT_THAT(request, ::testing::EndsWith("\r\n\r\n{}"));
}

TEST(RequestsOnTheWireTest, APostWithoutKeepOriginalProtocolGoesAsHttp10AndAFormIsEncoded) {
  peer::Recorded recorded;
  peer::Server server(peer::Answer(recorded, "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n"));
  TIdHTTP client;
  // Set to a type that is wrong for a form, to show that posting a string list replaces it with
  // the form type.
  client.Request().ContentType = "text/html";
  rtl::StringList form;
  // The first '=' splits name from value and stays as it is; in the value the blank becomes '+'
  // and '&' becomes %26, because a bare '&' separates the fields. The field without a value is
  // kept as "empty=".
  form.Add("name=a b&c");
  form.Add("empty=");
  client.Post(server.Url("/form"), form);
  std::string request = recorded.Get();
  EXPECT_THAT(request, HasSubstr("POST /form HTTP/1.0\r\n"));
  EXPECT_THAT(request, HasSubstr("\r\nContent-Type: application/x-www-form-urlencoded\r\n"));
  EXPECT_THAT(request, ::testing::EndsWith("\r\n\r\nname=a+b%26c&empty="));
  // The version is read from the client after the call: the POST leaves it at 1.0, while a GET on
  // a fresh client goes out as 1.1, as the bracket test below shows.
  EXPECT_EQ(client.ProtocolVersion, brannoch::TIdHTTPProtocolVersion::pv1_0);
  EXPECT_FALSE(client.Connected());  // an HTTP/1.0 answer closes the connection
}

// As the original's URI parser did: the text between square brackets is the host.
TEST_F(RequestsTest, ABracketedNameOrIpv4AddressIsReachedAsThePlainHost) {
  std::string port = std::to_string(server.Port());
  for (const std::string host : {"[127.0.0.1]", "[localhost]"}) {
    SCOPED_TRACE(host);
    // The certificate names 127.0.0.1 and localhost, so the TLS name check passes only for the plain host.
    EXPECT_EQ(client->Get("https://" + host + ":" + port + "/text"), "203.0.113.7\r\n");
    EXPECT_EQ(client->Request().Host, host.substr(1, host.size() - 2) + ":" + port);
  }
}

TEST(RequestsOnTheWireTest, ABracketedHostIsNamedPlainWhileAnIpv6LiteralKeepsItsBrackets) {
  peer::Recorded recorded;
  peer::Server server(peer::Answer(recorded, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"));
  std::string port = std::to_string(server.Port());
  TIdHTTP client;
  // Brackets in the query must survive, since just those around the host are taken off, and the
  // user name before '@' must not reach the Host header.
  EXPECT_EQ(client.Get("http://user@[127.0.0.1]:" + port + "/gw?a=[b]"), "ok");
  std::string request = recorded.Get();
  EXPECT_THAT(request, HasSubstr("GET /gw?a=[b] HTTP/1.1\r\n"));
  EXPECT_THAT(request, HasSubstr("\r\nHost: 127.0.0.1:" + port + "\r\n"));

  // Nothing listens on [::1] at that port: the literal is tried as it stands, not refused as a URL.
  try {
    client.Get("http://[::1]:" + port + "/gw");
  } catch (const brannoch::EIdException& e) {
    EXPECT_THAT(e.what(), ::testing::Not(::testing::StartsWith("Invalid URL.")));
  }
  // The Host field is filled even though no answer came from that address, and here the brackets
  // stay because the colons of the address would otherwise run into the port.
  EXPECT_EQ(client.Request().Host, "[::1]:" + port);
}

// Checks the order of events for a request that opens a connection and for one that reuses it.
// Counts of OnWork go into variables rather than the list, because how often it fires depends on
// how the data is split.
TEST_F(RequestsTest, WorkAndStatusEventsFollowTheTransfer) {
  std::vector<std::string> events;
  int64_t lastWrite = 0, lastRead = 0;
  client->OnWorkBegin = [&](TIdHTTP&, TWorkMode mode, int64_t max) {
    events.push_back(std::string(mode == TWorkMode::wmRead ? "begin read " : "begin write ") + std::to_string(max));
  };
  // The count is the total so far, not the size of the last piece, so the last value must equal
  // the full length.
  client->OnWork = [&](TIdHTTP&, TWorkMode mode, int64_t count) {
    (mode == TWorkMode::wmRead ? lastRead : lastWrite) = count;
  };
  client->OnWorkEnd = [&](TIdHTTP&, TWorkMode mode) {
    events.push_back(mode == TWorkMode::wmRead ? "end read" : "end write");
  };
  client->OnStatus = [&](TIdHTTP&, brannoch::TIdStatus status, const std::string& text) {
    events.push_back("status " + text);
  };
  int connected = 0, disconnected = 0;
  // Connects and disconnects are counted apart from the list, so the test does not fix their place
  // among the other events.
  client->OnConnected = [&](TIdHTTP&) { ++connected; };
  client->OnDisconnected = [&](TIdHTTP&) { ++disconnected; };

  rtl::MemoryStream source(std::string(300000, 'p'));
  std::string answer = client->Post(server.Url("/echo"), source);
  std::string host = "127.0.0.1:" + std::to_string(server.Port());
  EXPECT_EQ(events, (std::vector<std::string>{"status Resolving hostname " + host + ".",
                                              "status Connecting to " + host + ".", "status Connected.",
                                              "begin write 300000", "end write",
                                              "begin read " + std::to_string(answer.size()), "end read"}));
  EXPECT_EQ(lastWrite, 300000);
  EXPECT_EQ(lastRead, static_cast<int64_t>(answer.size()));
  EXPECT_EQ(connected, 1);
  EXPECT_TRUE(client->Connected());

  events.clear();
  client->Get(server.Url("/text"));  // on the kept connection
  // A reused connection raises no status events, and a request without a body raises no write
  // events. The 13 is the 11 characters of the address plus CR and LF.
  EXPECT_EQ(events, (std::vector<std::string>{"begin read 13", "end read"}));
  EXPECT_EQ(connected, 1);

  client->Disconnect();
  EXPECT_FALSE(client->Connected());
  EXPECT_EQ(disconnected, 1);
  // A request after Disconnect opens a new connection by itself, which raises the count to 2.
  client->Get(server.Url("/text"));
  EXPECT_EQ(connected, 2);
}

TEST_F(RequestsTest, DisconnectFromAProgressHandlerStopsTheRequest) {
  int disconnected = 0;
  client->OnDisconnected = [&](TIdHTTP&) { ++disconnected; };
  client->OnWork = [](TIdHTTP& sender, TWorkMode, int64_t) { sender.Disconnect(); };
  rtl::MemoryStream body;
  // Closing from inside the handler surfaces as an exception of the running Get, and the
  // disconnect is reported once, not again while the request unwinds.
  EXPECT_THROW(client->Get(server.Url("/file"), body), brannoch::EIdClosedSocket);
  EXPECT_FALSE(client->Connected());
  EXPECT_EQ(disconnected, 1);

  // The handler calls back into the client that is still busy; the inner request is refused and
  // the outer Get fails with it.
  client->OnWork = [](TIdHTTP& sender, TWorkMode, int64_t) { sender.Get("https://127.0.0.1:1/"); };
  EXPECT_THROW(client->Get(server.Url("/file")), brannoch::EIdException) << "no request inside a request";
  // With the handler removed the same client must work again, so neither failure may leave it
  // marked as busy.
  client->OnWork = nullptr;
  EXPECT_EQ(client->Get(server.Url("/file")), FileBytes());
}

}  // namespace
}  // namespace brannoch_test
