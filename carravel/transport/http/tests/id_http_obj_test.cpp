// The HTTP object against the gateway simulator on the direct path: a gateway route that decodes what
// it gets with the coding functions and answers a coded reply (or a broken one), the headers and
// signature as the gateway checks them, the copies, the busy reply, and the failure texts.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "brannoch/http/id_exceptions.h"
#include "brannoch/http/tests/loopback_peer.h"
#include "carravel/core/company_facts.h"
#include "carravel/core/gzip_text.h"
#include "carravel/system/tests/config_fixture.h"
#include "carravel/transport/crypto/aes_cbc.h"
#include "carravel/transport/gateway/gateway_settings.h"
#include "carravel/transport/gateway_signature.h"
#include "carravel/transport/http/id_http_obj.h"
#include "carravel/transport/http/id_http_obj_errors.h"
#include "carravel/transport/pipe/pipe_channel.h"
#include "carravel/transport/http/id_http_obj_origin.h"
#include "carravel/transport/http/id_http_obj_wininet.h"
#include "carravel/transport/http/idhttp_records.h"
#include "carravel/transport/http/tests/simulator_client.h"
#include "carravel/transport/http/zb_tls_http.h"
#include "carravel/transport/pipe/tests/scripted_peer.h"
#include "common/intf/global_var_intf.h"
#include "common/tests/fake_global_var.h"
#include "common/tests/fake_kjywr_info.h"
#include "gateway/gateway_protocol.h"
#include "gateway/gateway_server.h"
#include "gateway/standard_routes.h"
#include "host/salted_cipher.h"
#include "rtl/base64.h"
#include "rtl/digest.h"
#include "rtl/encoding.h"
#include "rtl/hex.h"
#include "rtl/json_parse.h"
#include "rtl/tests/real_time.h"
#include "win/window.h"
#include "win/last_error.h"
#include "win/registry.h"
#include "win/window_class.h"
#include "win/wininet.h"

namespace carravel {
namespace {

namespace fs = std::filesystem;
using testing::ServiceHost;

// These values come back in the header checks. Outside::Reset restores the token but not the mac,
// so a test that changed the mac would pass its value on to the tests after it.
rtl::ComPtr<common::testing::FakeGlobalVar> MacGlobals() {
  auto globals = rtl::MakeCom<common::testing::FakeGlobalVar>();
  globals->token = "tok-1";
  globals->mac = "00-1A-2B-3C-4D-5E";
  return globals;
}

// The company and global variables every request of this program reads (the accessors keep the first).
struct Outside {
  rtl::ComPtr<common::testing::FakeKjywrInfo> company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  rtl::ComPtr<common::testing::FakeGlobalVar> globals = MacGlobals();

  // The object is created on first use and is not deleted, so the two registered objects last for
  // the whole process, as long as an accessor may hold them.
  static Outside& Instance() {
    static Outside* outside = new Outside();
    return *outside;
  }

