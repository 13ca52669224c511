// What a large gateway reply costs the host: the user list's reply (task "0259") of 10 MB and of 100 MB,
// once as a few users one of whom has a remark of that size, once as that many bytes of short rows. The
// reply goes the host's way: posted over TLS to the gateway simulator, its coded body (quoted Base64 of
// AES over gzip) decoded, its five members stored in a request, the request's data read into the list's
// items. The simulator runs in a process of its own, so that its copies of the body are not counted.
//
// Printed: the peak resident memory above the resting size, less what the listed users keep, over the
// reply's size (target 4: the body, its decoded text, the request's data and the list's texts, not a
// parsed tree), what the list keeps and the peak in all for information, and the CPU time at 100 MB over
// that at 10 MB (linear growth is 10; target 12.5).

#include <malloc.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "brannoch/http/id_http.h"
#include "carravel/system/user_rights.h"
#include "carravel/transport/gateway/net_comm_reply.h"
#include "carravel/transport/gateway/net_comm_request.h"
#include "carravel/transport/gateway_body.h"
#include "common/user_rights_items.h"
#include "gateway/gateway_server.h"
#include "ratio_reporter.h"
#include "rtl/memory_stream.h"

namespace {

constexpr size_t kMegabyte = 1 << 20;
constexpr double kMemoryTarget = 4.0;
constexpr double kManyRowsInAllTarget = 4.5;
constexpr double kTimeTarget = 12.5;
const std::string kKeyText = "y0PwOzIQ0nylUjkSL1/e+w==";
const carravel::BodyCoding kCoding{"gzip", "AES", "", ""};

enum class Shape { kLongRemark, kManyRows };

// Chinese text that packs as prose does, not as a run of one letter.
std::string Prose(size_t bytes) {
  static const char* const kWords[] = {"财务", "主管", "已离职", "社保", "缴费", "专员", "备注", "深圳", "南山", "科技"};
  std::string text;
  text.reserve(bytes + 16);
  for (unsigned i = 0; text.size() < bytes; ++i) text += kWords[(i * 7919u + (i >> 5)) % 10];
  return text;
}

std::string UserRow(const std::string& name, const std::string& remark) {
  return R"({"username":")" + name + R"(","role":"02","yxbz":"Y","bz":")" + remark + R"("})";
}

// The reply's JSON text of about the given size.
std::string ReplyText(Shape shape, size_t bytes) {
  std::string rows;
  if (shape == Shape::kLongRemark) {
    rows = UserRow("陈晓明", Prose(bytes)) + "," + UserRow("李娜", "已离职") + "," + UserRow("王强", "");
  } else {
    rows.reserve(bytes + 128);
    for (unsigned i = 0; rows.size() < bytes; ++i) {
      if (i > 0) rows += ',';
      rows += UserRow("用户" + std::to_string(i), Prose(6 + i % 9));
    }
  }
  return R"({"type":"SUCCESS","data":[)" + rows + R"(],"errorCode":"","errorMessage":"","reason":""})";
}

std::string Path(Shape shape, size_t megabytes) {
  return std::string("/dkdj/yhgl/") + (shape == Shape::kLongRemark ? "remark" : "rows") + std::to_string(megabytes);
}

constexpr size_t kSizes[] = {10, 100};
constexpr Shape kShapes[] = {Shape::kLongRemark, Shape::kManyRows};

// The simulator's process: every reply coded once, served until this process ends. Writes its URL and
// its authority's file, a line each, to the pipe.
[[noreturn]] void ServeReplies(int ready) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  gateway::GatewayServer server;
  const carravel::BodyCoding replySide{"", "", "AES", "gzip"};
  const carravel::AesKey key = carravel::AesKeyFromText(kKeyText);
  for (Shape shape : kShapes) {
    for (size_t megabytes : kSizes) {
      const std::string coded =
          "\"" + carravel::EncodeRequestBody(ReplyText(shape, megabytes * kMegabyte), replySide, key) + "\"";
      server.Routes().Add("POST", Path(shape, megabytes), [coded](const gateway::GatewayRequest&) {
        gateway::GatewayReply reply;
        reply.contentType = "application/json";
        reply.body = coded;
        return reply;
      });
    }
  }
  server.Routes().Add("POST", "/ping", [](const gateway::GatewayRequest&) { return gateway::GatewayReply{}; });
  server.Start();
  const std::string lines = server.Url("") + "\n" + server.CaFile() + "\n";
  if (write(ready, lines.data(), lines.size()) != static_cast<ssize_t>(lines.size())) _exit(1);
  close(ready);
  for (;;) pause();
}

struct Simulator {
  pid_t pid = -1;
  std::string url;
  std::string caFile;
};

Simulator& TheSimulator() {
  static Simulator simulator;
  return simulator;
}

