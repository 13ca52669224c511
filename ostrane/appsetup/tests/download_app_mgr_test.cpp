// The app download manager against the gateway simulator: the built-in entry, a list whose second entry
// fails, hostile entries that must leave nothing behind, lists that are no lists, no network, and the
// proxy settings carried through a CONNECT proxy.

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "common/log_file/logger.h"
#include "common/param_text.h"
#include "gateway/download_routes.h"
#include "gateway/gateway_server.h"
#include "ostrane/appsetup/download_app_mgr.h"
#include "ostrane/appsetup/download_notify_slots.h"
#include "ostrane/appsetup/proxy_password.h"
#include "ostrane/appsetup/proxy_settings.h"
#include "ostrane/appsetup/tests/connect_proxy.h"
#include "rtl/base64.h"
#include "rtl/digest.h"
#include "rtl/encoding.h"
#include "rtl/hex.h"
#include "rtl/ini_file.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"
#include "win/error_message.h"
#include "win/last_error.h"
#include "win/path.h"
#include "win/registry.h"
#include "win/wininet.h"

namespace ostrane::appsetup {
namespace {

// Its last part is the name under which the package is expected in the Setup folder.
constexpr char kCefPath[] = "/install/07040100050000/update2pqm61_hb/Tessary_CEF2623.7z";
// Sixteen characters, the length of an AES-128 key. The same key enciphers the test passwords and
// is written to the settings file, so both sides agree.
constexpr char kProxyKey[] = "Kp3%vQ9!zT6#mW2r";

// Each 97th byte gets the low byte of its own position: 97 at 97, 194 at 194, but 35 at 291. A
// piece of a download put in the wrong place therefore changes the digest, which a text of one
// repeated letter would hide.
std::string MgrPackage(char seed, size_t size) {
  std::string bytes(size, seed);
  for (size_t i = 0; i < size; i += 97) bytes[i] = static_cast<char>(i & 0xff);
  return bytes;
}

std::string Sha256Hex(const std::string& bytes) { return rtl::HexLower(rtl::Sha256(bytes)); }

// AES-128-ECB with PKCS#7 padding (or none, for whole blocks), as the settings file stores the proxy
// password.
std::string EncipherForSettings(const std::string& password, bool pad = true) {
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  // Padding adds at most one block of 16 bytes, so 32 spare bytes are enough. The text is cut to
  // the bytes really written before it is turned into hex.
  std::string out(password.size() + 32, '\0');
  int written = 0;
  int last = 0;
  EVP_EncryptInit_ex(context, EVP_aes_128_ecb(), nullptr, reinterpret_cast<const unsigned char*>(kProxyKey), nullptr);
  // Takes effect only between the init and the final call. Without padding the password must fill
  // whole blocks, as the final call fails on a partial one. With padding, a password of 6 bytes
  // becomes one block, 32 hex digits.
  EVP_CIPHER_CTX_set_padding(context, pad ? 1 : 0);
  EVP_EncryptUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &written,
                    reinterpret_cast<const unsigned char*>(password.data()), static_cast<int>(password.size()));
  EVP_EncryptFinal_ex(context, reinterpret_cast<unsigned char*>(out.data()) + written, &last);
  EVP_CIPHER_CTX_free(context);
  out.resize(static_cast<size_t>(written + last));
  return rtl::HexUpper(out);
}

// Runs the manager against a local HTTPS server, with the clock, registry, drives and trusted
// roots replaced for the whole process. The served files record the requests they get, so a test
// can also show that something was not fetched.
class DownloadAppMgrTest : public ::testing::Test {
protected:
  void SetUp() override {
    rtl::SetClock(&clock_);
    win::SetRegistryFile(folder_.Path() + "/registry");
    win::SetDriveRoot(folder_.Path() + "/drives/");
    std::filesystem::create_directories(Program());
    server_.Routes().Add("GET", kCefPath, cef_.Route());
    server_.Routes().Add("GET", "/pkg/a.7z", first_.Route());
    server_.Routes().Add("GET", "/pkg/c.7z", third_.Route());
    // Announces 2097152001 bytes, one more than 2000 MiB, but carries a body of one byte. The
    // announced length can thus be tested without a file of that size.
    server_.Routes().Add("GET", "/pkg/huge.7z", [](const gateway::GatewayRequest&) {
      gateway::GatewayReply reply;
      reply.headLength = 2097152001;
      reply.body = "x";
      return reply;
    });
    server_.Start();
    win::SetInternetTrustedRoots(server_.CaFile());
    WriteSettings(server_.Url(kCefPath), Sha256Hex(cefBytes_));
  }
  // These settings belong to the process and not to the fixture, so each must go back to its
  // default or the next test would inherit it. The offline switch is reset here for the test that
  // sets it.
  void TearDown() override {
    server_.Stop();
    win::SetInternetTrustedRoots("");
    win::SetInternetOffline(false);
    win::SetDriveRoot("");
    win::SetRegistryFile("");
    rtl::SetClock(nullptr);
  }

