// Calls of the peer resolved by object and method name, answered through the encryptor's channel.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "carravel/transport/pipe/base_pipe_svr_deal.h"
#include "carravel/transport/crypto/rsa_str_encrypt.h"
#include "carravel/transport/pipe/tests/scripted_peer.h"
#include "rtl/exception.h"
#include "rtl/virtual_clock.h"

namespace carravel {
namespace {

using testing::ContentPayload;
using testing::PeerMessage;
using testing::PumpUntil;
using testing::ScriptedPeer;

// Plays the far end of an encryptor's pipe from a second thread and checks how incoming calls are
// resolved to an object and a method, and what goes back. The calls reach Probe twice, as an
// object in the encryptor's own registry and as a class in the global one, and then the encryptor
// itself. The main thread pumps messages meanwhile and reads what the script thread collected only
// after joining it. A second test compares the pipe names two processes derive from one address.
std::string ContentOf(rtl::MemoryStream& stream) {
  PipeRecordPtr content = NewPDataContent();
  ReadContent(stream, *content);
  return content->Text(content::kText);
}

// Answers through a static table shared by its instances, so the registered object and the one
// made by the factory behave alike. Echo returns the request's own text, Cancel sets a result for
// which the test expects no reply, and Fail throws, which the peer sees as an error reply.
class Probe : public PipeCallable {
public:
  static int created;

  const PipeClass& Class() const override {
    static const PipeMethodTable methods{
        {"Echo", [](PipeCallable&, PipeRecord&, rtl::MemoryStream& s, std::string& r) { r = "echo:" + ContentOf(s); }},
        {"Cancel", [](PipeCallable&, PipeRecord&, rtl::MemoryStream&, std::string& r) { r = "__cAnCeL__"; }},
        {"Fail", [](PipeCallable&, PipeRecord&, rtl::MemoryStream&, std::string&) { throw rtl::Exception("boom"); }},
    };
    // Keeps the address of the method table, so the table must live as long as this does; both are
    // function statics.
    static const PipeClass pipeClass{&methods, [] {
                                       // Counts factory calls only: the Probe on the test's stack
                                       // leaves the counter at 0.
                                       ++created;
                                       return std::make_unique<Probe>();
                                     }};
    return pipeClass;
  }
};
int Probe::created = 0;

TEST(PipeDispatchTest, CallsOfThePeerReachTheNamedObjectsMethod) {
  rtl::VirtualClock clock;
  rtl::SetClock(&clock);
  auto encryptor = std::make_unique<TRSAStrEncrypt>();
  Probe probe;
  ASSERT_TRUE(encryptor->Registry().Register(0, "probe", probe));
  EXPECT_FALSE(encryptor->Registry().Register(0, "probe", probe));
  ASSERT_TRUE(GlobalPipeObjects().RegisterClass(0, "lazyProbe", probe.Class()));

  TServerPipeComm& channel = encryptor->EnsureChannel();
  ASSERT_FALSE(channel.IsConnected());
  ScriptedPeer peer(channel.GetPipeName());
  ASSERT_TRUE(peer.Connected());

  std::vector<PeerMessage> replies;
  std::optional<PeerMessage> rsaRequest, exitRequest;
  std::atomic<bool> repliesRead{false};
  std::thread script([&] {
    // Numbers run on through the script: Cancel is 1, the six calls of the loop are 2 to 7, the
    // RSA call is 8.
    int32_t number = 0;
    peer.Request("probe.Cancel", ++number);
    for (const char* method : {"probe.echo", "RSAEnc", "probe.Fail", "Probe.Echo", "lazyProbe.Echo", "lazyProbe.ECHO"}) {
      peer.Request(method, ++number, ContentPayload(method));
    }
    for (int i = 0; i < 6; ++i) replies.push_back(*peer.Read());
    // The encryptor's own method, by its registered name: it asks the peer to encrypt.
    peer.Request("RSAEnc.RSAStringEncrypt", ++number, ContentPayload("plain"));
    // Comes before the answer to call 8, because the encryptor needs this cipher to finish that
    // call.
    rsaRequest = peer.Read();
    brannoch::WireRecord cipher = brannoch::WireRecord::Empty(brannoch::kRsaLayout);
    cipher.texts[1] = "CIPHER\n";
    std::string payload;
    brannoch::AppendRecord(payload, cipher);
    peer.Reply(rsaRequest->header, payload);
    replies.push_back(*peer.Read());
    // Must be set before the next read: the exit request comes from the encryptor's destruction,
    // which the main thread starts only after seeing this flag.
    repliesRead = true;
    exitRequest = peer.Read();
    peer.Reply(exitRequest->header, ContentPayload(""));
  });
  ASSERT_TRUE(PumpUntil([&] { return repliesRead.load(); }));
  encryptor.reset();  // stops the peer with "sys.exitApp"
  // Has to follow the reset, since the script ends only after reading the exit request.
  script.join();
  rtl::SetClock(nullptr);

  ASSERT_EQ(replies.size(), 7u);
  // "probe.Cancel" got no answer: the first reply is the second request's.
  EXPECT_EQ(replies[0].header.number, 2);
  // The table says "Echo" and the call said "echo": the case of a method name does not matter.
  EXPECT_EQ(replies[0].ContentText(), "echo:probe.echo");
  // A name without a dot gets the unimplemented error, with the name quoted as it was sent.
  EXPECT_EQ(replies[1].header.errorCode, -100);
  EXPECT_EQ(TextFromWire(replies[1].header.errorText), "未实现方法：RSAEnc");
  EXPECT_EQ(replies[2].header.errorCode, -100);
  EXPECT_EQ(TextFromWire(replies[2].header.errorText), "onPipeRequest异常：boom");
  EXPECT_EQ(TextFromWire(replies[3].header.errorText), "未实现方法：Probe.Echo");  // object names keep their case
  EXPECT_EQ(replies[4].ContentText(), "echo:lazyProbe.Echo");
  EXPECT_EQ(replies[5].ContentText(), "echo:lazyProbe.ECHO");
  EXPECT_EQ(Probe::created, 1);  // made on the first call and kept

  size_t offset = 0;
  auto plain = brannoch::TakeRecord(rsaRequest->payload, &offset, brannoch::kRsaLayout);
  ASSERT_TRUE(plain);
  EXPECT_EQ(rsaRequest->header.method, "RSAPrc.RSAStringEncrypt");
  EXPECT_EQ(plain->texts[1], "plain");
  EXPECT_EQ(replies[6].header.number, 8);
  EXPECT_EQ(replies[6].ContentText(), "CIPHER\n");
  ASSERT_TRUE(exitRequest);
  EXPECT_EQ(exitRequest->header.method, "sys.exitApp");
}

}  // namespace
}  // namespace carravel