  // Changes the shared objects in place, because an accessor that has kept the first object would
  // not see a new one. The empty entity is assigned first so that no field set by an earlier test
  // survives.
  void Reset() {
    company->company = common::TKjywrEntity{};
    company->company.DJXH = "10114403000012345";
    company->company.KJYWRBM = "91440300MA5XXXXX1";
    company->company.ZGSWJG = "14403050000";
    company->company.BSRXM = "张三";
    globals->token = "tok-1";
  }

private:
  // Each object is cast to its own interface before it becomes an IInterface, so the stored
  // pointer belongs to the interface whose IID is the key.
  Outside() {
    auto& library = *ServiceHost::Instance().library;
    library.instances[{common::IKjywrInfo::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::IKjywrInfo*>(company.Get()));
    library.instances[{common::IGlobalVar::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::IGlobalVar*>(globals.Get()));
  }
};

// How the gateway route spoils its reply.
enum class Spoil { kNone, kEmpty, kNotQuoted, kBadBase64, kPartialBlock, kWrongKey, kTruncatedGzip };

// Nothing is escaped. Base64 has neither quotes nor backslashes, so the result is still a valid
// JSON string.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Builds the reply as gzip, then AES, then Base64, then quotes. A spoil damages one stage and
// leaves the later ones in order, so the client gets as far as the stage under test before it
// fails.
std::string CodedReply(const std::string& json, const AesKey& key, Spoil spoil) {
  std::string zipped = GzipBytes(json);
  // Cut before the encryption, so the cipher still has whole blocks and deciphers well, and just
  // the unpacking fails.
  if (spoil == Spoil::kTruncatedGzip) zipped.resize(zipped.size() / 2);
  AesKey usedKey = key;
  // The change is made to a copy, since the caller's key also decodes the request bodies. An
  // exclusive-or with a value other than zero is sure to give a different byte.
  if (spoil == Spoil::kWrongKey) usedKey[0] ^= 0x5a;
  std::string cipher = AesEncrypt(zipped, usedKey);
  // AES works on blocks of 16 bytes, so a cipher three bytes shorter ends inside its last block:
  // 48 bytes would become 45.
  if (spoil == Spoil::kPartialBlock) cipher.resize(cipher.size() - 3);
  const std::string base64 = rtl::Base64Encode(cipher);
  switch (spoil) {
    case Spoil::kEmpty: return "";
    case Spoil::kNotQuoted: return base64;
    // Four characters outside the Base64 alphabet replace the first four, so the length stays the
    // same and the characters alone are at fault.
    case Spoil::kBadBase64: return Quoted("@@@@" + base64.substr(4));
    // Takes the unspoiled reply and the kinds whose damage was already done above, before the
    // Base64 step.
    default: return Quoted(base64);
  }
}

// The tests compare this text byte for byte with the decoded reply, so its UTF-8 characters and
// the errorCode, which is the string "null" and not a JSON null, must come through unchanged.
const char kReplyJson[] = R"({"data":"办理成功","errorCode":"null","errorMessage":"","reason":"","type":"SUCCESS"})";

// Runs a gateway server and a client pointed at it. A test sets the members that shape the next
// reply, posts through http_, then reads what the server received through Seen() and what the
// client left on disk through Copies().
class IdHttpObjTest : public ::testing::Test {
protected:
  // The host is prepared before Outside registers its objects in the host's library, and the key
  // is ready before a route can answer. The server is started before the client is pointed at it.
  void SetUp() override {
    ServiceHost::Instance().Prepare(folder_.Path() + "/");
    testing::InstallBaseFuncs();
    Outside::Instance().Reset();
    // The key comes from the application id that the client sends as reqsource, so the route can
    // open the client's bodies and the client can open the route's replies.
    key_ = AesKeyFromText(AesKeyText("KHD_001"));
    server_.Routes().Add("POST", "/dkdj/api/task0232", [this](const gateway::GatewayRequest& request) {
      return Answer(request);
    });
    server_.Routes().Add("POST", "/plain/task", [this](const gateway::GatewayRequest& request) {
      return Answer(request);
    });
    server_.Start();
    http_ = rtl::MakeCom<TIdHttpObj>();
    ASSERT_TRUE(testing::UseSimulator(*http_, server_, folder_.Path() + "/copies/")) << http_->GetLastErrorText();
    // The outer two arguments name the packing and the middle two the cipher. The BASIC test
    // changes just the middle two.
    http_->SetCoding("gzip", "AES", "AES", "gzip");
  }
  // The asynchronous test has already released http_ and the closed-port test has already stopped
  // the server, so both steps must also work the second time.
  void TearDown() override {
    http_.Reset();  // its connection closed first, so that the server need not wait for it
    server_.Stop();
  }

  // Serves both routes. It keeps the request before it builds the reply, so a request whose reply
  // is spoiled is still found by Seen().
  gateway::GatewayReply Answer(const gateway::GatewayRequest& request) {
    std::lock_guard lock(mutex_);
    seen_.push_back(request);
    gateway::GatewayReply reply;
    reply.body = CodedReply(replyJson_, key_, spoil_);
    if (!setCookie_.empty()) reply.headers.push_back({"Set-Cookie", setCookie_});
    if (onAnswer_) onAnswer_();
    return reply;
  }

  // The body the route received, decoded as the gateway decodes it.
  std::string DecodedBody(const gateway::GatewayRequest& request) const {
    // Undoes the client's coding from the outside in: Base64, then AES, then gzip. A body that is
    // not Base64 counts as empty text, so an empty optional is not read.
    return GunzipBytes(AesDecrypt(rtl::Base64Decode(request.body).value_or(""), key_));
  }

  // Returns a copy made under the lock, so a test can go through the requests while the server may
  // still add to the list.
  std::vector<gateway::GatewayRequest> Seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

  // The files under the copies' folder of the kind, by name.
  std::vector<fs::path> Copies(const std::string& kind) const {
    std::vector<fs::path> files;
    // The folder is that of the company number set by Outside::Reset. Copies of a post for another
    // company lie elsewhere and are not counted here.
    const fs::path folder = fs::path(folder_.Path()) / "copies" / "10114403000012345";
    // Iterating over a missing folder would throw, so a post that left no copies gives an empty
    // list instead.
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      // The kind is the name of the folder directly above the file. Any folder levels between the
      // company's folder and that one make no difference.
      if (entry.is_regular_file() && entry.path().parent_path().filename() == kind) files.push_back(entry.path());
    }
    return files;
  }

  std::string Url(const std::string& path) const { return server_.Url(path); }

  // Members are destroyed in reverse order, so the folder, declared first, outlasts the server and
  // the client that use paths inside it.
  rtl::testing::TempFolder folder_;
  gateway::GatewayServer server_;
  rtl::ComPtr<TIdHttpObj> http_;
  AesKey key_{};
  std::mutex mutex_;
  // Filled by the route and read by the test, so both sides go through mutex_.
  std::vector<gateway::GatewayRequest> seen_;
  std::string replyJson_ = kReplyJson;
  Spoil spoil_ = Spoil::kNone;
  std::string setCookie_;
  std::function<void()> onAnswer_;
};

// The request's custom header names in the order the engine wrote them.
std::vector<std::string> HeaderNames(const std::string& text) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    // The last line may lack its line break. For "Cookie:\r\nDate: 5" the second line starts at 9,
    // its end becomes the text's size of 16, and the next start of 18 ends the loop.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // A line without a colon is taken whole, because find then returns npos and substr stops at
    // the end of the line.
    names.push_back(line.substr(0, line.find(':')));
    start = end + 2;
  }
  return names;
}

TEST_F(IdHttpObjTest, GatewayPostIsSignedCodedAndItsReplyDecoded) {
  const std::string body = R"({"djxh":"10114403000012345","nd":"2026"})";
  std::string reply;
  ASSERT_TRUE(http_->PostByJson(Url("/dkdj/api/task0232"), body, reply, false)) << http_->GetLastErrorText();
  EXPECT_EQ(reply, kReplyJson);
  EXPECT_EQ(http_->GetResponseCode(), 200);
  EXPECT_EQ(http_->GetLastErrorCode(), 0);

  const auto seen = Seen();
  ASSERT_EQ(seen.size(), 1u);
  const auto& request = seen[0];
  EXPECT_EQ(DecodedBody(request), body);
  EXPECT_EQ(request.Header("Content-Type"), "application/json");
  EXPECT_EQ(request.Header("reqsource"), "KHD_001");
  EXPECT_EQ(request.Header("REQ-ENCRYPTION"), "AES");
  EXPECT_EQ(request.Header("REQ-ZIP"), "gzip");
  EXPECT_EQ(request.Header("djxh"), "10114403000012345");
  EXPECT_EQ(request.Header("nsrsbh"), "91440300MA5XXXXX1");
  EXPECT_EQ(request.Header("swjgdm"), "14403050000");
  EXPECT_EQ(request.Header("mac"), "00-1A-2B-3C-4D-5E");
  EXPECT_EQ(request.Header("token"), "tok-1");
  // The length alone is checked, since the value differs from post to post. The copies test ties
  // the value itself to the file names.
  EXPECT_EQ(request.Header("sequenceid").size(), 32u);
  // bsryxx: the person as JSON, AES without gzip, Base64.
  const std::string person = rtl::Utf8ToGbkLossy(R"({"dzdah":"000000000","xm":"张三"})");
  const std::string bsryxx = AesDecrypt(rtl::Base64Decode(request.Header("bsryxx")).value_or(""), key_);
  EXPECT_EQ(bsryxx.substr(0, person.size()), person);
  // The decrypted text keeps its padding, which fills the last block or adds a full one. The
  // person has 33 bytes in GBK, so 33 / 16 + 1 gives 3 blocks and 48 bytes; a text of 32 bytes
  // would also give 48.
  EXPECT_EQ(bsryxx.size(), (person.size() / 16 + 1) * 16);

  // The gateway's check: the path from "/dkdj/" signed under the application id's secret.
  const std::string digest = rtl::HexUpper(rtl::Sha256(rtl::Base64Encode(body)));
  // The header must be a plain whole number: stoll throws on text that does not start with one,
  // and the number is written back into the signed text below.
  const int64_t date = std::stoll(request.Header("Date"));
  const std::string secret = SigningSecret(CarravelSettingsFile(), "KHD_001");
  EXPECT_EQ(request.Header("Authorization"),
            AuthorizationValue("KHD_001", secret, "POST\n" + digest + "\napplication/json\n" + std::to_string(date) +
                                                      "\n/dkdj/api/task0232"));

  // The header set in its order, empty values left out (the test host knows no version), the cookie
  // line first.
  EXPECT_EQ(HeaderNames(http_->GetRequestHeaders()),
            (std::vector<std::string>{"Cookie", "sequenceid", "Authorization", "Date", "djxh", "nsrsbh", "reqsource", "REQ-ENCRYPTION", "REQ-ZIP", "swjgdm", "mac", "bsryxx",
                                      "token"}));
  // Without a stored cookie the line is still written, with nothing after the colon: seven
  // characters and the line break make the nine compared here.
  EXPECT_EQ(http_->GetRequestHeaders().substr(0, 9), "Cookie:\r\n");
}

TEST_F(IdHttpObjTest, AUrlWithoutDkdjIsSignedWhole) {
  std::string reply;
  const std::string url = Url("/plain/task");
  ASSERT_TRUE(http_->PostByJson(url, "{}", reply, false)) << http_->GetLastErrorText();
  const auto request = Seen().at(0);
  const std::string digest = rtl::HexUpper(rtl::Sha256(rtl::Base64Encode("{}")));
  const std::string secret = SigningSecret(CarravelSettingsFile(), "KHD_001");
  // The last line of the signed text is the full URL with scheme, host and port, where a gateway
  // URL gives just its part from "/dkdj/". The other lines are built as for a gateway post.
  EXPECT_EQ(request.Header("Authorization"),
            AuthorizationValue("KHD_001", secret,
                               "POST\n" + digest + "\napplication/json\n" + request.Header("Date") + "\n" + url));
}

TEST_F(IdHttpObjTest, CopiesOfOnePostShareItsSequenceIdAndAreTheUsersOnly) {
  std::string reply;
  ASSERT_TRUE(http_->PostByJson(Url("/dkdj/api/task0232"), "{\"a\":1}", reply, false));
  const std::string sequenceId = Seen().at(0).Header("sequenceid");
  const auto sent = Copies("Request");
  const auto received = Copies("Response");
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(received.size(), 1u);
  // The file name ends in a dot and the sequenceid, so the id is what the path's extension
  // returns, dot included.
  EXPECT_EQ(sent[0].extension(), "." + sequenceId);
  EXPECT_EQ(received[0].extension(), "." + sequenceId);
  EXPECT_NE(sent[0].filename().string().find("_s_task0232."), std::string::npos) << sent[0];
  EXPECT_NE(received[0].filename().string().find("_r_task0232."), std::string::npos) << received[0];
  // The copies hold the coded bytes as they travelled, not the plain JSON, so the sent one equals
  // the body the server received.
  EXPECT_EQ(rtl::testing::ReadBytes(sent[0].string()), Seen().at(0).body);
  // The reply is built a second time and must come out identical, so this check depends on the
  // packing and the cipher giving the same bytes for the same input.
  EXPECT_EQ(rtl::testing::ReadBytes(received[0].string()), CodedReply(kReplyJson, key_, Spoil::kNone));
  struct stat info {};
  ASSERT_EQ(::stat(sent[0].c_str(), &info), 0);
  // The mask removes the file type bits and leaves the permissions: read and write for the owner
  // on the file, and on its folder below the owner's full access with none for others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(sent[0].parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(IdHttpObjTest, AnEmptyCompanySendsNoCompanyHeaders) {
  Outside::Instance().company->company = common::TKjywrEntity{};
  std::string reply;
  ASSERT_TRUE(http_->PostByJson(Url("/dkdj/api/task0232"), "{}", reply, false)) << http_->GetLastErrorText();
  const auto request = Seen().at(0);
  // Goes through the raw header list, because a lookup by name gives an empty text for a header
  // sent without a value and could not show that the line was left out.
  for (const char* name : {"djxh", "nsrsbh", "swjgdm", "ip"}) {
    for (const auto& [header, value] : request.headers) EXPECT_FALSE(rtl::SameText(header, name)) << name;
  }
  // The application id does not come from the company, so it is still sent.
  EXPECT_EQ(request.Header("reqsource"), "KHD_001");
}

// A worker posting for the company current when it began: the shared company object is not read.
TEST_F(IdHttpObjTest, APostOnAThreadThatPinnedItsCompanyGoesOutForThatCompany) {
  // The four values are given in the order djxh, nsrsbh, swjgdm and person name. They differ from
  // those in the shared company object, so a header read from that object would fail the checks.
  const PinnedCompany pinned({"10114403000099990001", "91440300MA5YYYYY2", "14403060000", "李四"});
  std::string reply;
  ASSERT_TRUE(http_->PostByJson(Url("/dkdj/api/task0232"), "{}", reply, false)) << http_->GetLastErrorText();
  const auto request = Seen().at(0);
  EXPECT_EQ(request.Header("djxh"), "10114403000099990001");
  EXPECT_EQ(request.Header("nsrsbh"), "91440300MA5YYYYY2");
  EXPECT_EQ(request.Header("swjgdm"), "14403060000");
  const std::string person = AesDecrypt(rtl::Base64Decode(request.Header("bsryxx")).value_or(""), key_);
  EXPECT_NE(person.find(rtl::Utf8ToGbkLossy("\"xm\":\"李四\"")), std::string::npos);
  // The copies go under the pinned company's number too. Copies() looks in the default company's
  // folder and would not find them.
  EXPECT_TRUE(fs::exists(fs::path(folder_.Path()) / "copies" / "10114403000099990001"));
}

TEST_F(IdHttpObjTest, TheCookieOfAKeepingPostGoesWithTheNextRequests) {
  setCookie_ = "JSESSIONID=abc123";
  std::string reply;
  ASSERT_TRUE(http_->PostByJson(Url("/dkdj/api/task0232"), "{}", reply, false));
  // The first post is told not to keep cookies, so the one in its reply is dropped. The second
  // keeps it, and the third sends it although its own argument is false: the argument governs
  // storing, not sending.
  EXPECT_EQ(http_->Cookie(), "");
  ASSERT_TRUE(http_->PostByJson(Url("/dkdj/api/task0232"), "{}", reply, true));
  EXPECT_EQ(http_->Cookie(), "JSESSIONID=abc123");
  ASSERT_TRUE(http_->PostByJson(Url("/dkdj/api/task0232"), "{}", reply, false));
  EXPECT_EQ(Seen().at(2).Header("Cookie"), "JSESSIONID=abc123");
  EXPECT_EQ(HeaderNames(http_->GetRequestHeaders()).front(), "Cookie");
}

TEST_F(IdHttpObjTest, APostStartedInsideARunningPostOfTheSameThreadGetsTheBusyReply) {
  std::string inner;
  bool innerResult = false;
  bool entered = false;
  http_->SetOnWork([&](int32_t, int64_t, int64_t) {
    // The callback can come more than once during a post, and the inner post runs inside it. The
    // flag is set before the inner post, so just one is started.
    if (entered) return;
    entered = true;
    innerResult = http_->PostByJson(Url("/dkdj/api/task0232"), "{}", inner, false);
  });
  ASSERT_TRUE(http_->Init());
  std::string outer;
  ASSERT_TRUE(http_->PostByJson(Url("/dkdj/api/task0232"), "{}", outer, false)) << http_->GetLastErrorText();
  ASSERT_TRUE(entered);
  // The refused post counts as a success for its caller: it returns true and puts the refusal into
  // the reply as JSON, so the caller must look at the type.
  EXPECT_TRUE(innerResult);
  const auto busy = rtl::ParseJson(inner);
  EXPECT_EQ(busy["type"], "ERROR");
  EXPECT_EQ(busy["errorCode"], "-10008");
  EXPECT_EQ(busy["errorMessage"], "系统忙，请稍候重试...");
  EXPECT_TRUE(busy["data"].is_null());
  EXPECT_EQ(outer, kReplyJson);
  // One request reached the server, so the inner post was turned away before anything was sent,
  // and the outer one finished undisturbed.
  EXPECT_EQ(Seen().size(), 1u);
  const auto errors = ServiceHost::Instance().Errors();
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), "[TIdHttpObj.Post]网络通讯失败，同线程不允许重入！请求地址：" + Url("/dkdj/api/task0232"));
}

