// The download client against the gateway simulator serving a package: fresh downloads, resume from the
// state files, the size limit, a cut transfer with its one repeat, answers longer than announced, and the
// failure texts of requests; the figures' texts and the URL encoding.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "gateway/download_routes.h"
#include "gateway/gateway_server.h"
#include "ostrane/appsetup/data_sync.h"
#include "ostrane/appsetup/download_figures.h"
#include "ostrane/appsetup/http_client.h"
#include "ostrane/appsetup/url_encoding.h"
#include "rtl/ini_file.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"
#include "win/path.h"
#include "win/wininet.h"

namespace ostrane::appsetup {
namespace {

// Runs the download client against a local gateway and checks the bytes received, the files left
// on disk, the reports to the handler and the error texts. The fixture serves a 6000000-byte
// package and gives each test a client with resume switched on. With resume, a download first asks
// by HEAD and compares the answer with the files on disk, then fetches by GET what is lacking;
// without it, the GET comes first. Tests tell which path was taken from the ranges the served file
// recorded and from the reports in seen_. The settings, figure and encoding tests need no server.
constexpr int64_t kPackageTime = 1700000000;  // 2023-11-14 22:13:20 UTC
constexpr char kPackageTimeText[] = "2023-11-14 22:13:20";

// The first term repeats after 256 bytes, so the second one shifts the pattern as the offset
// grows. A piece written 131072 bytes off its place would differ in each byte by 1 or 2, because i
// / 509 has then moved on by 257 or 258. The bytes depend on the offset alone, so a longer package
// begins with the same bytes as a shorter one.
std::string PackageBytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 13 + i / 509) & 0xff);
  return bytes;
}

class HttpDownloadTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The pause before a repeat is measured on this clock. It is a member of the fixture, so
    // TearDown has to take it out again before it is destroyed.
    rtl::SetClock(&clock_);
    server_.Routes().Add("GET", "/install/pkg.7z", file_.Route());
    server_.Start();
    // The client accepts the gateway's certificate through this process-wide setting, which
    // TearDown sets back to empty for later tests.
    win::SetInternetTrustedRoots(server_.CaFile());
    client_->SetResumeEnabled(true);
  }
  void TearDown() override {
    server_.Stop();
    win::SetInternetTrustedRoots("");
    rtl::SetClock(nullptr);
  }

  std::string Target() const { return folder_.Path() + "/Setup/pkg.7z"; }
  // Keeps a copy of each report, since the handler gets a reference, and asks to cancel at a
  // report whose status equals cancelAt_. The 7 is the tag that the reports must carry back.
  int32_t Download() {
    return client_->Download(server_.Url("/install/pkg.7z"), Target(),
                             [this](THttpDownloadInfo& info, bool& cancel) {
                               seen_.push_back(info);
                               cancel = info.Status == cancelAt_;
                             },
                             7, nullptr);
  }
  // The state a cut-off earlier run of the unchanged package left behind.
  void WriteEarlierRun(size_t temporaryBytes, const std::string& downloadedSize) const {
    std::filesystem::create_directories(folder_.Path() + "/Setup");
    rtl::testing::WriteBytes(Target() + ".tmp", bytes_.substr(0, temporaryBytes));
    rtl::IniFile state(Target() + ".sdc");
    // Size and time have to agree with what the server announces for pkg.7z, or the client
    // discards the earlier run and fetches the whole package.
    state.WriteString("server", "ContentLen", std::to_string(bytes_.size()));
    state.WriteString("server", "LastModified", kPackageTimeText);
    state.WriteString("download", "downloadedSize", downloadedSize);
  }
  // Says nothing about the target itself, so it holds for an empty folder too; tests that expect a
  // file also read it.
  bool OnlyTargetLeft() const {
    return !std::filesystem::exists(Target() + ".tmp") && !std::filesystem::exists(Target() + ".sdc");
  }
  bool NoFileLeft() const { return OnlyTargetLeft() && !std::filesystem::exists(Target()); }

  rtl::VirtualClock clock_;
  rtl::testing::TempFolder folder_;
  // Declared before file_, which is initialised from it; members are built in the order of their
  // declaration.
  const std::string bytes_ = PackageBytes(6000000);
  gateway::ServedFile file_{bytes_, kPackageTime};
  gateway::GatewayServer server_;
  // The temporary from MakeCom lives until the end of this initialiser, so the raw pointer is
  // still valid when the interface pointer takes it.
  rtl::ComPtr<IHttpClient> client_ = rtl::ComPtr<IHttpClient>(rtl::MakeCom<THttpClient>().Get());
  std::vector<THttpDownloadInfo> seen_;
  int cancelAt_ = -1;
};

