// The HTTP object's downloads, file posts and form posts against the gateway simulator: ranges asked and
// written, the companion file's states, interrupt and resume, answers that do not add up to the file,
// redirects and failures; the form body as the encoder wrote it and the XML answer read into the response
// object.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <vector>

#include "carravel/system/tests/config_fixture.h"
#include "carravel/transport/http/id_http_obj.h"
#include "carravel/transport/http/tests/simulator_client.h"
#include "carravel/transport/http/zb_tls_http.h"
#include "common/tests/fake_service_library.h"
#include "gateway/download_routes.h"
#include "gateway/form_routes.h"
#include "gateway/gateway_server.h"
#include "gateway/standard_routes.h"
#include "rtl/base64.h"
#include "rtl/digest.h"
#include "rtl/ini_file.h"
#include "rtl/tests/test_files.h"

namespace carravel {
namespace {

using testing::ServiceHost;

constexpr int64_t kModified = 1700000000;  // 2023-11-14 22:13:20 UTC

std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
  return bytes;
}

class IdHttpObjDownloadTest : public ::testing::Test {
protected:
  void SetUp() override {
    ServiceHost::Instance().Prepare(folder_.Path() + "/");
    testing::InstallBaseFuncs();
    std::filesystem::create_directories(folder_.Path() + "/down");
    std::filesystem::create_directories(folder_.Path() + "/up");
    server_.Routes().Add("GET", "/files/update.bin", file_.Route());
    server_.Start();
    http_ = rtl::MakeCom<TIdHttpObj>();
    ASSERT_TRUE(testing::UseSimulator(*http_, server_, folder_.Path() + "/copies/")) << http_->GetLastErrorText();
    http_->SetResume(true);
    http_->Engine().RecvBufferSize = 30;
  }
  void TearDown() override {
    http_.Reset();
    server_.Stop();
  }

  std::string Target() const { return folder_.Path() + "/down/update.bin"; }
  std::string Companion() const { return folder_.Path() + "/down/update.cfg"; }
  bool Download() { return http_->Get(server_.Url("/files/update.bin"), Target()); }
  // A partial target and its companion file as an earlier download of the unchanged file left them.
  void WritePart(const std::string& bytes, int fileSize, int status) const {
    rtl::testing::WriteBytes(Target(), bytes);
    rtl::IniFile info(Companion());
    info.WriteString("DownloadInfo", "FileSize", std::to_string(fileSize));
    info.WriteString("DownloadInfo", "LastModTime", "2023-11-14 22:13:20");
    info.WriteString("DownloadInfo", "Status", std::to_string(status));
  }
  std::string Downloaded() const { return rtl::testing::ReadBytes(Target()); }

