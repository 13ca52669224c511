// The connection test: a GET of the URL into a scratch file, answered with status 200. The download is
// the plain form: the whole body into the file, without resuming.

#include "carravel/transport/id_http_obj.h"
#include "carravel/transport/id_http_obj_lock.h"
#include "carravel/transport/zb_tls_http.h"
#include "common/log.h"
#include <memory>

#include "rtl/file_stream.h"
#include "rtl/private_file.h"
#include "rtl/strings.h"
#include "win/path.h"

namespace carravel {

namespace {

constexpr int kTestReadTimeoutMs = 15000;

// Lowers the engine's read time-out for one call.
class ReadTimeoutForCall {
public:
  ReadTimeoutForCall(TZbTLSHttp& engine, int timeoutMs) : engine_(engine), was_(engine.ReadTimeout) {
    engine.ReadTimeout = timeoutMs;
  }
  ~ReadTimeoutForCall() { engine_.ReadTimeout = was_; }
  ReadTimeoutForCall(const ReadTimeoutForCall&) = delete;
  ReadTimeoutForCall& operator=(const ReadTimeoutForCall&) = delete;

private:
  TZbTLSHttp& engine_;
  int was_;
};

// A new file only the user may read, an earlier one of the name replaced.
std::unique_ptr<rtl::FileStream> NewPrivateFile(const std::string& file) {
  const std::string path = win::ResolvePath(file);
  rtl::CreatePrivateFolders(win::ExtractFilePath(path));
  win::DeleteFile(path);
  return std::make_unique<rtl::FileStream>(path, rtl::FileMode::CreateNew);
}

}  // namespace

bool TIdHttpObj::TestConnection(const std::string& url) {
  try {
    ClearLastError();
    if (rtl::Trim(url).empty()) {
      SetLastError(1, "URL为空！");
      return false;
    }
    engine_->HandleRedirects = true;
    engine_->Request().Method = "GET";
    ReadTimeoutForCall shortTimeout(*engine_, kTestReadTimeoutMs);
    common::LogInfo("TIdHttpObj.TestConnection开始测试网络连接");
    const bool fetched = Get(url, MonthFolderPath() + ".~tmp");
    common::LogInfo("TIdHttpObj.TestConnection结束测试网络连接");
    return fetched && s_.responseCode == 200;
  } catch (const std::exception& e) {
    SetLastError(-1, std::string("[TIdHttpObj.TestConnection]") + e.what());
    return false;
  }
}

bool TIdHttpObj::Get(const std::string& url, const std::string& file) {
  lock_->BeginWork(true);
  HeldLock held(*lock_);
  try {
    ClearLastError();
    s_.responseCode = 0;
    s_.downloadFile = file;
    auto target = NewPrivateFile(file);
    try {
      engine_->Get(url, *target);
    } catch (const std::exception& e) {
      TakeAnswerStatus();
      responseHeaders_ = engine_->Response().RawHeaders.Text();
      common::LogError("[TIdHttpObj.Get:" + url + "]" + e.what());
      if (s_.responseCode == 404 && s_.responseText.find("Not Found") != std::string::npos) {
        SetLastError(404, "升级网络路径URL下升级包文件不存在，请与服务商联系。");
      } else {
        SetLastError(s_.responseCode, "网络连接失败，请检查服务器信息配置及网络通信状况。");
      }
      return false;
    }
    TakeAnswerStatus();
    responseHeaders_ = engine_->Response().RawHeaders.Text();
    return true;
  } catch (const std::exception& e) {
    SetLastError(-1, std::string("[TIdHttpObj.Get]") + e.what());
    common::LogError(lastErrorText_);
    return false;
  }
}

}  // namespace carravel
