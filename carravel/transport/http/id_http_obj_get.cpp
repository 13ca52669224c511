// The connection test: a GET of the URL into a scratch file, answered with status 200.

#include "carravel/transport/http/id_http_obj.h"
#include "carravel/transport/http/zb_tls_http.h"
#include "common/log.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr int kTestReadTimeoutMs = 15000;

// Lowers the engine's read time-out for one call.
class ReadTimeoutForCall {
public:
  // Keeps the old value before lowering it: 60000 becomes 15000 during the test and 60000 again
  // when the scope ends, also when Get throws. The engine must outlive this object.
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

}  // namespace

bool TIdHttpObj::TestConnection(const std::string& url) {
  try {
    ClearLastError();
    if (rtl::Trim(url).empty()) {
      SetLastError(1, "URL为空！");
      return false;
    }
    // Redirects are followed, so the status tested below is that of the last page reached.
    engine_->HandleRedirects = true;
    engine_->Request().Method = "GET";
    ReadTimeoutForCall shortTimeout(*engine_, kTestReadTimeoutMs);
    common::LogEnter("TIdHttpObj.TestConnection开始测试网络连接");
    const bool fetched = Get(url, MonthFolderPath() + ".~tmp");
    common::LogLeave("TIdHttpObj.TestConnection结束测试网络连接");
    // Another status, such as 204, fails the test even when Get succeeded, and no error text is
    // set for it here.
    return fetched && s_.responseCode == 200;
  } catch (const std::exception& e) {
    SetLastError(-1, std::string("[TIdHttpObj.TestConnection]") + e.what());
    return false;
  }
}

}  // namespace carravel