  rtl::testing::TempFolder folder_;
  gateway::ServedFile file_{Pattern(100), kModified};
  gateway::GatewayServer server_;
  rtl::ComPtr<TIdHttpObj> http_;
};

TEST_F(IdHttpObjDownloadTest, AResumableDownloadAsksForRangesOfTheReceiveBufferAndEndsWithoutCompanion) {
  std::vector<std::vector<int64_t>> steps;
  http_->SetOnWork([&](int32_t step, int64_t total, int64_t position) { steps.push_back({step, total, position}); });
  ASSERT_TRUE(Download()) << http_->GetLastErrorText();
  EXPECT_EQ(file_.Ranges(), (std::vector<std::string>{"bytes=0-29", "bytes=30-59", "bytes=60-89", "bytes=90-99"}));
  EXPECT_EQ(Downloaded(), Pattern(100));
  EXPECT_FALSE(std::filesystem::exists(Companion()));
  EXPECT_EQ(http_->GetResponseCode(), 206);
  EXPECT_EQ(steps, (std::vector<std::vector<int64_t>>{
                       {0, 100, 0}, {1, 100, 30}, {1, 100, 60}, {1, 100, 90}, {1, 100, 100}, {2, 100, 100}}));
}

TEST_F(IdHttpObjDownloadTest, ACompleteFileWithStatusTwoIsNotFetchedAgain) {
  WritePart(Pattern(100), 100, 2);
  ASSERT_TRUE(Download());
  EXPECT_TRUE(file_.Ranges().empty());
  EXPECT_EQ(Downloaded(), Pattern(100));
}

TEST_F(IdHttpObjDownloadTest, AChangedFileDropsThePartAndStartsAtZero) {
  http_->Engine().RecvBufferSize = 10;  // six chunks flushed, then the seventh cut off
  file_.DropFromGet(7);
  EXPECT_FALSE(Download());
  EXPECT_EQ(Downloaded(), Pattern(60));
  EXPECT_EQ(rtl::IniFile(Companion()).ReadString("DownloadInfo", "Status", ""), "1");

  const std::string changed(120, 'x');
  file_.Change(changed, kModified + 60);
  file_.DropFromGet(0);
  ASSERT_TRUE(Download()) << http_->GetLastErrorText();
  EXPECT_EQ(Downloaded(), changed);
  EXPECT_EQ(file_.Ranges().at(7), "bytes=0-9");
}

TEST_F(IdHttpObjDownloadTest, ADroppedDownloadResumesFromItsFlushedPart) {
  const std::string big = Pattern(1000);
  file_.Change(big, kModified);
  http_->Engine().RecvBufferSize = 40;
  file_.DropFromGet(9);
  EXPECT_FALSE(Download());
  EXPECT_EQ(Downloaded().size(), 240u);  // six ranges flushed, the next two lost with the cut
  file_.DropFromGet(0);
  ASSERT_TRUE(Download()) << http_->GetLastErrorText();
  EXPECT_EQ(file_.Ranges().at(9), "bytes=240-279");
  EXPECT_EQ(rtl::Sha256(Downloaded()), rtl::Sha256(big));
}

TEST_F(IdHttpObjDownloadTest, AnInterruptFromTheProgressHandlerKeepsTheFlushedPartForTheNextDownload) {
  const std::string big = Pattern(1 << 20);
  file_.Change(big, kModified);
  http_->Engine().RecvBufferSize = 16 * 1024;
  http_->SetOnWork([&](int32_t step, int64_t, int64_t position) {
    if (step == common::http_work_step::kWorking && position >= 9 * 16 * 1024) http_->Interrupt(false);
  });
  ASSERT_TRUE(Download()) << http_->GetLastErrorText();
  EXPECT_EQ(Downloaded().size(), 6u * 16 * 1024);
  EXPECT_EQ(rtl::IniFile(Companion()).ReadString("DownloadInfo", "Status", ""), "1");

  http_->SetOnWork(nullptr);
  ASSERT_TRUE(Download()) << http_->GetLastErrorText();
  EXPECT_EQ(rtl::Sha256(Downloaded()), rtl::Sha256(big));
  EXPECT_FALSE(std::filesystem::exists(Companion()));
}

TEST_F(IdHttpObjDownloadTest, InterruptOutsideTheChunkLoopRaisesItsTexts) {
  try {
    http_->Interrupt(false);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "只能在THttpWorkNotify事件函数中，且AWorkStep为hwsWorking时才可以使用中断功能。");
  }
  http_->SetResume(false);
  try {
    http_->Interrupt(true);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "当前不知道断点续传的中断功能。");
  }
}

TEST_F(IdHttpObjDownloadTest, ARangeBeyondTheFileAnswersTrueWithTheDamagedFileError) {
  WritePart(Pattern(30), 100, 1);
  file_.ChangeAfter(1, Pattern(20), kModified);  // cut short after HEAD, its time kept
  EXPECT_TRUE(Download());
  EXPECT_EQ(http_->GetLastErrorCode(), 416);
  EXPECT_EQ(http_->GetLastErrorText(), "下载文件临时文件被破坏，请重新下载。");
  EXPECT_FALSE(std::filesystem::exists(Target()));
  EXPECT_FALSE(std::filesystem::exists(Companion()));
}