  std::string Program() const { return folder_.Path() + "/program/"; }
  std::string Setup() const { return Program() + "Setup/"; }
  std::string Settings() const { return folder_.Path() + "/module/ostrane.ini"; }
  // The settings lie in a folder beside the program folder. The key for the proxy password is
  // written along with the URL and digest, so the proxy tests only have to add their own settings
  // file.
  void WriteSettings(const std::string& url, const std::string& sha256) const {
    std::filesystem::create_directories(folder_.Path() + "/module");
    rtl::IniFile settings(Settings());
    settings.WriteString("AppPackages", "CefUrl", url);
    settings.WriteString("AppPackages", "CefSha256", sha256);
    settings.WriteString("Proxy", "PasswordKey", kProxyKey);
  }
  void WriteList(const nlohmann::json& entries) const {
    std::ofstream(Program() + "AppUrls.json") << nlohmann::json{{"Version", "V2"}, {"appUrls", entries}}.dump();
  }
  nlohmann::json Entry(const std::string& id, const std::string& url, const std::string& sha256) const {
    return {{"id", id}, {"url", url}, {"sha256", sha256}, {"desc", id + " package"}};
  }
  // Each call replaces the manager made before, so a reference from an earlier call must not be
  // used after a new one. The log and the folders are shared by all managers of a test.
  TDownLoadAppMgr& Manager() {
    manager_ = std::make_unique<TDownLoadAppMgr>(DownloadAppPlaces{Program(), Settings(), &logger_});
    manager_->SetDownloadDir(Setup());
    return *manager_;
  }
  // Joins the log files in whatever order the folder lists them, so tests may search this text but
  // should not rely on the order of lines from different files.
  std::string LogText() const {
    std::string text;
    for (const auto& file : std::filesystem::directory_iterator(Program() + "Log")) {
      text += rtl::GbkToUtf8(rtl::testing::ReadBytes(file.path().string()));
    }
    return text;
  }
  // Every file under the program folder but the log, relative to it.
  std::vector<std::string> FilesLeft() const {
    std::vector<std::string> files;
    // Walks the whole scratch folder, so a file written outside the program folder would show up
    // too. The paths come back relative to it, as in "/program/Setup/a.7z".
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.Path())) {
      const std::string path = entry.path().string();
      if (entry.is_regular_file() && path.find("/Log/") == std::string::npos && path.find("/registry") == std::string::npos &&
          path != Settings() && path != Program() + "AppUrls.json") {
        files.push_back(path.substr(folder_.Path().size()));
      }
    }
    return files;
  }

  rtl::VirtualClock clock_;
  // Declared ahead of logger_, which needs its path while it is being built.
  rtl::testing::TempFolder folder_;
  common::TLogger logger_{folder_.Path() + "/program/m7host"};
  const std::string cefBytes_ = MgrPackage('c', 700000);
  const std::string firstBytes_ = MgrPackage('a', 300000);
  const std::string thirdBytes_ = MgrPackage('z', 200000);
  // The second value is the file's modification time in Unix seconds, 2023-11-14 22:13:20 UTC. The
  // leftover test gives its files the same time, so the two must be changed together.
  gateway::ServedFile cef_{cefBytes_, 1700000000};
  gateway::ServedFile first_{firstBytes_, 1700000000};
  gateway::ServedFile third_{thirdBytes_, 1700000000};
  gateway::GatewayServer server_;
  std::unique_ptr<TDownLoadAppMgr> manager_;
};

