/*
 * Fetches QR codes and their scan states from the gateway. Issue and State both go through Post,
 * which wraps one task in a request with a fresh serial number and returns the reply's data as
 * JSON. Failures come back as a discarded value rather than an exception, so both callers test the
 * type before reading a member. QrCodeSource decides at each call whether the gateway or a test's
 * source answers.
 */
#include "ostrane/identity/qr_code_source.h"

#include <nlohmann/json.hpp>

#include "common/log.h"
#include "ostrane/core/ostrane_accessors.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"

namespace ostrane {

namespace {

constexpr char kIssueTask[] = "0391";  // dkdj/dl/ewmhq
constexpr char kStateTask[] = "0392";  // dkdj/dl/ewmzt

// The reply's data as a JSON object; discarded when the post or the reply failed.
nlohmann::json Post(const std::string& taskId, nlohmann::ordered_json body, std::string& error) {
  auto comm = GetINetCommIntf();
  rtl::ComPtr<common::TRequest> request;
  comm->NewRequest(request);
  std::string serialNo;
  GetIBaseFuncs()->NewUniqueId(serialNo);
  request->SetTaskId(taskId);
  request->SetSerialNo(serialNo);
  // The body repeats the request's own serial number, so both must come from the same NewUniqueId
  // call.
  body["yblsh"] = serialNo;
  request->SetBody(body.dump());
  if (comm->HttpPost(request.Get(), nullptr, 0, {}) != common::http_post_result::kAnswered) {
    error = comm->GetErrorMsg();
    return nlohmann::json::value_t::discarded;
  }
  if (request->GetReplyType() != "SUCCESS") {
    error = request->GetErrorMessage();
    return nlohmann::json::value_t::discarded;
  }
  // Data that does not parse is discarded with error still empty; Issue then supplies its own
  // text.
  return rtl::ParseJsonOrDiscarded(request->GetReplyData());
}

class GatewayQrCodeSource : public IQrCodeSource {
public:
  bool Issue(int32_t method, const std::string& djxh, const std::string& nsrsbh, TQrCode& code,
             std::string& error) override {
    const nlohmann::json data = Post(kIssueTask, {{"djxh", djxh}, {"nsrsbh", nsrsbh}, {"ewmlx", method}}, error);
    // is_object comes first because value() throws on anything else. A missing member reads as
    // null and fails is_string.
    if (!data.is_object() || !data.value("ewmid", nlohmann::json()).is_string() ||
        !data.value("ewm", nlohmann::json()).is_string()) {
      if (error.empty()) error = "二维码应答不完整";
      return false;
    }
    auto png = rtl::Base64Decode(data["ewm"].get<std::string>());
    if (!png) {
      error = "二维码图片不是Base64编码";
      return false;
    }
    // Written only after every check, so a failed Issue leaves the caller's previous code
    // unchanged.
    code = {data["ewmid"].get<std::string>(), *png};
    return true;
  }

  int32_t State(const std::string& codeId) override {
    std::string error;
    const nlohmann::json data = Post(kStateTask, {{"ewmid", codeId}}, error);
    if (data.is_object() && data.value("zt", nlohmann::json()).is_number_integer()) return data["zt"].get<int32_t>();
    common::LogError("[QrCodeSource.State]" + error);
    return -1;
  }
};

IQrCodeSource* testSource = nullptr;

}  // namespace

IQrCodeSource& QrCodeSource() {
  static GatewayQrCodeSource gateway;
  return testSource != nullptr ? *testSource : gateway;
}

// Keeps the bare pointer without owning it: a test's source must live until it is replaced or set
// back to null.
void SetQrCodeSource(IQrCodeSource* source) { testSource = source; }

}  // namespace ostrane