// A part is resumed only when its companion describes the remote file as HEAD does now and the part is
// short of it; anything else is dropped and fetched again from zero (the stale part's bytes would show).
TEST_F(IdHttpObjDownloadTest, APartItsCompanionDoesNotVouchForStartsAgainFromZero) {
  struct Case {
    const char* name;
    size_t part;
    int fileSize;
    int status;
    std::string appended;  // raw bytes added to the companion
  };
  const Case cases[] = {
      {"size other than HEAD's", 30, 200, 1, ""},
      {"negative size", 30, -5, 1, ""},
      {"part at the size, not complete", 100, 100, 1, ""},
      {"part past the size", 120, 100, 1, ""},
      {"part past the size, complete", 120, 100, 2, ""},
      {"part short of the size, complete", 30, 100, 2, ""},
      {"companion not GBK", 30, 100, 1, "Note=\xff\xff\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WritePart(std::string(c.part, 'o'), c.fileSize, c.status);
    rtl::testing::WriteBytes(Companion(), rtl::testing::ReadBytes(Companion()) + c.appended);
    ASSERT_TRUE(Download()) << http_->GetLastErrorText();
    EXPECT_EQ(Downloaded(), Pattern(100));
    EXPECT_FALSE(std::filesystem::exists(Companion()));
  }
}

// A server that announces the file's SHA-256 (either header) is believed over the companion: a file of
// the right length recorded complete but holding other bytes is fetched again, and a download whose
// result has another digest fails and leaves nothing behind.
TEST_F(IdHttpObjDownloadTest, AnAnnouncedDigestDecidesWhetherAFileIsGood) {
  const std::string good = rtl::Base64Encode(rtl::Sha256(Pattern(100)));
  const std::string other = rtl::Base64Encode(rtl::Sha256(std::string(100, 'x')));
  struct Case {
    const char* header;
    std::string value;
    bool good;
  };
  const Case cases[] = {
      {"Repr-Digest", "sha-512=:AAAA:, sha-256=:" + good + ":", true},
      {"Digest", "SHA-256=" + good, true},
      {"Repr-Digest", "sha-256=:" + other + ":", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    server_.Routes().Add("GET", "/files/update.bin", [route = file_.Route(), c](const gateway::GatewayRequest& request) {
      gateway::GatewayReply reply = route(request);
      reply.headers.emplace_back(c.header, c.value);
      return reply;
    });
    WritePart(std::string(100, '\0'), 100, 2);
    EXPECT_EQ(Download(), c.good);
    if (c.good) {
      EXPECT_EQ(Downloaded(), Pattern(100));
    } else {
      EXPECT_EQ(http_->GetLastErrorText(), "下载文件临时文件被破坏，请重新下载。");
      EXPECT_FALSE(std::filesystem::exists(Target()));
    }
    EXPECT_FALSE(std::filesystem::exists(Companion()));
  }
}

// A companion found as a symbolic link is replaced by a file of its own; what the link named is untouched.
TEST_F(IdHttpObjDownloadTest, ACompanionThatIsALinkIsReplacedNotWrittenThrough) {
  const std::string elsewhere = folder_.Path() + "/elsewhere.ini";
  rtl::testing::WriteBytes(elsewhere, "[Other]\r\nKey=Value\r\n");
  std::filesystem::create_symlink(elsewhere, Companion());
  file_.DropFromGet(2);  // the companion stays with Status 1
  EXPECT_FALSE(Download());
  EXPECT_EQ(rtl::testing::ReadBytes(elsewhere), "[Other]\r\nKey=Value\r\n");
  EXPECT_FALSE(std::filesystem::is_symlink(Companion()));
  EXPECT_EQ(rtl::IniFile(Companion()).ReadString("DownloadInfo", "Status", ""), "1");
  struct stat info {};
  ASSERT_EQ(::stat(Companion().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Answers that do not add up to the file HEAD described fail the download and take the part and its
// companion with them, whatever was flushed before.
TEST_F(IdHttpObjDownloadTest, AnswersThatDoNotAddUpToTheHeadFileDropThePartAndFail) {
  struct Case {
    const char* name;
    std::function<void(gateway::ServedFile&)> serve;
    int code;  // the status of the answer that gave it away
  };
  const Case cases[] = {
      {"grows between ranges, same time", [](auto& f) { f.ChangeAfter(2, Pattern(120), kModified); }, 206},
      {"grows between ranges, new time", [](auto& f) { f.ChangeAfter(2, Pattern(120), kModified + 60); }, 200},
      {"wrong Content-Range", [](auto& f) { f.FaultRanges(gateway::RangeFault::kShiftedContentRange); }, 206},
      {"body longer than asked", [](auto& f) { f.FaultRanges(gateway::RangeFault::kLongerBody); }, 206},
      {"body shorter than asked", [](auto& f) { f.FaultRanges(gateway::RangeFault::kShorterBody); }, 206},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    file_.Change(Pattern(100), kModified);
    file_.FaultRanges(gateway::RangeFault::kNone);
    WritePart(Pattern(30), 100, 1);
    c.serve(file_);
    EXPECT_FALSE(Download());
    EXPECT_EQ(http_->GetLastErrorCode(), c.code);
    EXPECT_EQ(http_->GetLastErrorText(), "下载文件临时文件被破坏，请重新下载。");
    EXPECT_FALSE(std::filesystem::exists(Target()));
    EXPECT_FALSE(std::filesystem::exists(Companion()));
  }
}

// If-Range carries HEAD's Last-Modified: a file replaced between two ranges by one of the same size comes
// whole with 200, and no byte of the old one stays.
TEST_F(IdHttpObjDownloadTest, AFileReplacedBetweenRangesComesWholeThroughIfRange) {
  const std::string replaced(100, 'x');
  file_.ChangeAfter(2, replaced, kModified + 60);
  ASSERT_TRUE(Download()) << http_->GetLastErrorText();
  EXPECT_EQ(Downloaded(), replaced);
  EXPECT_EQ(file_.Ranges(), (std::vector<std::string>{"bytes=0-29", "bytes=30-59"}));
  EXPECT_FALSE(std::filesystem::exists(Companion()));
}

// A server that ignores If-Range answers the ranges after a change from the new file: each 206 must carry
// HEAD's Last-Modified, else the part is dropped and the download starts over from the file as it is now.
TEST_F(IdHttpObjDownloadTest, AFileReplacedBetweenRangesStartsOverWhenTheServerIgnoresIfRange) {
  const std::string replaced(100, 'x');
  file_.IgnoreIfRange(true);
  file_.ChangeAfter(2, replaced, kModified + 60);
  ASSERT_TRUE(Download()) << http_->GetLastErrorText();
  EXPECT_EQ(Downloaded(), replaced);
  EXPECT_EQ(file_.Ranges(), (std::vector<std::string>{"bytes=0-29", "bytes=30-59", "bytes=0-29", "bytes=30-59",
                                                      "bytes=60-89", "bytes=90-99"}));
  EXPECT_FALSE(std::filesystem::exists(Companion()));
}

// A server that leaves the validator out of its 206 answers gives no sign of another version: the ranges
// are taken as of the file HEAD described.
TEST_F(IdHttpObjDownloadTest, RangesWithoutTheValidatorOfTheHeadAnswerAreTakenAsTheSameFile) {
  file_.OmitLastModifiedFromGets(true);
  ASSERT_TRUE(Download()) << http_->GetLastErrorText();
  EXPECT_EQ(Downloaded(), Pattern(100));
  EXPECT_EQ(file_.Ranges(), (std::vector<std::string>{"bytes=0-29", "bytes=30-59", "bytes=60-89", "bytes=90-99"}));
}

TEST_F(IdHttpObjDownloadTest, ACompanionWithNonNumbersTakesTheDefaultsAndStartsAgain) {
  rtl::testing::WriteBytes(Target(), "stale");
  rtl::IniFile info(Companion());
  info.WriteString("DownloadInfo", "FileSize", "abc");
  info.WriteString("DownloadInfo", "Status", "x");
  ASSERT_TRUE(Download()) << http_->GetLastErrorText();
  EXPECT_EQ(Downloaded(), Pattern(100));
  EXPECT_EQ(file_.Ranges().front(), "bytes=0-29");
}

TEST_F(IdHttpObjDownloadTest, AServerIgnoringRangesGivesTheWholeFileOnceFromZero) {
  rtl::testing::WriteBytes(Target(), Pattern(30));
  file_.IgnoreRanges(true);
  ASSERT_TRUE(Download()) << http_->GetLastErrorText();
  EXPECT_EQ(Downloaded(), Pattern(100));
  EXPECT_EQ(file_.Ranges().size(), 1u);
}

// A HEAD that fails leaves Resume on the plain path, which still marks the download as running: a
// companion saying Status 1, its other keys as an earlier download left them, stays beside the file.
TEST_F(IdHttpObjDownloadTest, AFailedHeadFetchesTheFileWholeAndMarksItsCompanionRunning) {
  const auto route = file_.Route();
  server_.Routes().Add("GET", "/files/nohead.bin", [route](const gateway::GatewayRequest& request) {
    return request.method == "HEAD" ? gateway::StatusRoute(500, "no HEAD here")(request) : route(request);
  });
  struct Case {
    const char* name;
    bool earlierPart;
    const char* fileSize;  // what the companion holds afterwards, "" for no such key
  };
  for (const Case& c : {Case{"no earlier download", false, ""}, Case{"an earlier part", true, "100"}}) {
    if (c.earlierPart) WritePart(Pattern(30), 100, 0);
    ASSERT_TRUE(http_->Get(server_.Url("/files/nohead.bin"), Target())) << c.name << http_->GetLastErrorText();
    EXPECT_EQ(Downloaded(), Pattern(100)) << c.name;
    const rtl::IniFile info(Companion());
    EXPECT_EQ(info.ReadString("DownloadInfo", "Status", ""), "1") << c.name;
    EXPECT_EQ(info.ReadString("DownloadInfo", "FileSize", ""), c.fileSize) << c.name;
    std::filesystem::remove(Companion());
  }
  EXPECT_EQ(file_.Ranges(), (std::vector<std::string>{"", ""}));
}

TEST_F(IdHttpObjDownloadTest, PlainDownloadsAndTheirFailures) {
  http_->SetResume(false);
  rtl::testing::WriteBytes(Target(), "old content that is longer than nothing");
  ASSERT_TRUE(Download()) << http_->GetLastErrorText();
  EXPECT_EQ(Downloaded(), Pattern(100));
  EXPECT_EQ(file_.Ranges(), std::vector<std::string>{""});

  EXPECT_FALSE(http_->Get(server_.Url("/files/missing.bin"), Target()));
  EXPECT_EQ(http_->GetLastErrorCode(), 404);
  EXPECT_EQ(http_->GetLastErrorText(), "升级网络路径URL下升级包文件不存在，请与服务商联系。");

  server_.Routes().Add("GET", "/files/broken", gateway::StatusRoute(500, "down"));
  EXPECT_FALSE(http_->Get(server_.Url("/files/broken"), Target()));
  EXPECT_EQ(http_->GetLastErrorCode(), 500);
  EXPECT_EQ(http_->GetLastErrorText(), "网络连接失败，请检查服务器信息配置及网络通信状况。");
  // The failure is logged twice, as an error and as information, each naming the URL.
  const std::string lead = "[TIdHttpObj.Get:" + server_.Url("/files/broken") + "]";
  std::vector<std::string> kinds;
  for (const auto& line : ServiceHost::Instance().library->debugger->lines) {
    if (line.text.starts_with(lead)) kinds.push_back(line.kind);
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"ErrorW", "Information"}));
}

// Without the engine following them, a redirect is fetched once more from its Location into the file;
// the call still reports the failure (a 200 at that point counts as 404).
TEST_F(IdHttpObjDownloadTest, ARedirectIsFetchedFromItsLocationAndReportedAsFailure) {
  http_->SetResume(false);
  http_->Engine().HandleRedirects = false;
  for (int status : {301, 302, 307}) {
    server_.Routes().Add("GET", "/files/moved", gateway::RedirectRoute(status, server_.Url("/files/update.bin")));
    EXPECT_FALSE(http_->Get(server_.Url("/files/moved"), Target())) << status;
    EXPECT_EQ(Downloaded(), Pattern(100)) << status;
    EXPECT_EQ(http_->GetLastErrorCode(), 404) << status;
    EXPECT_EQ(http_->GetLastErrorText(), "网络连接失败，请检查服务器信息配置及网络通信状况。");
  }
}

// --- File and form posts ---

class IdHttpObjUploadTest : public IdHttpObjDownloadTest {
protected:
  void SetUp() override {
    IdHttpObjDownloadTest::SetUp();
    server_.Routes().Add("POST", "/files/echo", gateway::FileEchoRoute());
    server_.Routes().Add("POST", "/form", [this](const gateway::GatewayRequest& request) {
      std::lock_guard lock(mutex_);
      forms_.push_back(request);
      return formAnswer_(request);
    });
  }

  std::vector<std::string> Copies() const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.Path() + "/copies")) {
      if (entry.is_regular_file()) files.push_back(entry.path().string());
    }
    return files;
  }

  gateway::GatewayRequest LastForm() {
    std::lock_guard lock(mutex_);
    return forms_.back();
  }

  std::mutex mutex_;
  std::vector<gateway::GatewayRequest> forms_;
  gateway::RouteHandler formAnswer_ = gateway::XmlAnswerRoute("0", "回执数据");
};