TEST_F(DownloadAppMgrTest, WithoutAListTheBuiltInEntryLandsInSetup) {
  TDownLoadAppMgr& manager = Manager();
  std::vector<std::string> params;
  // The hook must be in place before DownLoadFiles. It stores the text of every notice so that
  // each one can be checked afterwards, not just the last.
  manager.SetOnDownloadNotify([&](THttpDownloadInfo& info, bool&) { params.push_back(NotifySlotText(info.Tag)); });
  ASSERT_EQ(manager.DownLoadFiles(), 0) << LogText();
  ASSERT_EQ(manager.Apps().Count(), 1);
  const TDownloadApp& app = manager.Apps().Items(0);
  EXPECT_EQ(app.Desc, "CEF");
  EXPECT_EQ(app.Id, "Cef");
  EXPECT_EQ(app.Index, 0);
  EXPECT_EQ(app.pqmSetupFile, "cef.ezp");
  EXPECT_EQ(app.LocalFile, Setup() + "Tessary_CEF2623.7z");
  EXPECT_EQ(rtl::testing::ReadBytes(app.LocalFile), cefBytes_);
  // The package stands alone: neither the temporary file nor the state file of the transfer may
  // remain beside it.
  EXPECT_EQ(FilesLeft(), std::vector<std::string>{"/program/Setup/Tessary_CEF2623.7z"});
  ASSERT_FALSE(params.empty());
  for (const std::string& text : params) {
    EXPECT_EQ(common::GetLinkParamValue(text, "Url"), server_.Url(kCefPath));
    EXPECT_EQ(common::GetLinkParamValue(text, "Desc"), "CEF");
  }
  const std::string log = LogText();
  EXPECT_NE(log.find("文件未找到 [" + Program() + "AppUrls.json]"), std::string::npos);
  EXPECT_NE(log.find("DownloadFile [" + server_.Url(kCefPath) + "] OK!"), std::string::npos);
  // Counted once: a second count answers the cached number.
  EXPECT_EQ(manager.GetRealNeedDownloadCount(), 1);
}

// The run-time set-up names the folder the Windows way; the package still lands in that folder, checked.
TEST_F(DownloadAppMgrTest, AFolderNamedWithBackslashesReceivesThePackage) {
  TDownLoadAppMgr& manager = Manager();
  manager.SetDownloadDir(Program() + "Setup\\");
  ASSERT_EQ(manager.DownLoadFiles(), 0) << LogText();
  ASSERT_EQ(manager.Apps().Count(), 1);
  EXPECT_EQ(rtl::testing::ReadBytes(manager.Apps().Items(0).LocalFile), cefBytes_);
  // On a system where a backslash is an ordinary character, a careless join would make a file
  // named "Setup\Tessary_CEF2623.7z" in the program folder. The forward slash in this result rules
  // that out.
  EXPECT_EQ(FilesLeft(), std::vector<std::string>{"/program/Setup/Tessary_CEF2623.7z"});
}

TEST_F(DownloadAppMgrTest, TheFirstFailureStopsTheList) {
  WriteList({Entry("A", server_.Url("/pkg/a.7z"), Sha256Hex(firstBytes_)),
             Entry("B", server_.Url("/pkg/missing.7z"), Sha256Hex(firstBytes_)),
             Entry("C", server_.Url("/pkg/c.7z"), Sha256Hex(thirdBytes_))});
  TDownLoadAppMgr& manager = Manager();
  EXPECT_EQ(manager.DownLoadFiles(), -1);
  EXPECT_EQ(manager.LastError(), "DownloadFile [" + server_.Url("/pkg/missing.7z") + "] Fail!");
  // What was fetched before the failure stays in the list, while the failed entry is not added to
  // it.
  ASSERT_EQ(manager.Apps().Count(), 1);
  EXPECT_EQ(manager.Apps().Items(0).Id, "A");
  EXPECT_EQ(manager.Apps().Items(0).Desc, "A package");
  // No request reached the third file, so the list really stopped at the second entry and did not
  // just report its error.
  EXPECT_TRUE(third_.Ranges().empty());
}