// A broken reply fails with the text of the step that could not read it. Without its quotes, or with
// characters outside Base64, a reply deciphers to nothing, which then does not unpack; a cipher cut inside
// a block makes the decryption raise, which fails the post with no text of its own (the communication
// object then shows its system-error text).
TEST_F(IdHttpObjTest, EachBrokenReplyGetsTheTextOfTheStepThatFailed) {
  // The order has a use: the case before kPartialBlock leaves code 1 and a text behind, so the
  // expected 0 and empty text show that each post clears the previous error.
  const struct {
    Spoil spoil;
    int32_t code;
    const char* text;
  } cases[] = {
      {Spoil::kEmpty, 1, "反馈报文为空"},
      {Spoil::kNotQuoted, 1, "反馈报文解压失败！"},
      {Spoil::kBadBase64, 1, "反馈报文解压失败！"},
      {Spoil::kPartialBlock, 0, ""},
      {Spoil::kWrongKey, 1, "反馈报文解压失败！"},
      {Spoil::kTruncatedGzip, 1, "反馈报文解压失败！"},
  };
  // One client serves all the cases, so a failed post must also leave it able to send the next.
  for (const auto& c : cases) {
    spoil_ = c.spoil;
    std::string reply = "untouched";
    EXPECT_FALSE(http_->PostByJson(Url("/dkdj/api/task0232"), "{}", reply, false)) << c.text;
    EXPECT_EQ(http_->GetLastErrorCode(), c.code) << c.text;
    EXPECT_EQ(http_->GetLastErrorText(), c.text);
  }
  const auto errors = ServiceHost::Instance().Errors();
  // Searches the whole log, because later cases may have added lines after the one written for the
  // cut cipher.
  EXPECT_NE(std::find(errors.begin(), errors.end(), "[DealResponseStream]异常：Invalid buffer size for decryption"),
            errors.end());
  // Nothing of a reply or a key reaches the log.
  const std::string coded = CodedReply(kReplyJson, key_, Spoil::kNone);
  for (const auto& line : ServiceHost::Instance().Errors()) {
    // Skips the opening quote and takes the next twelve characters, enough to recognise the coded
    // reply even if a line quoted just its beginning.
    EXPECT_EQ(line.find(coded.substr(1, 12)), std::string::npos) << line;
    EXPECT_EQ(line.find(SigningSecret(CarravelSettingsFile(), "KHD_001")), std::string::npos) << line;
  }
}