TEST_F(IdHttpObjUploadTest, AFilePostWritesTheAnswerFile) {
  const std::string source = folder_.Path() + "/up/request.dat";
  const std::string answer = folder_.Path() + "/up/answer.dat";
  rtl::testing::WriteBytes(source, Pattern(5000));
  rtl::testing::WriteBytes(answer, "old");
  ASSERT_TRUE(http_->Post2(server_.Url("/files/echo"), source, false, answer)) << http_->GetLastErrorText();
  EXPECT_EQ(rtl::testing::ReadBytes(answer), Pattern(5000));
  EXPECT_EQ(http_->GetResponseCode(), 200);

  EXPECT_FALSE(http_->Post2(server_.Url("/files/echo"), folder_.Path() + "/up/none.dat", false, answer));
  EXPECT_EQ(http_->GetLastErrorCode(), 1);
  EXPECT_EQ(http_->GetLastErrorText(), "请求文件[" + folder_.Path() + "/up/none.dat]不存在，请检查！");

  http_->SetURL(server_.Url("/files/echo"));
  EXPECT_FALSE(http_->Post2ToURL(source, false));
  EXPECT_EQ(rtl::testing::ReadBytes(source), Pattern(5000));
}

// A transfer's first and last lines are the log's entry and exit of the routine, the time-out between them
// an information line.
TEST_F(IdHttpObjUploadTest, TransfersLogTheirEntryAndExitAsSuch) {
  http_->SetResume(false);  // the connection test wants the whole answer's 200
  const std::string source = folder_.Path() + "/up/request.dat";
  rtl::testing::WriteBytes(source, Pattern(10));
  struct Case {
    const char* name;
    std::function<bool()> transfer;
    std::vector<std::pair<std::string, std::string>> lines;  // kind and text, in order
  };
  const Case cases[] = {
      {"file post",
       [&] { return http_->Post2(server_.Url("/files/echo"), source, false, folder_.Path() + "/up/answer.dat"); },
       {{"Enter", "TIdHttpObj.Post开始网络发送"},
        {"Information", "连接服务器超时时间为：[120000]"},
        {"Leave", "TIdHttpObj.Post结束网络发送"}}},
      {"connection test",
       [&] { return http_->TestConnection(server_.Url("/files/update.bin")); },
       {{"Enter", "TIdHttpObj.TestConnection开始测试网络连接"},
        {"Leave", "TIdHttpObj.TestConnection结束测试网络连接"}}},
  };
  auto& logged = ServiceHost::Instance().library->debugger->lines;
  for (const Case& c : cases) {
    logged.clear();
    ASSERT_TRUE(c.transfer()) << c.name << " " << http_->GetLastErrorText();
    std::vector<std::pair<std::string, std::string>> seen;
    for (const auto& line : logged) {
      for (const auto& wanted : c.lines) {
        if (line.text == wanted.second) seen.emplace_back(line.kind, line.text);
      }
    }
    EXPECT_EQ(seen, c.lines) << c.name;
  }
}