// The query hook may skip an entry or name a local copy, which joins the packages without a download.
TEST_F(DownloadAppMgrTest, TheQueryHookSkipsOrTakesALocalCopy) {
  WriteList({Entry("A", server_.Url("/pkg/a.7z"), Sha256Hex(firstBytes_)),
             Entry("Skip", server_.Url("/pkg/c.7z"), Sha256Hex(thirdBytes_)),
             Entry("Local", server_.Url("/pkg/c.7z"), Sha256Hex(thirdBytes_))});
  TDownLoadAppMgr& manager = Manager();
  // The hook decides by Id. Without UseLocalFile the "Local" entry would be fetched from its URL
  // like the first one.
  manager.SetOnDownloadQuery([](TAppInfo& info, bool& wanted) {
    wanted = info.Id != "Skip";
    if (info.Id == "Local") {
      info.UseLocalFile = true;
      info.PreFilename = "/local/c.7z";
    }
  });
  // Three entries are listed but one counts: "Skip" is not wanted and "Local" needs no transfer.
  EXPECT_EQ(manager.GetRealNeedDownloadCount(), 1);
  EXPECT_EQ(manager.DownLoadFiles(), 0);
  ASSERT_EQ(manager.Apps().Count(), 2);
  EXPECT_EQ(manager.Apps().Items(0).Id, "A");
  EXPECT_EQ(manager.Apps().Items(1).Id, "Local");
  EXPECT_EQ(manager.Apps().Items(1).LocalFile, "/local/c.7z");
  // Index is the entry's place in the list file, counted from 0, and not its place among the
  // packages, where it is 1.
  EXPECT_EQ(manager.Apps().Items(1).Index, 2);
  EXPECT_TRUE(third_.Ranges().empty());
}

TEST_F(DownloadAppMgrTest, HostileEntriesWriteNothingAndLeaveNoFile) {
  const std::string good = Sha256Hex(firstBytes_);
  // Each row has one thing wrong. The first names the same server, file and digest as a good entry
  // and differs in its scheme; the next three have a good URL with a wrong, absent or malformed
  // digest. The later rows have names that give no usable file, or addresses that cannot be taken
  // apart or use another scheme. In the logged names the slashes of the URL appear as backslashes.
  const struct {
    std::string url, sha256, logged;
  } cases[] = {
      {"http://127.0.0.1:" + std::to_string(server_.Port()) + "/pkg/a.7z", good, "下载地址必须为HTTPS："},
      {server_.Url("/pkg/a.7z"), Sha256Hex("other"), "下载文件摘要不符"},
      {server_.Url("/pkg/a.7z"), "", "下载包缺少SHA-256摘要"},
      {server_.Url("/pkg/a.7z"), "not hex", "下载包缺少SHA-256摘要"},
      {server_.Url("/pkg/huge.7z"), good, "DownloadFile Fail  Ret -1"},
      {server_.Url("/pkg/.."), good, "不存在下载文件[\\pkg\\..]！"},
      {server_.Url("/pkg/x:y"), good, "不存在下载文件[\\pkg\\x:y]！"},
      {server_.Url("/pkg/"), good, "不存在下载文件[\\pkg\\]！"},
      {"https://", good, "解析URL失败！url:[https://]"},
      {"ftp://127.0.0.1/pkg/a.7z", good, "下载地址必须为HTTPS："},
  };
  for (const auto& hostile : cases) {
    SCOPED_TRACE(hostile.url);
    // The array is spelled out because a brace list with a single element may be taken by the JSON
    // library as that element itself and not as a list of one.
    WriteList(nlohmann::json::array({Entry("H", hostile.url, hostile.sha256)}));
    TDownLoadAppMgr& manager = Manager();
    EXPECT_EQ(manager.DownLoadFiles(), -1);
    EXPECT_EQ(manager.Apps().Count(), 0);
    EXPECT_NE(LogText().find(hostile.logged), std::string::npos);
    // Checked after each row, so a temporary file, a state file or a package stored outside the
    // Setup folder would be caught with the row that left it.
    EXPECT_EQ(FilesLeft(), std::vector<std::string>{});
  }
}