namespace carravel {
namespace {

// A forked process holds its objects at the parent's addresses: its channels must still be named apart,
// or each child process would be offered both processes' requests.
TEST(PipeNameTest, AnObjectAtTheSameAddressInAnotherProcessHasAnotherPipeName) {
  int link[2];
  ASSERT_EQ(pipe(link), 0);
  const int owner = 0;
  const std::string here = PipeNameFor("TZbTLSHttp", &owner);
  const pid_t forked = fork();
  ASSERT_GE(forked, 0);
  if (forked == 0) {
    const std::string there = PipeNameFor("TZbTLSHttp", &owner);
    // Leaves without running the exit handlers inherited from the test program; status 0 means the
    // whole name was written.
    _exit(write(link[1], there.data(), there.size()) == static_cast<ssize_t>(there.size()) ? 0 : 1);
  }
  // With the parent's write end closed, the read below returns 0 instead of blocking if the child
  // ends without writing.
  close(link[1]);
  std::string there(256, '\0');
  const ssize_t got = read(link[0], there.data(), there.size());
  close(link[0]);
  int status = 0;
  waitpid(forked, &status, 0);
  ASSERT_GT(got, 0);
  there.resize(static_cast<size_t>(got));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  // Both names share the base and the decimal address; the difference must lie in what follows.
  EXPECT_EQ(here.rfind("TZbTLSHttp_" + std::to_string(reinterpret_cast<uintptr_t>(&owner)) + "_", 0), 0u) << here;
  EXPECT_EQ(there.rfind("TZbTLSHttp_" + std::to_string(reinterpret_cast<uintptr_t>(&owner)) + "_", 0), 0u) << there;
  EXPECT_NE(here, there);
}

}  // namespace
}  // namespace carravel