TEST_F(IdHttpObjTest, AHeaderValueWithALineBreakRefusesTheRequest) {
  Outside::Instance().globals->token = "tok\r\nX-Injected: 1";
  std::string reply;
  // The refusal comes as a false result with code -1, not as an exception that reaches the caller.
  EXPECT_FALSE(http_->PostByJson(Url("/dkdj/api/task0232"), "{}", reply, false));
  EXPECT_EQ(http_->GetLastErrorCode(), -1);
  // Searching backwards from position 0 can match just at the start, so this checks that the text
  // begins with the routine's name.
  EXPECT_EQ(http_->GetLastErrorText().rfind("[TIdHttpObj.PostByJson]", 0), 0u) << http_->GetLastErrorText();
  EXPECT_EQ(http_->GetLastErrorText().find("Injected"), std::string::npos);
  // The value is checked before sending: no request arrives, so not even the headers before the
  // faulty one went out.
  EXPECT_TRUE(Seen().empty());
}

TEST_F(IdHttpObjTest, NetworkFailuresGetTheirConnectionTexts) {
  // Routes can be added while the server runs, so each test brings those it needs on top of the
  // two from SetUp.
  server_.Routes().Add("POST", "/dkdj/denied", gateway::StatusRoute(401, "no"));
  server_.Routes().Add("POST", "/dkdj/broken", gateway::StatusRoute(500, "no"));
  server_.Routes().Add("POST", "/dkdj/dropped", gateway::DroppedRoute(std::string(4000, 'x')));
  server_.Routes().Add("POST", "/dkdj/slow", gateway::SlowRoute(20000, "late"));
  // Far below the slow route's 20000, so that case ends by the client's time-out and not by the
  // late answer.
  http_->Engine().ReadTimeout = 500;
  // The case for a failed connection uses port 1 of the loopback address and needs nothing to be
  // listening there. The other four reach the server and fail at the status, the wait or the
  // cut-off body.
  const std::pair<std::string, const char*> cases[] = {
      {Url("/dkdj/denied"), "用户名或口令验证失败。"},
      {Url("/dkdj/broken"), "服务器无法连接。"},
      {Url("/dkdj/slow"), "读取数据超时。"},
      {"https://127.0.0.1:1/dkdj/none", "连接服务器发生异常。"},
      {Url("/dkdj/dropped"), "服务端忙，请稍后重试。"},
  };
  for (const auto& [url, text] : cases) {
    std::string reply;
    EXPECT_FALSE(http_->PostByJson(url, "{}", reply, false)) << url;
    EXPECT_EQ(http_->GetLastErrorCode(), 1) << url;
    EXPECT_EQ(http_->GetLastErrorText(), text) << url;
  }
}

TEST(IdHttpObjErrorsTest, FailureKindsMapToTheirTextsNarrowestFirst) {
  using namespace brannoch;
  // An exception_ptr keeps the exception's real type, so one table can hold unrelated classes.
  // Derived kinds need their own text ahead of their base: a refused SOCKS connection has one, and
  // a plain EIdSocksError gets the general one. Number 10054 shows that the class counts as well:
  // as a socket error it has its own text, through the child the general one.
  const std::pair<std::exception_ptr, const char*> cases[] = {
      {std::make_exception_ptr(EIdConnClosedGracefully()), "服务端忙，请稍后重试。"},
      {std::make_exception_ptr(EIdReadTimeout()), "读取数据超时。"},
      {std::make_exception_ptr(EIdConnectTimeout()), "连接服务器超时。"},
      {std::make_exception_ptr(EIdCouldNotConnect(10061)), "连接服务器发生异常。"},
      {std::make_exception_ptr(EIdSocksServerConnectionRefusedError()), "连接被拒绝或错误的网络设置。"},
      {std::make_exception_ptr(EIdSocksServerAddressError()), "服务器地址错误。"},
      {std::make_exception_ptr(EIdSocketError(10054)), "网络故障无法提交数据。"},
      {std::make_exception_ptr(EIdHTTPProtocolException(401, "HTTP/1.1 401 Unauthorized", "")), "用户名或口令验证失败。"},
      {std::make_exception_ptr(EIdHTTPProtocolException(502, "HTTP/1.1 502 Bad Gateway", "")), "服务器无法连接。"},
      {std::make_exception_ptr(EIdSocksError("General failure.")), "服务器连接异常。"},
      {std::make_exception_ptr(rtl::Exception("无法建立子进程")), "服务器连接异常。"},
      // Through the child: its answer's socket error number tells a connection never made.
      {std::make_exception_ptr(EPipeReplyError(10061, "Socket Error # 10061\r\nConnection refused.")),
       "连接服务器发生异常。"},
      {std::make_exception_ptr(EPipeReplyError(11001, "Socket Error # 11001\r\nHost not found.")), "连接服务器发生异常。"},
      {std::make_exception_ptr(EPipeReplyError(10054, "Socket Error # 10054\r\nConnection reset by peer.")),
       "服务器连接异常。"},
      {std::make_exception_ptr(EPipeReplyError(-1, "Read timed out.")), "服务器连接异常。"},
  };
  for (const auto& [failure, text] : cases) {
    try {
      // Thrown again and caught by the base reference, the exception reaches ConnectionErrorText
      // as it would in a handler of the client, with its real type intact.
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      EXPECT_EQ(ConnectionErrorText(e), text) << e.what();
    }
  }
}

TEST(IdHttpObjOriginTest, OriginsCompareHostAndPort) {
  // The origin is host and port without the scheme. Brackets are removed, letters become lower
  // case, and a missing port becomes 443 for https or 80 for http, so different spellings of one
  // address compare equal.
  EXPECT_EQ(UrlOrigin("https://127.0.0.1:8443/dkdj/x"), "127.0.0.1:8443");
  EXPECT_EQ(UrlOrigin("https://[127.0.0.1]:8443/dkdj/x"), "127.0.0.1:8443");
  EXPECT_EQ(UrlOrigin("HTTPS://Example.COM/a"), "example.com:443");
  // The host also ends at a question mark, so a query that follows it without a slash does not
  // become part of the name.
  EXPECT_EQ(UrlOrigin("http://example.com?x=1"), "example.com:80");
  // The whole host is compared, so a name that merely begins with the gateway's name has another
  // origin.
  EXPECT_NE(UrlOrigin("https://example.com:8443/"), UrlOrigin("https://example.com.evil:8443/"));
}

TEST_F(IdHttpObjTest, TestConnectionIsAGetAnsweredWith200) {
  server_.Routes().Add("GET", "/", gateway::TextRoute("ok"));
  EXPECT_TRUE(http_->TestConnection(Url("/")));
  EXPECT_EQ(http_->GetResponseCode(), 200);
  EXPECT_FALSE(http_->TestConnection(Url("/missing")));
  // An answer other than 200 puts the HTTP status itself into the error code, whereas the blank
  // URL below gives 1.
  EXPECT_EQ(http_->GetLastErrorCode(), 404);
  EXPECT_EQ(http_->GetLastErrorText(), "升级网络路径URL下升级包文件不存在，请与服务商联系。");
  // A URL of blanks counts as empty and fails with its own text.
  EXPECT_FALSE(http_->TestConnection("  "));
  EXPECT_EQ(http_->GetLastErrorCode(), 1);
  EXPECT_EQ(http_->GetLastErrorText(), "URL为空！");
  // The engine's read time-out is its own again.
  EXPECT_EQ(http_->Engine().ReadTimeout, 120000);
}