// A server whose certificate the machine does not trust: the log says why the download failed, with the
// system's error number of the refusal and the transfer's own reason; the clerk's text is the system's.
TEST_F(DownloadAppMgrTest, ARefusedCertificateIsLoggedWithItsReason) {
  gateway::GatewayServer stranger;
  stranger.Start();
  // Trust moves to the second server's certificate authority while the download still goes to the
  // first. That server is up and has the file, so the certificate is what makes the download fail.
  win::SetInternetTrustedRoots(stranger.CaFile());
  WriteList(nlohmann::json::array({Entry("A", server_.Url("/pkg/a.7z"), Sha256Hex(firstBytes_))}));
  EXPECT_EQ(Manager().DownLoadFiles(), -1);
  const std::string log = LogText();
  const std::string failed = "DownloadFile Fail  Ret -1：获取下载包信息失败:" +
                             win::SysErrorMessage(win::ERROR_INTERNET_INVALID_CA) + " [12045] curl ";
  const size_t at = log.find(failed);
  ASSERT_NE(at, std::string::npos) << log;
  const size_t end = log.find('\n', at);
  // More than four characters must follow "curl ", enough to tell a bare number from a number with
  // its text.
  EXPECT_GT(end - at, failed.size() + 4) << "the transfer's reason follows its number";
  stranger.Stop();
}