Simulator StartSimulator() {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("no pipe");
  Simulator simulator;
  simulator.pid = fork();
  if (simulator.pid == 0) {
    close(ends[0]);
    ServeReplies(ends[1]);
  }
  close(ends[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
  close(ends[0]);
  const size_t lineEnd = text.find('\n');
  if (lineEnd == std::string::npos || text.back() != '\n') throw std::runtime_error("the simulator did not start");
  simulator.url = text.substr(0, lineEnd);
  while (!simulator.url.empty() && simulator.url.back() == '/') simulator.url.pop_back();
  simulator.caFile = text.substr(lineEnd + 1, text.size() - lineEnd - 2);
  return simulator;
}

std::unique_ptr<brannoch::TIdHTTP> NewClient() {
  auto client = std::make_unique<brannoch::TIdHTTP>();
  auto handler = std::make_shared<brannoch::TIdSSLIOHandlerSocketOpenSSL>();
  handler->SSLOptions.RootCertFile = TheSimulator().caFile;
  client->SetIOHandler(handler);
  client->ReadTimeout = 120000;
  return client;
}

// The host's steps for one reply; the users listed.
rtl::ComPtr<common::IuserRightsItems> ListUsers(brannoch::TIdHTTP& client, const std::string& path) {
  static const carravel::AesKey key = carravel::AesKeyFromText(kKeyText);
  std::string text;
  {
    rtl::MemoryStream source(std::string_view("{}"));
    rtl::MemoryStream answer;
    client.Post(TheSimulator().url + path, source, answer);
    carravel::ReplyFailure failure;
    if (!carravel::DecodeReplyBody(answer.Bytes(), kCoding, key, text, failure)) throw std::runtime_error(failure.text);
  }
  auto request = rtl::MakeCom<carravel::TRequestObj>();
  carravel::StoreGatewayReply(text, *request);
  std::string().swap(text);  // as the post's reply goes when the post returns
  const std::string data = request->GetReplyData();
  request.Reset();
  rtl::ComPtr<common::IuserRightsItems> users = rtl::MakeCom<common::TuserRightsItems>();
  carravel::ReadUserList(data, *users);
  return users;
}

size_t StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stoul(line.substr(std::string(field).size()));
  }
  throw std::runtime_error(std::string("no ") + field);
}

struct ReplyCost {
  double peak = 0;  // the peak resident memory above the size before the reply, over the reply's size
  double list = 0;  // what the listed users keep of it, over the same
};

// What one reply costs; the client's connection is made before, as a host at rest has it.
ReplyCost CostOfReply(Shape shape, size_t megabytes) {
  auto client = NewClient();
  rtl::MemoryStream source(std::string_view("{}"));
  rtl::MemoryStream answer;
  client->Post(TheSimulator().url + "/ping", source, answer);
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from the present size
  const size_t resting = StatusKilobytes("VmRSS:");
  rtl::ComPtr<common::IuserRightsItems> users = ListUsers(*client, Path(shape, megabytes));
  if (users->GetCount() < 3) throw std::runtime_error("no users listed");
  const size_t peak = StatusKilobytes("VmHWM:");
  malloc_trim(0);
  const size_t kept = StatusKilobytes("VmRSS:");
  const double replyKilobytes = static_cast<double>(ReplyText(shape, megabytes * kMegabyte).size()) / 1024;
  return {static_cast<double>(peak - resting) / replyKilobytes, static_cast<double>(kept - resting) / replyKilobytes};
}

const char* ShapeName(Shape shape) { return shape == Shape::kLongRemark ? "one long remark" : "short rows"; }

// The reply's own cost is its peak less what the list keeps: the list's items are the view's records
// (an object of six texts a user), whose size is theirs, not the reply's.
void ReportMemory() {
  for (Shape shape : kShapes) {
    for (size_t megabytes : kSizes) {
      const std::string what = "user list reply of " + std::to_string(megabytes) + " MB, " + ShapeName(shape);
      const ReplyCost cost = CostOfReply(shape, megabytes);
      ReportRatio((what + ", the reply's copies").c_str(), "peak RSS", cost.peak - cost.list, kMemoryTarget,
                  "peak above resting less the list kept / reply size");
      ReportRatio((what + ", the list kept").c_str(), "RSS", cost.list, kNoTarget, "list kept / reply size");
      // In all, the list's items included: a long remark is kept once; short rows cost their items'
      // objects as well (about 4 N in all).
      ReportRatio((what + ", in all").c_str(), "peak RSS", cost.peak,
                  shape == Shape::kLongRemark ? kMemoryTarget : kManyRowsInAllTarget,
                  "peak above resting / reply size");
    }
  }
}

void BM_UserListReply(benchmark::State& state) {
  const auto shape = static_cast<Shape>(state.range(0));
  const auto megabytes = static_cast<size_t>(state.range(1));
  auto client = NewClient();
  for (auto _ : state) benchmark::DoNotOptimize(ListUsers(*client, Path(shape, megabytes))->GetCount());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * megabytes * kMegabyte));
}

// The 10 MB sides take tens of milliseconds a round, the 100 MB ones about a second.
BENCHMARK(BM_UserListReply)
    ->Args({static_cast<int>(Shape::kLongRemark), 10})
    ->Args({static_cast<int>(Shape::kManyRows), 10})
    ->Apply(InShortTurns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UserListReply)
    ->Args({static_cast<int>(Shape::kLongRemark), 100})
    ->Args({static_cast<int>(Shape::kManyRows), 100})
    ->Apply(InLongTurns)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  TheSimulator() = StartSimulator();
  ReportMemory();
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  for (Shape shape : kShapes) {
    const std::string what = std::string("user list reply 100 MB / 10 MB, ") + ShapeName(shape);
    const std::string side = "BM_UserListReply/" + std::to_string(static_cast<int>(shape));
    reporter.PrintRatio(what.c_str(), side + "/100", side + "/10", kTimeTarget);
  }
  kill(TheSimulator().pid, SIGTERM);
  waitpid(TheSimulator().pid, nullptr, 0);
  return RatioExitCode();
}