TEST_F(IdHttpObjTest, SettingsResetToTheirDefaultsAndHeadersAreSetByLines) {
  http_->SetPort(8443);
  http_->SetVerifyPeer(true);
  // The blanks around host, user and password are there to be trimmed, as the getters show for the
  // first two.
  http_->SetProxy(2, " proxy.local ", 1080, 0, " user ", " secret ");
  EXPECT_TRUE(http_->GetProxyEnabled());
  EXPECT_EQ(http_->GetProxyHost(), "proxy.local");
  EXPECT_EQ(http_->GetProxyUser(), "user");
  // Port, peer check and proxy were all changed above, so the defaults checked next come from the
  // reset and not from the object's first state.
  http_->ResetSettings();
  EXPECT_EQ(http_->GetPort(), 80);
  EXPECT_EQ(http_->GetProxyPort(), 8080);
  EXPECT_EQ(http_->GetVerifyDepth(), 2);
  EXPECT_FALSE(http_->GetVerifyPeer());
  EXPECT_FALSE(http_->GetProxyEnabled());
  EXPECT_EQ(http_->GetProxyHost(), "");
  EXPECT_TRUE(http_->GetDeleteTempFiles());
  // In seconds: 120 here corresponds to the engine's read time-out of 120000 milliseconds.
  EXPECT_EQ(http_->GetTimeout(), 120);
  EXPECT_NE(http_->GetTempFolder().find("TEMP\\HTTPTEMP\\"), std::string::npos);

  // Lines are name=value with blanks trimmed on both sides. A line with an empty name ends the
  // reading, so X-Three after it is not taken.
  http_->SetRequestHeaders("X-One = a \nX-Two=b\n=stop\nX-Three=c");
  EXPECT_EQ(http_->GetRequestHeaders().find("X-Three"), std::string::npos);
  EXPECT_NE(http_->GetRequestHeaders().find("X-One: a"), std::string::npos);
  EXPECT_NE(http_->GetRequestHeaders().find("X-Two: b"), std::string::npos);
}

}  // namespace
}  // namespace carravel

namespace carravel {
namespace {

// The text post runs through the real child; the gateway's headers go to the gateway's host and port only.
TEST_F(IdHttpObjTest, APlainTextPostCarriesTheGatewayHeadersToTheGatewayOnly) {
  server_.Routes().Add("POST", "/echo", gateway::EchoHeadersRoute());
  std::string reply;
  // This post comes first because it builds the gateway headers that the text post is then
  // expected to carry, among them the token.
  ASSERT_TRUE(http_->PostByJson(Url("/dkdj/api/task0232"), "{}", reply, false)) << http_->GetLastErrorText();
  http_->SetRequestHeaders("X-Own=mine");

  std::string answer;
  ASSERT_TRUE(http_->PostText(Url("/echo"), "plain", answer)) << http_->GetLastErrorText();
  auto headers = rtl::ParseJson(answer);
  EXPECT_EQ(headers.value("token", ""), "tok-1");
  EXPECT_EQ(headers.value("X-Own", ""), "mine");
  ASSERT_NE(http_->Engine().Channel(), nullptr);
  EXPECT_TRUE(http_->Engine().Channel()->IsConnected());  // the child made the call
  EXPECT_FALSE(http_->Engine().UseChild());                // and was asked for this call only

  // The same server and port under another host name. Origins are compared as text and not by the
  // address they lead to, so this counts as a foreign host.
  const std::string otherHost = "https://localhost:" + std::to_string(server_.Port()) + "/echo";
  ASSERT_TRUE(http_->PostText(otherHost, "plain", answer)) << http_->GetLastErrorText();
  headers = rtl::ParseJson(answer);
  for (const char* name : {"token", "Authorization", "bsryxx", "sequenceid", "djxh", "mac"}) {
    EXPECT_FALSE(headers.contains(name)) << name;
  }
  // Headers set by the caller go to every host; just the gateway's own set is held back.
  EXPECT_EQ(headers.value("X-Own", ""), "mine");
}

}  // namespace
}  // namespace carravel

namespace carravel {
namespace {

// "BASIC": the host's file cipher under the settings' pass phrase instead of AES; its working files go.
TEST_F(IdHttpObjTest, BasicCodingGoesThroughTheHostsFileCipher) {
  // Read from the same settings file as the client uses, so the route can open the request and
  // seal a reply that the client can open.
  const std::string passPhrase = BasicPassPhrase(CarravelSettingsFile());
  ASSERT_EQ(passPhrase, "wopr6138");
  std::string received;
  server_.Routes().Add("POST", "/dkdj/basic", [&](const gateway::GatewayRequest& request) {
    // Undoes the request's coding in the same order as for AES: Base64, then the cipher, then
    // gzip.
    received = GunzipBytes(host::DecryptSalted(rtl::Base64Decode(request.body).value_or(""), passPhrase));
    gateway::GatewayReply reply;
    reply.body = Quoted(rtl::Base64Encode(host::EncryptSalted(GzipBytes(kReplyJson), passPhrase)));
    return reply;
  });
  http_->SetCoding("gzip", "BASIC", "BASIC", "gzip");
  const fs::path hostTemp = testing::BaseFuncsTempFolder();
  // Noted before the post, so that the later check cannot blame the post for files that were
  // already there. Existence is asked first, as is_empty throws for a missing folder.
  const bool hostTempWasEmpty = !fs::exists(hostTemp) || fs::is_empty(hostTemp);
  std::string reply;
  const bool posted = http_->PostByJson(Url("/dkdj/basic"), R"({"x":"基本"})", reply, false);
  ASSERT_TRUE(posted) << http_->GetLastErrorText();
  // The host's file behind the stem's name is gone.
  EXPECT_TRUE(hostTempWasEmpty && fs::is_empty(hostTemp));
  EXPECT_EQ(received, R"({"x":"基本"})");
  EXPECT_EQ(reply, kReplyJson);
  for (const char* kind : {"Request", "Response"}) {
    // The working files of this coding lie directly under the copies' folder, not in a company's.
    // The folders must exist, which shows that they were used, and be empty, which shows that the
    // files were removed.
    const fs::path folder = fs::path(folder_.Path()) / "copies" / kind;
    ASSERT_TRUE(fs::is_directory(folder)) << kind;
    EXPECT_TRUE(fs::is_empty(folder)) << kind;
  }

  // A reply the cipher cannot open fails with its text, and leaves no working file either.
  server_.Routes().Add("POST", "/dkdj/basic", gateway::TextRoute(Quoted(rtl::Base64Encode("not sealed"))));
  EXPECT_FALSE(http_->PostByJson(Url("/dkdj/basic"), "{}", reply, false));
  // The reply is quoted Base64, so it passes the first steps and fails in the cipher, which has a
  // text of its own here where a wrong AES key shows up as an unpacking failure.
  EXPECT_EQ(http_->GetLastErrorCode(), 1);
  EXPECT_EQ(http_->GetLastErrorText(), "反馈报文解密失败！");
  EXPECT_TRUE(fs::is_empty(fs::path(folder_.Path()) / "copies" / "Response"));
}

}  // namespace
}  // namespace carravel

namespace carravel {
namespace {

// A stand-in for the child on both pipes: the synchronous side tells its main window (a window of this
// test) and serves the end; message 2027 to that window connects the asynchronous pipe, whose posts are
// answered in arrival order with what the gateway route answers for them.
class StandInChild {
public:
  using Route = std::function<std::string(const std::string& url, const std::string& body)>;