// What an earlier run left that looks whole (the package of the server's length and time, or a temporary
// file its state file counts complete) is taken only when it matches the entry's digest; otherwise it is
// fetched again in the same run.
TEST_F(DownloadAppMgrTest, ALeftoverThatLooksWholeButFailsTheDigestIsFetchedAgain) {
  const std::string package = Setup() + "Tessary_CEF2623.7z";
  // Exactly as long as the package but of other content, so a comparison of lengths cannot tell
  // the two apart and only the digest can.
  const std::string zeros(cefBytes_.size(), '\0');
  const struct {
    const char* name;
    std::string file;
    std::string state;  // the ".sdc" beside the package, "" for none
  } cases[] = {
      {"package of the server's length and time", package, ""},
      {"temporary file counted complete", package + ".tmp",
       "[server]\r\nContentLen=" + std::to_string(cefBytes_.size()) +
           "\r\nLastModified=2023-11-14 22:13:20\r\n\r\n[download]\r\ndownloadedSize=" +
           std::to_string(cefBytes_.size()) + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder, or the good package fetched in the first would be
    // found by the second.
    std::filesystem::remove_all(Setup());
    std::filesystem::create_directories(Setup());
    rtl::testing::WriteBytes(c.file, zeros);
    // File times use a clock of their own whose zero point may differ from that of the system
    // clock, so the Unix time has to be converted. It equals the served file's time, which makes
    // the leftover look up to date.
    const auto modified = std::filesystem::file_time_type::clock::from_sys(
        std::chrono::system_clock::from_time_t(1700000000));
    std::filesystem::last_write_time(c.file, modified);
    // The state file gives 700000 as both the full length and the bytes already loaded, so by its
    // account nothing is left to fetch.
    if (!c.state.empty()) rtl::testing::WriteBytes(package + ".sdc", c.state);
    TDownLoadAppMgr& manager = Manager();
    ASSERT_EQ(manager.DownLoadFiles(), 0) << LogText();
    ASSERT_EQ(manager.Apps().Count(), 1);
    EXPECT_EQ(Sha256Hex(rtl::testing::ReadBytes(package)), Sha256Hex(cefBytes_));
    EXPECT_EQ(FilesLeft(), std::vector<std::string>{"/program/Setup/Tessary_CEF2623.7z"});
  }
}

// Entries whose URLs end in the same file name are stored under names of their own, so that neither
// overwrites the other's checked package.
TEST_F(DownloadAppMgrTest, EntriesEndingInTheSameFileNameKeepTheirOwnPackages) {
  // This name differs from "a.7z" in case alone, which on a Windows file system means the same
  // file. The content behind it is different, so a mix-up shows in the digest.
  server_.Routes().Add("GET", "/other/A.7Z", third_.Route());
  WriteList({Entry("A", server_.Url("/pkg/a.7z"), Sha256Hex(firstBytes_)),
             Entry("B", server_.Url("/other/A.7Z"), Sha256Hex(thirdBytes_)),
             Entry("C", server_.Url("/pkg/a.7z"), Sha256Hex(firstBytes_))});
  TDownLoadAppMgr& manager = Manager();
  ASSERT_EQ(manager.DownLoadFiles(), 0) << LogText();
  ASSERT_EQ(manager.Apps().Count(), 3);
  // Collects the paths as a set, in which equal ones fall together; three entries must leave
  // three. The third repeats the first one's URL and still gets a file of its own.
  std::set<std::string> files;
  for (int32_t index = 0; index < manager.Apps().Count(); ++index) {
    const TDownloadApp& app = manager.Apps().Items(index);
    SCOPED_TRACE(app.Id);
    files.insert(app.LocalFile);
    const std::string& expected = app.Id == "B" ? thirdBytes_ : firstBytes_;
    EXPECT_EQ(Sha256Hex(rtl::testing::ReadBytes(app.LocalFile)), Sha256Hex(expected));
  }
  EXPECT_EQ(files.size(), 3u);
  // The first entry to claim a name keeps it as it stands in the URL; the later ones have to give
  // way.
  EXPECT_EQ(manager.Apps().Items(0).LocalFile, Setup() + "a.7z");
}

TEST_F(DownloadAppMgrTest, ListsThatAreNoListsGiveNoEntriesAndALargeFileIsNotRead) {
  // A list that is present but cannot be used counts as an empty one: the run succeeds with no
  // packages. The built-in entry does not step in here, unlike when the file is missing.
  for (const char* text : {"not json", "[1]", R"({"appUrls": 3})", R"({"appUrls": [1, "x", null]})", ""}) {
    SCOPED_TRACE(text);
    std::ofstream(Program() + "AppUrls.json") << text;
    TDownLoadAppMgr& manager = Manager();
    EXPECT_EQ(manager.DownLoadFiles(), 0);
    EXPECT_EQ(manager.Apps().Count(), 0);
  }
  // One byte above the limit. Such a file is treated as if there were none, so the built-in entry
  // is fetched and the count below is 1, not 0.
  std::ofstream(Program() + "AppUrls.json") << std::string(TDownLoadAppMgr::kLargestList + 1, ' ');
  TDownLoadAppMgr& manager = Manager();
  EXPECT_EQ(manager.DownLoadFiles(), 0);
  EXPECT_EQ(manager.Apps().Count(), 1);  // the built-in entry
}

TEST_F(DownloadAppMgrTest, OfflineTheFirstEntryFailsAtOnce) {
  win::SetInternetOffline(true);
  TDownLoadAppMgr& manager = Manager();
  EXPECT_EQ(manager.DownLoadFiles(), -1);
  EXPECT_NE(LogText().find("网络异常，请检查网络后重试！"), std::string::npos);
  // The server is running and would have answered, so the absence of requests shows that the
  // offline state was noticed before anything was sent.
  EXPECT_TRUE(cef_.Ranges().empty());
}

// Writes to the registry file set up for the test. It returns nothing because ASSERT_EQ needs a
// void function; a failure there leaves this helper but does not end the calling test by itself.
void SetBrowserProxy(const std::string& proxy) {
  win::HKEY key = 0;
  ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings",
                                win::KEY_ALL_ACCESS, &key),
            win::ERROR_SUCCESS);
  const win::DWORD enable = 1;
  win::RegSetValueEx(key, "ProxyEnable", win::REG_DWORD, reinterpret_cast<const win::BYTE*>(&enable), sizeof enable);
  // The size of a REG_SZ value includes the closing zero, hence the 1 added to the length.
  win::RegSetValueEx(key, "ProxyServer", win::REG_SZ, reinterpret_cast<const win::BYTE*>(proxy.c_str()),
                     static_cast<win::DWORD>(proxy.size() + 1));
  win::RegCloseKey(key);
}

