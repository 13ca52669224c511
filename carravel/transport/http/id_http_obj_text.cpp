// A plain post of a text through the child process, with the custom headers the engine holds; the
// gateway's own headers go only to the gateway's host and port.

#include "carravel/transport/http/id_http_obj.h"
#include "carravel/transport/http/id_http_obj_errors.h"
#include "carravel/transport/http/id_http_obj_origin.h"
#include "carravel/transport/http/zb_tls_http.h"
#include "common/log.h"
#include "rtl/memory_stream.h"

namespace carravel {

namespace {

// Forces the engine's child path for one call.
class ChildPathForCall {
public:
  explicit ChildPathForCall(TZbTLSHttp& engine) : engine_(engine), was_(engine.UseChild()) { engine.SetUseChild(true); }
  ~ChildPathForCall() { engine_.SetUseChild(was_); }
  ChildPathForCall(const ChildPathForCall&) = delete;
  ChildPathForCall& operator=(const ChildPathForCall&) = delete;

private:
  TZbTLSHttp& engine_;
  bool was_;
};

}  // namespace

void TIdHttpObj::DropForeignGatewayHeaders(const std::string& url) {
  if (gatewayOrigin_.empty() || UrlOrigin(url) != gatewayOrigin_) DropGatewayHeaders(engine_->Request().CustomHeaders);
}

bool TIdHttpObj::PostText(const std::string& url, const std::string& body, std::string& answer) {
  try {
    DropForeignGatewayHeaders(url);
    ChildPathForCall childPath(*engine_);
    rtl::MemoryStream source(body);
    rtl::MemoryStream response;
    engine_->Post(url, source, response);
    TakeAnswerStatus();
    responseHeaders_ = engine_->Response().RawHeaders.Text();
    answer = response.Bytes();
    return true;
  } catch (const std::exception& e) {
    TakeAnswerStatus();
    common::LogError(PostFailureLine("[TIdHttpObj.Post]", s_.responseCode, e.what()));
    SetConnectionError(e);
    return false;
  }
}

}  // namespace carravel