  // The order matters: Current() and the window come first, because the engine may ask for the
  // window as soon as the synchronous side answers, and the thread starts last, once its peer is
  // connected.
  StandInChild(TZbTLSHttp& engine, Route route) : engine_(engine), route_(std::move(route)) {
    // A window class is registered for the whole process, so the static initialiser does it once,
    // however many objects are made.
    static const bool registered = [] {
      win::WNDCLASS wc;
      wc.lpfnWndProc = &StandInChild::WindowProc;
      wc.lpszClassName = "IdHttpObjStandInChild";
      win::RegisterClass(wc);
      return true;
    }();
    (void)registered;
    Current() = this;
    window_ = win::CreateWindow("IdHttpObjStandInChild", "", 0, 0, 0, 0, 0, win::HWND_MESSAGE, 0, 0, nullptr);
    TServerPipeComm& channel = engine.EnsureChannel();
    EXPECT_FALSE(channel.IsConnected());  // the question makes the channel serve its pipe
    syncPeer_ = std::make_unique<testing::ScriptedPeer>(channel.GetPipeName());
    EXPECT_TRUE(syncPeer_->Connected()) << channel.GetPipeName();
    // Waits with messages being pumped until the channel counts its client, so the engine finds a
    // connected child and has no need to start one.
    EXPECT_TRUE(testing::PumpUntil([&] { return channel.ClientCount() == 1; })) << channel.ClientCount();
    syncThread_ = std::thread([this] { ServeSync(); });
  }
  // JoinSync must have been called before: destroying a std::thread that is still joinable ends
  // the program. The asynchronous peer exists just when the connect message came, hence the check.
  ~StandInChild() {
    if (asyncPeer_) asyncPeer_->Request("sys.exitApp", 0);
    if (asyncThread_.joinable()) asyncThread_.join();
    // Cleared before the window goes, so that a late connect message is handled as an ordinary one
    // and not sent to an object being destroyed.
    Current() = nullptr;
    win::DestroyWindow(window_);
  }
  // Ends the synchronous side (the engine says "sys.exitApp" as it goes).
  void JoinSync() { syncThread_.join(); }

private:
  // A window procedure is a plain function without an object, so it finds the running one here.
  // That allows one such object at a time.
  static StandInChild*& Current() {
    static StandInChild* current = nullptr;
    return current;
  }
  static win::LRESULT WindowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    if (message == kConnectAsyncPipe && Current() != nullptr) {
      Current()->ConnectAsync();
      return 0;
    }
    return win::DefWindowProc(hwnd, message, wParam, lParam);
  }

  void ServeSync() {
    while (auto message = syncPeer_->Read()) {
      // The window handle travels as decimal text. Other questions get an empty content, which
      // keeps the engine from waiting for an answer.
      const bool mainWindow = message->header.method == "idHttp.Fun_GetMainProcMainHD";
      syncPeer_->Reply(message->header, testing::ContentPayload(mainWindow ? std::to_string(window_) : ""));
      // The exit is answered before the thread ends, so the engine gets its reply while it shuts
      // down.
      if (message->header.method == "sys.exitApp") return;
    }
  }

  void ConnectAsync() {
    // The second pipe is named after the first with "_Async" added, so it is found without another
    // question to the engine.
    asyncPeer_ = std::make_unique<testing::ScriptedPeer>(engine_.EnsureChannel().GetPipeName() + "_Async");
    asyncThread_ = std::thread([this] { ServeAsync(); });
  }

  void ServeAsync() {
    while (auto message = asyncPeer_->Read()) {
      // Messages other than a post are skipped without a reply.
      if (message->header.method != "asynHttp.AsynPost") continue;
      size_t offset = 0;
      auto request = brannoch::TakeRecord(message->payload, &offset, brannoch::kHttpRequestLayout);
      brannoch::WireRecord response = brannoch::WireRecord::Empty(brannoch::kHttpResponseLayout);
      response.SetInt(http_response::kResponseCode, 200);
      // The field constants are byte offsets in the record, and the texts take 8 bytes each, so
      // dividing by 8 gives the index: an offset of 16 would be texts[2]. SetInt takes the offset
      // itself.
      response.texts[http_response::kResponseText / 8] = "HTTP/1.1 200 OK";
      response.texts[http_response::kBody / 8] =
          route_(request->texts[http_datas::kUrl / 8], request->texts[http_datas::kBody / 8]);
      std::string payload;
      brannoch::AppendRecord(payload, response);
      asyncPeer_->Reply(message->header, payload);
    }
  }

  TZbTLSHttp& engine_;
  Route route_;
  win::HWND window_ = 0;
  std::unique_ptr<testing::ScriptedPeer> syncPeer_;
  std::unique_ptr<testing::ScriptedPeer> asyncPeer_;
  std::thread syncThread_;
  std::thread asyncThread_;
};

TEST_F(IdHttpObjTest, AsynchronousGatewayPostsAreFetchedDecodedWithTheirCopies) {
  std::mutex bodiesLock;
  std::vector<std::string> bodies;
  // Created before the first post, so the engine already has a connected channel when it needs the
  // asynchronous pipe.
  auto child = std::make_unique<StandInChild>(http_->Engine(), [&](const std::string& url, const std::string& coded) {
    gateway::GatewayRequest request;
    request.body = coded;
    std::lock_guard lock(bodiesLock);
    bodies.push_back(DecodedBody(request));
    // The reply repeats the request's body and the last part of its URL, so each fetched reply can
    // be matched to its post: a URL ending in "/task0102" gives the reason "task0102".
    const nlohmann::json reply{{"data", bodies.back()}, {"errorCode", "null"}, {"errorMessage", ""},
                               {"reason", url.substr(url.rfind('/') + 1)}, {"type", "SUCCESS"}};
    return CodedReply(reply.dump(), key_, Spoil::kNone);
  });
  const int32_t batch = http_->NewBatchNo();
  std::vector<int32_t> handles;
  for (const char* task : {"task0101", "task0102", "task0103"}) {
    handles.push_back(http_->AsynPostByJson(batch, Url(std::string("/dkdj/api/") + task), R"({"t":")" + std::string(task) + "\"}"));
    // A handle of 0 means that the post was not accepted.
    ASSERT_NE(handles.back(), 0) << http_->GetLastErrorText();
  }
  std::vector<std::string> reasons;
  // The pending count is what remains after the fetch, so three posts give 2, 1 and 0. The
  // variables start with values that a successful fetch must replace.
  for (int expectedPending = 2; expectedPending >= 0; --expectedPending) {
    std::string reply;
    int32_t pending = -1;
    int32_t handle = 0;
    ASSERT_TRUE(http_->FetchJsonData(batch, reply, pending, handle, false, 0)) << http_->GetLastErrorText();
    EXPECT_EQ(pending, expectedPending);
    EXPECT_NE(std::find(handles.begin(), handles.end(), handle), handles.end());
    const auto json = rtl::ParseJson(reply);
    reasons.push_back(json["reason"]);
    // The body named by the reply's reason must be the one in its data, so a mix-up between two
    // posts would show.
    EXPECT_EQ(json["data"], R"({"t":")" + reasons.back() + "\"}");
  }
  // The order in which replies are fetched is not part of the check, so the names are sorted
  // before the comparison.
  std::sort(reasons.begin(), reasons.end());
  EXPECT_EQ(reasons, (std::vector<std::string>{"task0101", "task0102", "task0103"}));
  // Each fetch is logged as the entry and exit of its routine.
  std::vector<std::string> fetchLines;
  for (const auto& line : ServiceHost::Instance().library->debugger->lines) {
    if (line.text.starts_with("TIdHttpObj.FetchJsonData ")) fetchLines.push_back(line.kind + " " + line.text);
  }
  const std::vector<std::string> oneFetch{"Enter TIdHttpObj.FetchJsonData 获取反馈",
                                          "Leave TIdHttpObj.FetchJsonData 结束获取反馈"};
  EXPECT_EQ(fetchLines, (std::vector<std::string>{oneFetch[0], oneFetch[1], oneFetch[0], oneFetch[1], oneFetch[0],
                                                   oneFetch[1]}));

  // Each reply's copy is named by its own request's sequenceid.
  const auto sent = Copies("Request");
  const auto received = Copies("Response");
  ASSERT_EQ(sent.size(), 3u);
  ASSERT_EQ(received.size(), 3u);
  for (const auto& copy : received) {
    const std::string name = copy.filename().string();
    // Skips the three characters of "_r_" and takes the eight of the task name, so "_r_task0101."
    // gives "task0101". A task name of another length would need another number here.
    const std::string task = name.substr(name.find("_r_") + 3, 8);
    const auto request = std::find_if(sent.begin(), sent.end(), [&](const fs::path& p) {
      return p.filename().string().find("_s_" + task) != std::string::npos;
    });
    ASSERT_NE(request, sent.end()) << name;
    EXPECT_EQ(request->extension(), copy.extension()) << name;
  }
  // The order of these steps matters. Releasing the client brings the exit message that JoinSync
  // waits for, and the child's reference to the engine must not be used after that.
  http_->ClearBatch(batch);
  http_.Reset();  // the engine says "sys.exitApp" to the synchronous side
  child->JoinSync();
  child.reset();
}

}  // namespace
}  // namespace carravel