TEST_F(IdHttpObjUploadTest, AFilePostTriesThreeTimesOnADroppedConnection) {
  const std::string source = folder_.Path() + "/up/request.dat";
  rtl::testing::WriteBytes(source, "abc");
  int posts = 0;
  server_.Routes().Add("POST", "/files/flaky", [&posts](const gateway::GatewayRequest& request) {
    gateway::GatewayReply reply;
    reply.body = std::string(2000, 'r');
    reply.dropConnection = ++posts < 3;
    if (!reply.dropConnection) reply.body = request.body;
    return reply;
  });
  ASSERT_TRUE(http_->Post2(server_.Url("/files/flaky"), source, false, folder_.Path() + "/up/a.dat"))
      << http_->GetLastErrorText();
  EXPECT_EQ(posts, 3);
  EXPECT_EQ(rtl::testing::ReadBytes(folder_.Path() + "/up/a.dat"), "abc");

  posts = -10;
  EXPECT_FALSE(http_->Post2(server_.Url("/files/flaky"), source, false, folder_.Path() + "/up/a.dat"));
  EXPECT_EQ(posts, -7);
  EXPECT_EQ(http_->GetLastErrorCode(), 1);
  EXPECT_EQ(http_->GetLastErrorText().rfind("数据通讯中断，Http错误码为[", 0), 0u) << http_->GetLastErrorText();
}