TEST_F(HttpDownloadTest, AFreshDownloadLandsWithTheServersTimeAndNoStateFiles) {
  for (const bool resume : {true, false}) {
    SCOPED_TRACE(resume);
    // Without this the second pass would find the finished file of the first and transfer nothing.
    // The client has to create the folder again, which is why its mode can be checked below.
    std::filesystem::remove_all(folder_.Path() + "/Setup");
    seen_.clear();
    client_->SetResumeEnabled(resume);
    ASSERT_EQ(Download(), 0) << client_->GetLastError();
    EXPECT_EQ(rtl::testing::ReadBytes(Target()), bytes_);
    EXPECT_TRUE(OnlyTargetLeft());
    struct stat status {};
    ASSERT_EQ(::stat(Target().c_str(), &status), 0);
    EXPECT_EQ(status.st_mtime, kPackageTime);
    // File and folder are open to their owner alone, 0600 and 0700.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((folder_.Path() + "/Setup").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_GE(seen_.size(), 3u);
    EXPECT_EQ(seen_.front().Status, kDownloadStart);
    EXPECT_EQ(seen_.front().Tag, 7u);
    EXPECT_EQ(seen_.front().SpeedText, "0.00B/s");
    EXPECT_EQ(seen_.back().Status, kDownloadFinished);
    EXPECT_EQ(seen_.back().Result, 0);
    EXPECT_EQ(seen_.back().Downloaded, 6000000);
    EXPECT_EQ(seen_.back().Total, 6000000);
    EXPECT_EQ(seen_.back().AlreadyExists, 0);
  }
  // The complete file is found again: nothing is transferred.
  client_->SetResumeEnabled(true);
  // The served file notes one range for each GET and none for a HEAD, so an unchanged count proves
  // that no GET was sent.
  const size_t gets = file_.Ranges().size();
  seen_.clear();
  ASSERT_EQ(Download(), 0);
  EXPECT_EQ(file_.Ranges().size(), gets);
  EXPECT_EQ(seen_.back().AlreadyExists, 1);
}

// A server that sends no Last-Modified: the file gets the time origin as the file system can keep it (ext4
// keeps nothing before 1901), and the next run still finds it complete.
TEST_F(HttpDownloadTest, AFileWithoutAServerTimeIsFoundCompleteTheNextTime) {
  const std::string package = bytes_.substr(0, 200000);
  int gets = 0;
  server_.Routes().Add("GET", "/install/untimed.7z", [&](const gateway::GatewayRequest& request) {
    // HEAD requests reach this route as well, so the method is checked to count the GETs alone.
    if (request.method == "GET") ++gets;
    gateway::GatewayReply reply;
    reply.contentType = "application/octet-stream";
    reply.body = package;
    return reply;
  });
  const std::string target = folder_.Path() + "/Setup/untimed.7z";
  for (const bool resume : {true, false}) {
    SCOPED_TRACE(resume);
    // Each pass starts without the file: its first download must transfer it and its second must
    // find it.
    std::filesystem::remove_all(folder_.Path() + "/Setup");
    client_->SetResumeEnabled(resume);
    const auto download = [&] {
      seen_.clear();
      return client_->Download(server_.Url("/install/untimed.7z"), target,
                               [this](THttpDownloadInfo& info, bool&) { seen_.push_back(info); }, 0, nullptr);
    };
    ASSERT_EQ(download(), 0) << client_->GetLastError();
    EXPECT_EQ(seen_.back().AlreadyExists, 0);
    ASSERT_EQ(download(), 0) << client_->GetLastError();
    EXPECT_EQ(seen_.back().AlreadyExists, 1);
    EXPECT_EQ(seen_.back().Downloaded, 0);  // nothing transferred
    EXPECT_EQ(rtl::testing::ReadBytes(target), package);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path() + "/Setup"),
                            std::filesystem::directory_iterator()),
              1);  // no scratch file left beside it
  }
  // The four downloads send one, none, one and one GET.
  EXPECT_EQ(gets, 3);  // with resume the HEAD alone finds the file; without, the GET's headers do
}