namespace carravel {
namespace {

// With TLS 1 configured the set-up starts the child, and the gateway post goes through it alike.
TEST_F(IdHttpObjTest, AGatewayPostThroughTheChildIsDecodedAlike) {
  http_->SetSSLMethod(3);
  ASSERT_TRUE(http_->Init()) << http_->GetLastErrorText();
  ASSERT_NE(http_->Engine().Channel(), nullptr);
  EXPECT_TRUE(http_->Engine().Channel()->IsConnected());
  std::string reply;
  ASSERT_TRUE(http_->PostByJson(Url("/dkdj/api/task0232"), R"({"via":"child"})", reply, true))
      << http_->GetLastErrorText();
  EXPECT_EQ(reply, kReplyJson);
  EXPECT_EQ(DecodedBody(Seen().at(0)), R"({"via":"child"})");
  EXPECT_EQ(http_->GetResponseCode(), 200);
  std::string headers;
  http_->GetResponseHeaders(headers);
  EXPECT_NE(headers.find("Content-Type"), std::string::npos) << headers;

  // The child delivers this reply without complaint. It fails in the client's own decoding, with
  // the same text as on the direct path.
  spoil_ = Spoil::kTruncatedGzip;
  EXPECT_FALSE(http_->PostByJson(Url("/dkdj/api/task0232"), "{}", reply, false));
  EXPECT_EQ(http_->GetLastErrorText(), "反馈报文解压失败！");
}

// The form and response objects the client hands out are the transport's own.
TEST_F(IdHttpObjTest, TheClientHandsOutFormAndResponseObjects) {
  auto encoder = http_->NewFormEncoder();
  encoder->AddField("ACTION_CODE", "6012");
  EXPECT_EQ(encoder->GetContentType(), "multipart/form-data; boundary=" + encoder->GetBoundary());
  // Fields are found without regard to upper and lower case.
  EXPECT_EQ(encoder->GetValueOf("action_code"), "6012");
  auto response = http_->NewResponse();
  response->SetText("<root><code>0</code><data>" + rtl::Base64Encode("pdf bytes") + "</data></root>");
  EXPECT_EQ(response->GetValueOf("code"), "0");
  // GetData returns the data element with its Base64 removed, ready to be written as bytes.
  EXPECT_EQ(response->GetData(), "pdf bytes");
  auto decoder = http_->NewFormDecoder();
  decoder->SetText("anything");
  EXPECT_EQ(decoder->GetCount(), 0);
}

// --- The WinINet request path ---

TEST(WinInetUrlTest, TheUrlSplitsIntoHostPortPathAndFlags) {
  const uint32_t secure =
      win::INTERNET_FLAG_SECURE | win::INTERNET_FLAG_NO_COOKIES | win::INTERNET_FLAG_IGNORE_CERT_CN_INVALID;
  // A missing port becomes 443 or 80 by the scheme, and so does one that is not a number, as the
  // fourth case shows with 80. The query stays with the path, and a missing path becomes "/".
  const struct {
    const char* url;
    const char* host;
    int32_t port;
    const char* path;
    uint32_t flags;
  } cases[] = {
      {"https://etax.example.cn/dkdj/api/x?a=1", "etax.example.cn", 443, "/dkdj/api/x?a=1", secure},
      {"HTTPS://etax.example.cn:8443", "etax.example.cn", 8443, "/", secure},
      {"http://10.0.0.5:8080/api", "10.0.0.5", 8080, "/api", win::INTERNET_FLAG_NO_COOKIES},
      {"http://10.0.0.5:port/api", "10.0.0.5", 80, "/api", win::INTERNET_FLAG_NO_COOKIES},
      {"http://plain", "plain", 80, "/", win::INTERNET_FLAG_NO_COOKIES},
  };
  for (const auto& c : cases) {
    const WinInetTarget target = SplitWinInetUrl(c.url);
    EXPECT_EQ(target.host, c.host) << c.url;
    EXPECT_EQ(target.port, c.port) << c.url;
    EXPECT_EQ(target.path, c.path) << c.url;
    EXPECT_EQ(target.flags, c.flags) << c.url;
  }
}

class WinInetPathTest : public IdHttpObjTest {
protected:
  // The base set-up runs first, as the root file set below belongs to its server. The application
  // is registered with the client's own secret and key text, so the gateway can check the
  // signature and decode the body.
  void SetUp() override {
    IdHttpObjTest::SetUp();
    protocol_.AddApplication("KHD_001", SigningSecret(CarravelSettingsFile(), "KHD_001"), AesKeyText("KHD_001"));
    gateway::ScriptStep step;
    step.answer = {"SUCCESS", R"({"msg":"ok"})", "", "", ""};
    protocol_.Script("dkdj/api/wininet01", {step});
    // This setting is process-wide, so TearDown empties it again. Without it the certificate of
    // the server is refused, which one test below relies on.
    win::SetInternetTrustedRoots(server_.CaFile());
  }
  void TearDown() override {
    win::SetInternetTrustedRoots("");
    IdHttpObjTest::TearDown();
  }