TEST_F(IdHttpObjUploadTest, AFormPostSendsTheEncodersBodyAndReadsTheXmlAnswer) {
  auto encoder = http_->NewFormEncoder();
  encoder->SetBoundary("B0UND");
  encoder->SetContentType("multipart/form-data; boundary=B0UND");
  encoder->AddField("ACTION_CODE", "6012");
  encoder->AddField("NSRSBH", "91440300MA5XXXXX1");
  ServiceHost::Instance().library->params["MultDepartment"] = "D01";
  http_->SetDeleteTempFiles(false);
  // A header block longer than the body must not trail it.
  http_->SetRequestHeaders("token=" + std::string(600, 't'));
  auto response = http_->NewResponse();
  ASSERT_TRUE(http_->PostForm(server_.Url("/form"), encoder.Get(), false, response.Get()))
      << http_->GetLastErrorText();
  // The server parses a multipart body away; the request copy is what the engine posted.
  const auto copies = Copies();
  ASSERT_EQ(copies.size(), 2u);
  const std::string sent = copies[0].find("/.q") != std::string::npos ? copies[0] : copies[1];
  EXPECT_EQ(rtl::testing::ReadBytes(sent),
            "--B0UND\r\nContent-Disposition: form-data; name=\"ACTION_CODE\"\r\n\r\n6012\r\n"
            "--B0UND\r\nContent-Disposition: form-data; name=\"NSRSBH\"\r\n\r\n91440300MA5XXXXX1\r\n"
            "--B0UND--\r\n");
  struct stat info {};
  ASSERT_EQ(::stat(sent.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const auto form = LastForm();
  EXPECT_EQ(form.Header("Content-Type"), "multipart/form-data; boundary=B0UND");
  EXPECT_EQ(form.Header("MultDepartment"), "D01");
  EXPECT_EQ(form.Header("sequenceid"), http_->GetSequenceId());
  EXPECT_EQ(form.Header("Cookie"), "");
  EXPECT_EQ(response->GetValueOf("code"), "0");
  EXPECT_EQ(response->GetData(), "回执数据");

  // With DeleteTempFiles the copies (they hold the request's headers) go after the post.
  http_->SetDeleteTempFiles(true);
  for (const auto& copy : copies) std::filesystem::remove(copy);
  // Another action sends no department; a caller's own sequence id goes once.
  encoder->AddField("ACTION_CODE", "6013");
  http_->SetSequenceId("MYID");
  ASSERT_TRUE(http_->PostForm(server_.Url("/form"), encoder.Get(), false, response.Get()));
  EXPECT_EQ(LastForm().Header("MultDepartment"), "");
  EXPECT_EQ(LastForm().Header("sequenceid"), "MYID");
  ASSERT_TRUE(http_->PostForm(server_.Url("/form"), encoder.Get(), false, response.Get()));
  EXPECT_NE(LastForm().Header("sequenceid"), "MYID");
  EXPECT_TRUE(Copies().empty());
  ServiceHost::Instance().library->params.erase("MultDepartment");
}

TEST_F(IdHttpObjUploadTest, AFormPostAnsweredWithAnErrorStatusFails) {
  formAnswer_ = gateway::StatusRoute(500, "broken");
  auto encoder = http_->NewFormEncoder();
  encoder->AddField("ACTION_CODE", "1001");
  EXPECT_FALSE(http_->PostForm(server_.Url("/form"), encoder.Get(), false, http_->NewResponse().Get()));
  EXPECT_EQ(http_->GetLastErrorCode(), 1);
  EXPECT_EQ(http_->GetLastErrorText(), "数据通讯中断，Http错误码为[500]！");

  encoder->AddFile("FILE", folder_.Path() + "/no/such.file");
  EXPECT_FALSE(http_->PostForm(server_.Url("/form"), encoder.Get(), false, http_->NewResponse().Get()));
  EXPECT_EQ(http_->GetLastErrorText().rfind("[TIdHttpObj.Post]", 0), 0u) << http_->GetLastErrorText();
}

}  // namespace
}  // namespace carravel