// Data is flushed to disk before the state file counts it, every few megabytes and at the end, and the
// state file is flushed too: a machine that crashes mid-download resumes from bytes that are on disk.
TEST_F(HttpDownloadTest, EachPieceIsOnDiskBeforeTheStateCountsIt) {
  // One flush as the observer saw it: whether it was the .sdc or the .tmp file, how long .tmp was
  // at that moment, and the count that .sdc then held.
  struct Flush {
    bool state;
    int64_t temporaryBytes;
    std::string counted;
  };
  std::vector<Flush> flushes;
  // The observer receives a bare descriptor, so its path is read back through /proc. A failed
  // lookup gives an empty name, which matches neither file and is passed over.
  const auto nameOf = [](int fd) {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ignored).string();
  };
  SetFlushObserverForTesting([&](int fd) {
    const std::string name = nameOf(fd);
    std::error_code ignored;
    // If .tmp does not exist, file_size returns its all-ones error value, which becomes -1 here.
    const auto temporaryBytes = static_cast<int64_t>(std::filesystem::file_size(Target() + ".tmp", ignored));
    if (name == Target() + ".sdc") {
      // The state is read afresh from disk during the flush, so the count belongs to this very
      // moment and not to a later write.
      flushes.push_back({true, temporaryBytes, rtl::IniFile(Target() + ".sdc").ReadString("download", "downloadedSize", "")});
    } else if (name == Target() + ".tmp") {
      flushes.push_back({false, temporaryBytes, ""});
    }
  });
  // With pieces of this size read in full, 5000000 is the first total past 4194304, so a flush
  // falls before the last one.
  client_->SetBufferSize(1000000);
  const int32_t result = Download();
  // Removed before the first assertion, because a failing ASSERT leaves the function while the
  // observer still refers to its locals.
  SetFlushObserverForTesting(nullptr);
  ASSERT_EQ(result, 0) << client_->GetLastError();
  int64_t onDisk = 0;
  int counts = 0;
  for (const Flush& flush : flushes) {
    if (!flush.state) {
      onDisk = flush.temporaryBytes;
    } else if (!flush.counted.empty()) {
      ++counts;
      EXPECT_EQ(flush.counted, std::to_string(onDisk));  // never more than the flushed bytes
    }
  }
  EXPECT_GE(counts, 2);  // 6000000 bytes: once past 4 MiB, once at the end
  EXPECT_EQ(onDisk, 6000000);
}

TEST_F(HttpDownloadTest, AMatchingStateResumesOneBufferBeforeWhatWasSaved) {
  WriteEarlierRun(5000000, "4000000");
  ASSERT_EQ(Download(), 0) << client_->GetLastError();
  // The saved count decides and not the 5000000 bytes in .tmp: 4000000 less one buffer of 131072
  // gives 3868928.
  EXPECT_EQ(file_.Ranges(), std::vector<std::string>{"bytes=3868928-"});
  EXPECT_EQ(rtl::testing::ReadBytes(Target()), bytes_);
  EXPECT_TRUE(OnlyTargetLeft());
}

TEST_F(HttpDownloadTest, ACompleteTemporaryFileBecomesTheTargetWithoutATransfer) {
  WriteEarlierRun(bytes_.size(), std::to_string(bytes_.size()));
  ASSERT_EQ(Download(), 0) << client_->GetLastError();
  // The HEAD confirms size and time, and the count equals the full length, so .tmp is renamed
  // without a GET.
  EXPECT_TRUE(file_.Ranges().empty());
  EXPECT_EQ(rtl::testing::ReadBytes(Target()), bytes_);
  EXPECT_TRUE(OnlyTargetLeft());
  EXPECT_EQ(seen_.back().AlreadyExists, 1);
}

