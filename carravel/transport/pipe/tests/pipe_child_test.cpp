// The real child on the real clock: started with "pid=", encrypting with RSA (checked by the openssl
// command with the private half of the build's key pair), ended when its owner goes; and no child at
// all when the program is missing.

#include <gmock/gmock.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <future>
#include <mutex>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "carravel/transport/crypto/rsa_str_encrypt.h"
#include "carravel/transport/http/zb_tls_http.h"
#include "carravel/transport/pipe/child_process.h"
#include "carravel/transport/pipe/pipe_log.h"
#include "carravel/transport/pipe/pipe_wire_text.h"
#include "gateway/gateway_server.h"
#include "rtl/base64.h"
#include "rtl/tests/await_process.h"
#include "rtl/tests/thread_sleeps.h"
#include "win/process.h"

namespace carravel {
namespace {

namespace fs = std::filesystem;

// The command's standard output alone (its errors stay on the terminal).
std::string StdoutOf(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
  std::string output;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
  return output;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

class ScratchFolder {
public:
  ScratchFolder() {
    std::string pattern = fs::temp_directory_path() / "pipe_child_test_XXXXXX";
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchFolder() { fs::remove_all(path_); }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

// A helper program that stays until its release file exists: run with the bin folder's libraries and its
// arguments (the release file last), its output read; released before it is waited for, whatever fails.
class HeldHelper {
public:
  HeldHelper(const std::string& program, const std::vector<std::string>& arguments, std::string release)
      : release_(std::move(release)) {
    std::string command = "LD_LIBRARY_PATH='" + std::string(M7_BIN_DIR) + "' '" + program + "'";
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    output_ = popen((command + " '" + release_ + "'").c_str(), "r");
  }
  ~HeldHelper() {
    if (output_) Finish();
  }
  HeldHelper(const HeldHelper&) = delete;
  HeldHelper& operator=(const HeldHelper&) = delete;

  // The next line it printed; empty once its output ended.
  std::string ReadLine() {
    char line[256] = {};
    return output_ && fgets(line, sizeof line, output_) ? line : "";
  }
  // Releases it and waits for its end; its status as pclose gives it.
  int Finish() {
    std::ofstream(release_) << "";
    const int status = pclose(output_);
    output_ = nullptr;
    return status;
  }

private:
  std::string release_;
  FILE* output_ = nullptr;
};

std::string Decrypt(const std::string& base64Lines, const ScratchFolder& scratch) {
  std::string flat;
  for (char c : base64Lines) {
    if (c != '\n') flat += c;
  }
  std::ofstream(scratch / "cipher.bin", std::ios::binary) << rtl::Base64Decode(flat).value_or("");
  return StdoutOf("openssl pkeyutl -decrypt -inkey '" + std::string(M7_BRANNOCH_PRIVATE_KEY) +
             "' -pkeyopt rsa_padding_mode:oaep -pkeyopt rsa_oaep_md:sha256 -pkeyopt rsa_mgf1_md:sha256 -in '" +
             (scratch / "cipher.bin") + "'");
}

TEST(PipeChildTest, TheChildEncryptsWithRSAAndEndsWithItsOwner) {
  ScratchFolder scratch;
  const std::string child = std::string(M7_BIN_DIR) + "/Brannoch/brannoch";
  auto encryptor = std::make_unique<TRSAStrEncrypt>();
  const std::string plain = "单位编号 91310000MA1";
  std::string encrypted;
  ASSERT_TRUE(encryptor->RSAStringEncrypt(plain, encrypted));

  // 2048 bits are 256 bytes, 344 Base64 characters: five lines of 64 and one of 24.
  std::istringstream lines(encrypted);
  std::vector<std::string> split;
  for (std::string line; std::getline(lines, line);) split.push_back(line);
  ASSERT_EQ(split.size(), 6u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(split[i].size(), 64u);
  EXPECT_EQ(split[5].size(), 24u);
  EXPECT_EQ(Decrypt(encrypted, scratch), WireText(plain));

  // The child was started with the channel's pipe name and reported ready ("__initOK__" is a request
  // of the child, the only one that tells its process id before any call).
  const int32_t childId = encryptor->Channel()->LastPeerProcessId();
  ASSERT_TRUE(FindSubProcess(fs::canonical(child), childId));
  std::string commandLine = ReadFile("/proc/" + std::to_string(childId) + "/cmdline");
  EXPECT_NE(commandLine.find("pid=" + encryptor->Channel()->GetPipeName()), std::string::npos);

  // A second text goes to the same child.
  std::string again;
  ASSERT_TRUE(encryptor->RSAStringEncrypt("second", again));
  EXPECT_EQ(Decrypt(again, scratch), "second");
  EXPECT_EQ(encryptor->Channel()->LastPeerProcessId(), childId);

  encryptor.reset();  // "sys.exitApp"
  EXPECT_TRUE(rtl::testing::AwaitProcessEnd(childId));
  EXPECT_FALSE(FindSubProcess(fs::canonical(child), childId));
}

// The requests carry texts to encrypt in the clear: only the started child hears them.
TEST(PipeChildTest, AnotherProgramOnTheChildsPipeIsDroppedBeforeItHearsARequest) {
  auto encryptor = std::make_unique<TRSAStrEncrypt>();
  std::string encrypted;
  ASSERT_TRUE(encryptor->RSAStringEncrypt("first", encrypted));  // the child is served
  const std::string helper = std::string(M7_BIN_DIR) + "/carravel_code_pipe_intruder_helper";
  std::unique_ptr<FILE, int (*)(FILE*)> intruder(
      popen(("LD_LIBRARY_PATH='" + std::string(M7_BIN_DIR) + "' '" + helper + "' '" +
             encryptor->Channel()->GetPipeName() + "'").c_str(), "r"),
      &pclose);
  char line[64] = {};
  ASSERT_NE(fgets(line, sizeof line, intruder.get()), nullptr);
  EXPECT_STREQ(line, "connected\n");  // the pipe answers; the channel judges it then
  // The channel's judgement comes before any request: a client it kept would print nothing until its
  // helper ends itself after the hang guard.
  ASSERT_NE(fgets(line, sizeof line, intruder.get()), nullptr);
  EXPECT_STREQ(line, "closed\n");
  ASSERT_TRUE(encryptor->RSAStringEncrypt("单位编号 91310000MA1", encrypted));
  EXPECT_EQ(encryptor->Channel()->ClientCount(), 1);
}

// Message 2027 crosses to the child's window, and the child it started may connect the second pipe.
TEST(PipeChildTest, TheChildConnectsItsAsynchronousPipeOnTheParentsMessage) {
  TZbTLSHttp client;
  const int32_t batch = client.InitBatchParam(1);
  EXPECT_NE(client.AsynPost(batch, "https://127.0.0.1:9/", nullptr, ""), 0);
  EXPECT_EQ(client.AsyncChannel().ClientCount(), 1);
}

// A host that ends (by exit(), its engine never freed) while its child serves a dripping call does not
// leave the child behind: the child is ended by its process id.
TEST(PipeChildTest, TheChildDoesNotOutliveAHostThatEndsDuringACall) {
  ScratchFolder scratch;
  std::promise<void> reached;
  std::once_flag once;
  gateway::GatewayServer server;
  server.Routes().Add("GET", "/drip", [&](const gateway::GatewayRequest&) {
    std::call_once(once, [&] { reached.set_value(); });
    gateway::GatewayReply reply;
    reply.body = std::string(100000, 'd');
    reply.dripMs = 20;
    return reply;
  });
  server.Start();
  HeldHelper host(std::string(M7_BIN_DIR) + "/carravel_code_pipe_owner_helper",
                  {server.Url("/drip"), server.CaFile()}, scratch / "release");
  const pid_t child = std::atoi(host.ReadLine().c_str());
  ASSERT_GT(child, 0);
  ASSERT_EQ(reached.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
  const int hostStatus = host.Finish();
  EXPECT_FALSE(WIFEXITED(hostStatus) && WEXITSTATUS(hostStatus) == 4) << "the call ended before the host";
  EXPECT_TRUE(rtl::testing::AwaitProcessEnd(child));
  kill(child, SIGKILL);  // in case it is still there
}

TEST(PipeChildTest, WithoutTheChildsProgramTheStartFailsAtOnce) {
  ScratchFolder scratch;
  const std::string helper = scratch / "pipe_start_helper";
  fs::copy_file(std::string(M7_BIN_DIR) + "/carravel_code_pipe_start_helper", helper);
  const std::string output = StdoutOf("LD_LIBRARY_PATH='" + std::string(M7_BIN_DIR) + "' '" + helper + "'");
  EXPECT_THAT(output, ::testing::StartsWith("0 0 "));  // no start, and no waiting on the (virtual) clock
}

// A child program in the scratch folder's "Brannoch" folder, where the start helper looks for it.
void PutChildScript(const ScratchFolder& scratch, const std::string& body) {
  fs::create_directory(scratch / "Brannoch");
  const std::string script = scratch / "Brannoch/brannoch";
  std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
  fs::permissions(script, fs::perms::owner_all);
}

std::string RunStartHelper(const ScratchFolder& scratch) {
  const std::string helper = scratch / "pipe_start_helper";
  fs::copy_file(std::string(M7_BIN_DIR) + "/carravel_code_pipe_start_helper", helper);
  return StdoutOf("LD_LIBRARY_PATH='" + std::string(M7_BIN_DIR) + "' '" + helper + "'");
}

// The start waits on real time: a virtual clock that runs ahead while the child is still starting does
// not make the start fail (the child would connect later, unseen). Meanwhile the starting thread sleeps
// until the child's first word.
TEST(PipeChildTest, AChildSlowToStartIsWaitedForWhateverTheClock) {
  ScratchFolder scratch;
  PutChildScript(scratch, "sleep 1\nexec '" + std::string(M7_BIN_DIR) + "/Brannoch/brannoch' \"$@\"");
  std::istringstream output(RunStartHelper(scratch));
  int started = 0;
  uint64_t virtualMs = 0;
  uint64_t sleeps = UINT64_MAX;
  output >> started >> virtualMs >> sleeps;
  EXPECT_EQ(started, 1);
  EXPECT_LE(sleeps, rtl::testing::kFewSleeps);
}

// A child that never connects is ended when the start gives up, so it cannot connect later and receive
// requests meant for another child of the same pipe.
TEST(PipeChildTest, AFailedStartLeavesNoChildBehind) {
  ScratchFolder scratch;
  PutChildScript(scratch, "echo $$ > '" + (scratch / "child.pid") + "'\nexec sleep 120");
  const std::string helper = scratch / "pipe_start_helper";
  fs::copy_file(std::string(M7_BIN_DIR) + "/carravel_code_pipe_start_helper", helper);
  // The helper stays until released: what it started would end with it.
  HeldHelper running(helper, {}, scratch / "release");
  EXPECT_THAT(running.ReadLine(), ::testing::StartsWith("0 "));  // after 15 s of real time
  const pid_t child = std::atoi(ReadFile(scratch / "child.pid").c_str());
  ASSERT_GT(child, 0);
  // Ended: no process, or a zombie not yet collected.
  EXPECT_TRUE(rtl::testing::AwaitProcessEnd(child));
}

TEST(PipeChildTest, AProcessesFirstLogLineDeletesTheLogsOfSevenToFourteenDaysBack) {
  ScratchFolder scratch;
  const std::string helper = scratch / "pipe_start_helper";
  fs::copy_file(std::string(M7_BIN_DIR) + "/carravel_code_pipe_start_helper", helper);
  fs::create_directory(scratch / "Temp");
  auto logOf = [&](const std::string& day) { return scratch / ("Temp/Selvenk_[" + day + "].log"); };
  // The helper's virtual clock says 2026-01-05 09:00.
  for (const char* day : {"2025-12-21", "2025-12-22", "2025-12-29", "2025-12-30"}) std::ofstream(logOf(day)) << "old";
  StdoutOf("LD_LIBRARY_PATH='" + std::string(M7_BIN_DIR) + "' '" + helper + "'");
  EXPECT_TRUE(fs::exists(logOf("2025-12-21")));   // 15 days back
  EXPECT_FALSE(fs::exists(logOf("2025-12-22")));  // 14
  EXPECT_FALSE(fs::exists(logOf("2025-12-29")));  // 7
  EXPECT_TRUE(fs::exists(logOf("2025-12-30")));   // 6
  const std::string today = ReadFile(logOf("2026-01-05"));
  EXPECT_EQ(today.substr(0, 30), "2026-01-05 09:00:00.000: [Trd:");
  EXPECT_EQ(today.substr(today.size() - 14), "]helper line\r\n");
  EXPECT_EQ(fs::status(logOf("2026-01-05")).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace carravel

namespace carravel {
namespace {

// A child running /bin/sleep, returned once its exec is done: the write end of a pipe closed on exec
// tells it.
pid_t StartSleeping() {
  int execDone[2];
  if (pipe2(execDone, O_CLOEXEC) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    execl("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(execDone[1]);
  char byte = 0;
  while (child > 0 && read(execDone[0], &byte, 1) < 0 && errno == EINTR) {
  }
  close(execDone[0]);
  return child;
}

TEST(ChildProcessTest, AProcessIsEndedOnlyWhenPathAndIdBothMatch) {
  const pid_t other = StartSleeping();
  ASSERT_GT(other, 0);
  const std::string program = fs::canonical("/bin/sleep");
  ASSERT_TRUE(FindSubProcess(program, other));  // exec done

  EXPECT_FALSE(KillSubProcess(std::string(M7_BIN_DIR) + "/Brannoch/brannoch", other));
  EXPECT_FALSE(KillSubProcess(program, other + 100000));
  EXPECT_TRUE(FindSubProcess(program, other));

  EXPECT_TRUE(KillSubProcess(program, other));
  EXPECT_TRUE(rtl::testing::AwaitProcessEnd(other));
  EXPECT_FALSE(FindSubProcess(program, other));
  kill(other, SIGKILL);  // in case it is still there
  waitpid(other, nullptr, WNOHANG);
}

}  // namespace
}  // namespace carravel