  // Built together with the fixture on the base class's server_, which already exists at that
  // point, so its routes are in place before the server starts.
  gateway::GatewayProtocol protocol_{server_.Routes()};
};

// The header names the path writes, in the order the server received them.
std::vector<std::string> WinInetHeaderNames(const std::vector<std::pair<std::string, std::string>>& headers) {
  static const std::set<std::string> known{"Content-Type", "sequenceid", "Authorization", "Date", "djxh",
                                           "nsrsbh", "version", "reqsource", "REQ-ENCRYPTION", "REQ-ZIP",
                                           "swjgdm", "mac", "ip", "bsryxx", "Host", "Accept", "User-Agent",
                                           "token", "Cookie"};
  std::vector<std::string> names;
  for (const auto& [name, value] : headers) {
    // The comparison is exact, so a header written with other capitals drops out of the list and
    // fails the check on the order.
    if (known.contains(name)) names.push_back(name);
  }
  return names;
}

TEST_F(WinInetPathTest, APostIsSignedCodedAndSendsItsHeaderBlockInOrder) {
  std::string reply;
  ASSERT_TRUE(http_->PostByWinInet(Url("/dkdj/api/wininet01"), R"({"nd":"2026"})", reply))
      << http_->GetLastErrorText();
  EXPECT_NE(reply.find(R"({"msg":"ok"})"), std::string::npos) << reply;
  // The verdict and the plain body come from the gateway's own check of the post, so signature and
  // coding are tested without being rebuilt here.
  const auto post = protocol_.Posts().back();
  EXPECT_EQ(post.verdict, gateway::SignatureVerdict::kValid) << gateway::VerdictName(post.verdict);
  EXPECT_EQ(post.plainBody, R"({"nd":"2026"})");
  // Unlike PostByJson, this path also writes the version and ip lines when they have no value, and
  // the token comes after the lines from Host to User-Agent.
  EXPECT_EQ(WinInetHeaderNames(post.headers),
            (std::vector<std::string>{"Content-Type", "sequenceid", "Authorization", "Date", "djxh", "nsrsbh",
                                      "version", "reqsource", "REQ-ENCRYPTION", "REQ-ZIP", "swjgdm", "mac", "ip",
                                      "bsryxx", "Host", "Accept", "User-Agent", "token"}));
  gateway::GatewayRequest received;
  received.headers = post.headers;
  EXPECT_EQ(received.Header("ip"), "");
  EXPECT_EQ(received.Header("Host"), "127.0.0.1:" + std::to_string(server_.Port()));
  EXPECT_EQ(received.Header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
  EXPECT_EQ(received.Header("sequenceid").size(), 32u);
  EXPECT_EQ(Copies("Request").size(), 1u);
  EXPECT_EQ(Copies("Response").size(), 1u);
}

TEST_F(WinInetPathTest, AUrlWithoutAPathPostsToTheRootWithItsPortAndWithoutCompanyLines) {
  // The empty company must remove its three lines altogether, while ip stays as a line, as the
  // count of 1 below shows.
  Outside::Instance().company->company = common::TKjywrEntity{};
  server_.Routes().Add("POST", "/", [this](const gateway::GatewayRequest& request) { return Answer(request); });
  std::string reply;
  ASSERT_TRUE(http_->PostByWinInet("https://127.0.0.1:" + std::to_string(server_.Port()), "{}", reply))
      << http_->GetLastErrorText();
  EXPECT_EQ(reply, kReplyJson);
  const auto request = Seen().at(0);
  // The URL ends after the port, so the path must have been filled in as "/", the route added
  // above.
  EXPECT_EQ(request.path, "/");
  EXPECT_EQ(request.Header("Host"), "127.0.0.1:" + std::to_string(server_.Port()));
  const auto names = WinInetHeaderNames(request.headers);
  for (const char* absent : {"djxh", "nsrsbh", "swjgdm", "Cookie"}) {
    EXPECT_EQ(std::count(names.begin(), names.end(), absent), 0) << absent;
  }
  EXPECT_EQ(std::count(names.begin(), names.end(), "ip"), 1);
}

TEST_F(WinInetPathTest, AnUntrustedAuthorityIsRefusedOnBothSends) {
  win::SetInternetTrustedRoots("");
  std::string reply;
  EXPECT_FALSE(http_->PostByWinInet(Url("/dkdj/api/wininet01"), "{}", reply));
  // The number in the text is WinINet's own error: 12045 is ERROR_INTERNET_INVALID_CA. No post was
  // recorded, so the body did not reach the gateway.
  EXPECT_EQ(http_->GetLastErrorText(), "服务器连接异常，请检查网络配置，错误代码：12045");
  EXPECT_TRUE(protocol_.Posts().empty());
}

TEST_F(WinInetPathTest, AClosedPortFailsWithTheCannotConnectNumber) {
  // The URL is taken while the server runs, as it contains the server's port. Stopping the server
  // then leaves that port closed.
  const std::string url = Url("/dkdj/api/wininet01");
  server_.Stop();
  std::string reply;
  EXPECT_FALSE(http_->PostByWinInet(url, "{}", reply));
  EXPECT_EQ(http_->GetLastErrorText(), "服务器连接异常，请检查网络配置，错误代码：12029");
}

// The path sets no time-out: the user's Internet Settings give the receive time-out (3 s here).
class WinInetDeadlineTest : public WinInetPathTest {
protected:
  // The registry is moved to a file in the test's folder before the value is written, so the
  // setting stays inside this test. TearDown moves it back.
  void SetUp() override {
    WinInetPathTest::SetUp();
    win::SetRegistryFile(folder_.File("registry"));
    ASSERT_TRUE(win::WriteRegistryDword(win::HKEY_CURRENT_USER,
                                        "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings",
                                        "ReceiveTimeout", 3000));
  }
  void TearDown() override {
    win::SetRegistryFile("");
    WinInetPathTest::TearDown();
  }
};

// A server that holds its answer open ends the post with a failure, long before the 40 KB body would
// be through (a minute and more): a byte every 3 ms, far above a byte a second, at the receive time-out,
// as only a kilobyte counts as progress; bursts of 1100 bytes every 2 s, which keep every time-out
// satisfied but average under a kilobyte a second, at the overall deadline (the time-out plus a second per
// kilobyte moved: about 5 s). The server sees the connection close before the body is through; with either
// limit ignored the body would come whole.
TEST_F(WinInetDeadlineTest, ADrippingServerEndsThePostWithAFailureByItsDeadline) {
  // Left to run, the single bytes would take 40000 times 3 ms, or 120 s, and the bursts 37 pieces
  // 2 s apart, more than 70 s. The bursts average 550 bytes a second.
  constexpr size_t kBodyBytes = 40000;
  const struct {
    const char* drip;
    size_t piece;
    int tickMs;
  } cases[] = {
      {"a byte every 3 ms", 1, 3},
      {"1100 bytes every 2 s", 1100, 2000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drip);
    // Declared before the server that writes to it, so it is destroyed after the server.
    peer::DripLog drip;
    peer::Server dripping(peer::Drip(kBodyBytes, c.piece, c.tickMs, &drip));
    std::string reply;
    EXPECT_FALSE(http_->PostByWinInet(dripping.Url("/dkdj/api/wininet01"), "{}", reply));
    // The bytes that came are decoded, as ever: how many came decides whether their unpacking or, when their
    // decryption raises, the read has the last word.
    const std::string text = http_->GetLastErrorText();
    EXPECT_TRUE(text == "反馈报文解压失败！" || text.starts_with("读取响应报文失败，错误代码：")) << text;
    // Waits until the server's side has ended before its counters are read, so the number of bytes
    // sent can no longer change.
    ASSERT_TRUE(drip.AwaitEnd(rtl::testing::kHangGuard)) << "the path still holds the connection";
    EXPECT_TRUE(drip.HungUp());
    EXPECT_LT(drip.Sent(), kBodyBytes);
  }
}

// What the path sees underneath: the read ends with WinINet's time-out error, not with the body's end.
// Here, as the platform's own tests cannot reach the loopback peers.
TEST_F(WinInetDeadlineTest, TheReadOfADripEndsWithTheTimeOutError) {
  peer::Server dripping(peer::Drip(40000, 1, 3));
  const win::HINTERNET session = win::InternetOpenA("", win::INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  const win::HINTERNET connection = win::InternetConnectA(
      session, "127.0.0.1", static_cast<win::INTERNET_PORT>(dripping.Port()), "", "", win::INTERNET_SERVICE_HTTP, 0, 0);
  const win::HINTERNET request = win::HttpOpenRequestA(connection, "GET", "/", "HTTP/1.1", "", nullptr, 0, 0);
  ASSERT_TRUE(win::HttpSendRequestA(request, nullptr, 0, nullptr, 0));
  char block[4096];
  win::DWORD read = 0;
  size_t total = 0;
  win::BOOL readOk = win::FALSE;
  while ((readOk = win::InternetReadFile(request, block, sizeof block, &read)) && read > 0) total += read;
  // A body that ends normally gives a successful read of 0 bytes. The false result is what tells a
  // broken read from a complete one.
  EXPECT_FALSE(readOk);
  EXPECT_EQ(win::GetLastError(), win::ERROR_INTERNET_TIMEOUT);
  EXPECT_LT(total, 40000u);
  // Closed in the reverse order of opening, since the request belongs to the connection and the
  // connection to the session.
  win::InternetCloseHandle(request);
  win::InternetCloseHandle(connection);
  win::InternetCloseHandle(session);
}

}  // namespace
}  // namespace carravel