TEST_F(HttpDownloadTest, AChangedPackageIsFetchedWholeAgain) {
  WriteEarlierRun(5000000, "5000000");
  // One byte longer and a minute newer, but with the same first 6000000 bytes. A comparison of
  // contents could therefore not tell a resumed download from a whole one; the empty range below
  // does.
  const std::string changed = PackageBytes(6000001);
  file_.Change(changed, kPackageTime + 60);
  ASSERT_EQ(Download(), 0) << client_->GetLastError();
  EXPECT_EQ(file_.Ranges(), std::vector<std::string>{""});
  EXPECT_EQ(rtl::testing::ReadBytes(Target()), changed);
}

TEST_F(HttpDownloadTest, AServerIgnoringTheRangeIsWrittenFromTheStart) {
  WriteEarlierRun(5000000, "5000000");
  // Filled with x so that any byte kept from the earlier run shows. The resume point is 5000000
  // less 131072; a whole answer written there would leave 4868928 wrong bytes in front.
  rtl::testing::WriteBytes(Target() + ".tmp", std::string(5000000, 'x'));
  file_.IgnoreRanges(true);
  ASSERT_EQ(Download(), 0) << client_->GetLastError();
  EXPECT_EQ(rtl::testing::ReadBytes(Target()), bytes_);
}

TEST_F(HttpDownloadTest, ACutTransferIsRepeatedOnceThenFails) {
  // Cuts each GET from the first one on, until a call with 0 lets transfers through again.
  file_.DropFromGet(1);
  const uint64_t before = clock_.TickCount64();
  // Every GET is cut: the repeat resumes from what the first one saved and is cut as well.
  EXPECT_EQ(Download(), -1);
  EXPECT_EQ(client_->GetLastError(), "下载文件小于服务器上记录的大小，请重试!");
  EXPECT_GE(clock_.TickCount64() - before, 1000u);
  const auto ranges = file_.Ranges();
  // Two GETs mean one repeat and no third attempt. The first asks for the whole file, the second
  // carries a range.
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0], "");
  EXPECT_NE(ranges[1], "");
  // The state stays for a later run, which completes the file.
  EXPECT_TRUE(std::filesystem::exists(Target() + ".tmp"));
  file_.DropFromGet(0);
  ASSERT_EQ(Download(), 0) << client_->GetLastError();
  EXPECT_EQ(rtl::testing::ReadBytes(Target()), bytes_);
}

TEST_F(HttpDownloadTest, OneCutTransferIsMadeGoodByTheRepeat) {
  file_.DropFromGet(1);
  gateway::ServedFile* file = &file_;
  bool restored = false;
  EXPECT_EQ(client_->Download(server_.Url("/install/pkg.7z"), Target(),
                              [&](THttpDownloadInfo& info, bool&) {
                                // A start is reported for each attempt. At the first one no GET
                                // has been recorded yet and the cut stays; at the second exactly
                                // one has, so the cut is lifted just before the repeat.
                                if (info.Status == kDownloadStart && !restored && file->Ranges().size() == 1) {
                                  file->DropFromGet(0);
                                  restored = true;
                                }
                              },
                              0, nullptr),
            0)
      << client_->GetLastError();
  // Proves that the first transfer really was cut, since otherwise the download would succeed
  // without a second start.
  EXPECT_TRUE(restored);
  EXPECT_EQ(rtl::testing::ReadBytes(Target()), bytes_);
}