TEST_F(DownloadAppMgrTest, TheBrowserProxyCarriesTheDownload) {
  testing::ConnectProxy proxy;
  SetBrowserProxy("127.0.0.1:" + std::to_string(proxy.Port()));
  TDownLoadAppMgr& manager = Manager();
  ASSERT_EQ(manager.DownLoadFiles(), 0) << LogText();
  // The download would also succeed without the proxy, so the tunnel count is what proves the way
  // it took. The number of connections is left open.
  EXPECT_GE(proxy.Tunnels(), 1);
  EXPECT_EQ(rtl::testing::ReadBytes(Setup() + "Tessary_CEF2623.7z"), cefBytes_);
}

TEST_F(DownloadAppMgrTest, TheSettingsFilesProxyAndPasswordReachTheProxyUnchanged) {
  testing::ConnectProxy proxy;
  // Contains characters that a text of name=value pairs could take for separators, so it arrives
  // whole only if it is carried through with care.
  const std::string password = "p;a=ss";
  // The settings file lies under the drive root that SetUp moved into the scratch folder, where
  // its folders do not exist yet.
  std::filesystem::create_directories(std::filesystem::path(ProxySettingsFile()).parent_path());
  rtl::IniFile file(ProxySettingsFile());
  file.WriteString("PortalNetWork", "ProxyEnable", "1");
  file.WriteString("PortalNetWork", "ProxyServer", "127.0.0.1");
  file.WriteString("PortalNetWork", "ProxyPort", std::to_string(proxy.Port()));
  file.WriteString("PortalNetWork", "ProxyUser", "user");
  file.WriteString("PortalNetWork", "ProxyPassword", EncipherForSettings(password));
  TDownLoadAppMgr& manager = Manager();
  ASSERT_EQ(manager.DownLoadFiles(), 0) << LogText();
  EXPECT_GE(proxy.Tunnels(), 1);
  ASSERT_FALSE(proxy.Authorizations().empty());
  // Basic authentication sends the Base64 form of the user, a colon and the password. Comparing
  // the whole header shows that the password was deciphered and not altered on the way.
  EXPECT_EQ(proxy.Authorizations().front(), "Basic " + rtl::Base64Encode("user:" + password));
  EXPECT_EQ(LogText().find(password), std::string::npos);
  std::filesystem::remove_all(folder_.Path() + "/drives");
}