TEST_F(HttpDownloadTest, TheSizeLimitHoldsWithAndWithoutResume) {
  server_.Routes().Add("GET", "/install/huge.7z", [](const gateway::GatewayRequest&) {
    gateway::GatewayReply reply;
    // One byte above the default limit of 2097152000. The announcement alone must be refused, as
    // the body is a single byte.
    reply.headLength = 2097152001;
    reply.body = "x";
    return reply;
  });
  const std::string huge = folder_.Path() + "/Setup/huge.7z";
  EXPECT_EQ(client_->Download(server_.Url("/install/huge.7z"), huge, [](THttpDownloadInfo&, bool&) {}, 0, nullptr),
            -1);
  EXPECT_EQ(client_->GetLastError(), "超过下载文件大小限制！");
  // Without a HEAD the limit has to be applied to the GET's own length, here 6000000 against 1000.
  client_->SetResumeEnabled(false);
  client_->SetMaxDownloadSize(1000);
  EXPECT_EQ(Download(), -1);
  EXPECT_EQ(client_->GetLastError(), "超过下载文件大小限制！");
  EXPECT_TRUE(NoFileLeft());
}

// The HEAD announces 100 bytes; the GET, asked for a range, sends a whole larger file.
TEST_F(HttpDownloadTest, MoreBytesThanAnnouncedFailAndLeaveNoFile) {
  server_.Routes().Add("GET", "/install/long.7z", [](const gateway::GatewayRequest&) {
    gateway::GatewayReply reply;
    reply.headLength = 100;
    reply.ignoreRange = true;
    reply.body = std::string(300000, 'y');
    return reply;
  });
  const std::string target = folder_.Path() + "/Setup/long.7z";
  std::filesystem::create_directories(folder_.Path() + "/Setup");
  rtl::testing::WriteBytes(target + ".tmp", std::string(50, 'y'));
  rtl::IniFile state(target + ".sdc");
  state.WriteString("server", "ContentLen", "100");
  state.WriteString("download", "downloadedSize", "50");
  // The buffer must be smaller than the 50 saved bytes for a range to be asked for: resuming steps
  // back one buffer, to 50 - 16 = 34.
  client_->SetBufferSize(16);
  EXPECT_EQ(client_->Download(server_.Url("/install/long.7z"), target, [](THttpDownloadInfo&, bool&) {}, 0, nullptr),
            -1);
  EXPECT_EQ(client_->GetLastError(), "下载文件大于服务器上记录的大小，请重试!");
  EXPECT_FALSE(std::filesystem::exists(target));
  // Unlike a cut transfer, whose state stays for a later run, an overlong one also loses its .tmp
  // and .sdc files.
  EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));
  EXPECT_FALSE(std::filesystem::exists(target + ".sdc"));
}

// Answers without a length or with a time that is no date land whole; a redirect is not followed.
TEST_F(HttpDownloadTest, OddAnswersAreTakenAsTheyCome) {
  server_.Routes().Add("GET", "/install/chunked.7z", [](const gateway::GatewayRequest&) {
    gateway::GatewayReply reply;
    reply.fillerBytes = 300000;
    reply.headers = {{"Last-Modified", "not a date"}};
    return reply;
  });
  server_.Routes().Add("GET", "/install/moved.7z", [this](const gateway::GatewayRequest&) {
    gateway::GatewayReply reply;
    reply.status = 301;
    reply.headers = {{"Location", "http://127.0.0.1:" + std::to_string(server_.Port()) + "/install/pkg.7z"}};
    return reply;
  });
  for (const bool resume : {true, false}) {
    SCOPED_TRACE(resume);
    client_->SetResumeEnabled(resume);
    const std::string chunked = folder_.Path() + "/Setup/chunked.7z";
    ASSERT_EQ(client_->Download(server_.Url("/install/chunked.7z"), chunked, nullptr, 0, nullptr), 0)
        << client_->GetLastError();
    EXPECT_EQ(std::filesystem::file_size(chunked), 300000u);
    const std::string moved = folder_.Path() + "/Setup/moved.7z";
    EXPECT_EQ(client_->Download(server_.Url("/install/moved.7z"), moved, [](THttpDownloadInfo&, bool&) {}, 0, nullptr),
              -1);
    // The text names the request that met the 301: the HEAD with resume, the GET without.
    EXPECT_EQ(client_->GetLastError(), resume ? "获取下载包信息失败!" : "发送下载请求失败!");
    EXPECT_FALSE(std::filesystem::exists(moved));
  }
  // The redirect points at pkg.7z, so a client that followed it and fetched the package would have
  // left a range here.
  EXPECT_TRUE(file_.Ranges().empty());
}

TEST_F(HttpDownloadTest, AStateFileOfGarbageStartsAfresh) {
  WriteEarlierRun(5000000, "5000000");
  static constexpr char kGarbage[] = "\x00\xff[server\nContentLen=\x01";
  // The length is passed explicitly because the text begins with a zero byte and would otherwise
  // end there; the subtraction drops the terminator.
  rtl::testing::WriteBytes(Target() + ".sdc", std::string(kGarbage, sizeof kGarbage - 1));
  ASSERT_EQ(Download(), 0) << client_->GetLastError();
  EXPECT_EQ(file_.Ranges(), std::vector<std::string>{""});
  EXPECT_EQ(rtl::testing::ReadBytes(Target()), bytes_);
}

// The same wish to cancel gives two results: -1 at the start, before any GET is sent, and 1 once
// data is flowing. The finishing report comes last in both cases.
TEST_F(HttpDownloadTest, CancellingAtTheStartFailsAndAtProgressCancels) {
  cancelAt_ = kDownloadStart;
  EXPECT_EQ(Download(), -1);
  EXPECT_EQ(seen_.back().Status, kDownloadFinished);
  EXPECT_TRUE(file_.Ranges().empty());
  cancelAt_ = kDownloadProgress;
  seen_.clear();
  EXPECT_EQ(Download(), 1);
  EXPECT_EQ(seen_.back().Status, kDownloadFinished);
  EXPECT_EQ(seen_.back().Result, 1);
  EXPECT_FALSE(std::filesystem::exists(Target()));
}

TEST_F(HttpDownloadTest, FailuresAreReportedWithTheirTexts) {
  const struct {
    std::string url, target, text;
  } cases[] = {
      {"", Target(), "URL地址为空！"},
      {"ftp://127.0.0.1/pkg.7z", Target(), "URL类型不是HTTP/HTTPS！"},
      {"https://", Target(), "解析URL失败！"},
      {server_.Url("/install/pkg.7z"), "", "下载保存路径为空！"},
      {server_.Url("/install/none.7z"), Target(), "获取下载包信息失败!"},
  };
  for (const auto& failure : cases) {
    SCOPED_TRACE(failure.url);
    seen_.clear();
    EXPECT_EQ(client_->Download(failure.url, failure.target,
                                [this](THttpDownloadInfo& info, bool&) { seen_.push_back(info); }, 0, nullptr),
              -1);
    EXPECT_EQ(client_->GetLastError(), failure.text);
    ASSERT_FALSE(seen_.empty());
    // The error report need not be the last one, so the whole list is searched for it.
    EXPECT_TRUE(std::any_of(seen_.begin(), seen_.end(), [&](const THttpDownloadInfo& info) {
      return info.Status == kDownloadError && info.Message == failure.text;
    }));
  }
  client_->SetResumeEnabled(false);
  EXPECT_EQ(client_->Download(server_.Url("/install/none.7z"), Target(), [](THttpDownloadInfo&, bool&) {}, 0, nullptr),
            -1);
  EXPECT_EQ(client_->GetLastError(), "发送下载请求失败!");
  // The failed GET's text is the client's last error also without a handler.
  rtl::ComPtr<IHttpClient> unwatched = client_->Clone();
  // A clone takes over the settings but not the last error, so the text found below must come from
  // its own request.
  ASSERT_EQ(unwatched->GetLastError(), "");
  EXPECT_EQ(unwatched->Download(server_.Url("/install/none.7z"), Target(), nullptr, 0, nullptr), -1);
  EXPECT_EQ(unwatched->GetLastError(), "发送下载请求失败!");
}

TEST_F(HttpDownloadTest, RequestsAnswerTheBodyOrTheStatus) {
  std::string text;
  EXPECT_TRUE(client_->GetString(server_.Url("/install/pkg.7z"), nullptr, text, nullptr));
  EXPECT_EQ(text, bytes_);
  EXPECT_TRUE(client_->Head(server_.Url("/install/pkg.7z"), nullptr));
  THttpResponseInfo info;
  EXPECT_FALSE(client_->GetString(server_.Url("/install/none.7z"), nullptr, text, &info));
  // The message carries the status code and its reason phrase.
  EXPECT_EQ(client_->GetLastError(), "发送请求失败:[404]Not Found");
}