TEST_F(DownloadAppMgrTest, TheClientsProxyTextFollowsTheSettings) {
  // A null enable means that no settings file is written, and the browser's proxy then applies,
  // with port 80 if it names none. With a file, "1" turns its proxy on: modes "1" and "2" give
  // SOCKS, while the unreadable mode "x" and port "abc" fall back to HTTP and 80. "0" and "2" both
  // give a direct connection, and the last row shows that the browser's proxy is not used when a
  // file exists.
  const struct {
    const char* enable;
    const char* port;
    const char* mode;
    const char* browser;
    uint8_t accessType;
    const char* server;
  } cases[] = {
      {nullptr, nullptr, nullptr, "proxy:8080", 2, "HTTP=proxy:8080"},
      {nullptr, nullptr, nullptr, "proxy", 2, "HTTP=proxy:80"},
      {"1", "1080", "2", "", 2, "SOCKS=10.1.1.1:1080"},
      {"1", "1080", "1", "", 2, "SOCKS=10.1.1.1:1080"},
      {"1", "abc", "x", "", 2, "HTTP=10.1.1.1:80"},
      {"0", "1080", "0", "", 1, ""},
      {"2", "1080", "0", "proxy:8080", 1, ""},
  };
  const std::string settings = folder_.Path() + "/proxy.ini";
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.enable ? row.enable : "no file") + " " + row.browser);
    std::filesystem::remove(settings);
    if (row.enable) {
      rtl::IniFile file(settings);
      file.WriteString("PortalNetWork", "ProxyEnable", row.enable);
      file.WriteString("PortalNetWork", "ProxyServer", "10.1.1.1");
      file.WriteString("PortalNetWork", "ProxyPort", row.port);
      file.WriteString("PortalNetWork", "ProxyMode", row.mode);
    }
    // Each row gets a registry file of its own, numbered by its place in the table, so the browser
    // proxy of one row cannot reach the next.
    win::SetRegistryFile(folder_.Path() + "/registry-" + std::to_string(&row - cases));
    if (*row.browser) SetBrowserProxy(row.browser);
    const auto client = CreateHttpClient(settings, kProxyKey);
    EXPECT_EQ(client->GetAccessType(), row.accessType);
    EXPECT_EQ(client->GetProxyServer(), row.server);
    EXPECT_EQ(client->GetProxyUser(), "");
    EXPECT_TRUE(client->GetResumeEnabled());
    EXPECT_EQ(client->GetTimeout(), 25000u);
  }
}

TEST(ProxyPasswordTest, ThePaddingGoesOnlyWhenItIsWhole) {
  // Whole padding of n bytes is n bytes of value n. Two bytes of 2 are removed; in 3, 2, 2 the
  // last two go and the 3 stays as part of the password. In 3, 2 the last byte asks for two bytes
  // of 2 but finds a 3, so all 16 bytes are kept, as they are for a last byte of 0. These blocks
  // are enciphered without padding so that their endings are stored exactly as written, and their
  // lengths are given because a text may hold a zero byte.
  const struct {
    std::string stored, password;
  } passwords[] = {
      {"", ""},
      {EncipherForSettings("p;a=ss"), "p;a=ss"},
      {EncipherForSettings(std::string("abcdefghijklmn\x02\x02", 16), false), "abcdefghijklmn"},
      {EncipherForSettings(std::string("abcdefghijklm\x03\x02\x02", 16), false), std::string("abcdefghijklm\x03", 14)},
      {EncipherForSettings(std::string("abcdefghijklmn\x03\x02", 16), false), std::string("abcdefghijklmn\x03\x02", 16)},
      {EncipherForSettings(std::string("abcdefghijklmno\x00", 16), false), std::string("abcdefghijklmno\x00", 16)},
  };
  for (const auto& row : passwords) {
    EXPECT_EQ(DecipherProxyPassword(row.stored, kProxyKey), row.password);
  }
}

TEST(ProxyPasswordTest, StoredPasswordsThatCannotBeDecipheredAreRefused) {
  // The three fail in different ways: letters that are no hex digits, an odd number of digits, and
  // valid hex that gives 4 bytes where the cipher needs whole blocks of 16.
  for (const char* stored : {"XYZ1", "ABC", "00112233"}) {
    SCOPED_TRACE(stored);
    rtl::testing::TempFolder folder;
    rtl::IniFile file(folder.Path() + "/proxy.ini");
    // The proxy is switched on so that its password matters. The call must then throw, so a
    // damaged entry is not passed on as if it were a password.
    file.WriteString("PortalNetWork", "ProxyEnable", "1");
    file.WriteString("PortalNetWork", "ProxyPassword", stored);
    std::string params;
    EXPECT_ANY_THROW(GetProxySettings(params, folder.Path() + "/proxy.ini", kProxyKey));
  }
}

}  // namespace
}  // namespace ostrane::appsetup