TEST(HttpClientSettingsTest, DefaultsAndClonesCarryEverySetting) {
  auto client = rtl::MakeCom<THttpClient>();
  EXPECT_EQ(client->GetAccessType(), 1);
  EXPECT_EQ(client->GetTimeout(), 60000u);
  EXPECT_EQ(client->GetMaxDownloadSize(), 2097152000);
  EXPECT_EQ(client->GetBufferSize(), 131072u);
  EXPECT_EQ(client->GetSendTries(), 1u);
  EXPECT_FALSE(client->GetResumeEnabled());
  client->SetAccessType(2);
  client->SetProxyServer("HTTP=proxy:8080");
  // The semicolon and the equals sign must come through cloning unchanged.
  client->SetProxyPassword("a;b=c");
  client->SetResumeEnabled(true);
  client->SetBufferSize(4096);
  const auto copy = client->Clone();
  EXPECT_EQ(copy->GetAccessType(), 2);
  EXPECT_EQ(copy->GetProxyServer(), "HTTP=proxy:8080");
  EXPECT_EQ(copy->GetProxyPassword(), "a;b=c");
  EXPECT_TRUE(copy->GetResumeEnabled());
  EXPECT_EQ(copy->GetBufferSize(), 4096u);
  copy->Reset();
  EXPECT_EQ(copy->GetAccessType(), 1);
  EXPECT_EQ(copy->GetProxyServer(), "");
  EXPECT_EQ(client->GetTempFileName(".tmp").size(), win::GetTempPath().size() + 38 + 4);
  // Both working files lie beside the target, with their suffix added after the existing
  // extension.
  EXPECT_EQ(client->GetConfigFileName("a/b.7z"), "a/b.7z.sdc");
  EXPECT_EQ(client->GetTempDownloadFileName("a/b.7z"), "a/b.7z.tmp");
}

TEST(DownloadFiguresTest, SpeedAndRemainingTimeTexts) {
  const struct {
    // The same number is read in two ways: as bytes for the speed and as milliseconds for the
    // remaining time.
    int64_t value;
    // A unit is left only above 1024, so 1024 stays in bytes while 1536 becomes 1.50KB. 3725000 /
    // 1048576 rounds to 3.55MB.
    const char* speed;
    // Fractions of a second are dropped: 1536 ms gives one second. 3725000 ms are 1 h, 2 min and 5
    // s. From a day on the hours go too: 90000000 ms are 25 hours and read as one day. 86400000000
    // ms are 1000 days, past the 999 that are still spelled out.
    const char* remain;
  } cases[] = {
      {1536, "1.50KB", "00:00:01"},
      {1024, "1024.00B", "00:00:01"},
      {0, "0.00B", "00:00:00"},
      {-1, "--", "--:--:--"},
      {3725000, "3.55MB", "01:02:05"},
      {90000000, "85.83MB", "1天 "},
      {86400000000, "80.47GB", "大于999天..."},
  };
  for (const auto& figure : cases) {
    SCOPED_TRACE(figure.value);
    EXPECT_EQ(FormatSpeedText(figure.value), figure.speed);
    EXPECT_EQ(FormatRemainTimeText(figure.value), figure.remain);
  }
}

TEST(RequestUrlEncodingTest, OnlyCharactersBeyondAsciiAreEncoded) {
  // Each of the two characters becomes its three UTF-8 bytes, while the space stays as it is.
  EXPECT_EQ(EncodeRequestUrl("https://h/安装/a b.7z?x=1"), "https://h/%E5%AE%89%E8%A3%85/a b.7z?x=1");
  // An existing escape is kept; encoding its percent sign again would ask for another path.
  EXPECT_EQ(EncodeRequestUrl("https://h/a%20b"), "https://h/a%20b");
}

}  // namespace
}  // namespace ostrane::appsetup
