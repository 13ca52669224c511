#include "carravel/services/seal_frame.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "carravel/core/default_progress_view.h"
#include "carravel/core/gateway_request.h"
#include "carravel/services/business_call.h"
#include "common/base64.h"
#include "common/log.h"
#include "rtl/atomic_file.h"
#include "rtl/exception.h"
#include "rtl/file_stream.h"
#include "win/path.h"

namespace carravel {

namespace {

constexpr char kPdfMagic[] = "%PDF-";

}  // namespace

int32_t SpanShare(int32_t span, int32_t percent) { return span * percent / 100; }

bool SealGuarded(const std::string& logTag, const std::string& errorPrefix, std::string& error,
                 const std::function<bool()>& work) {
  try {
    return work();
  } catch (const std::exception& e) {
    error = errorPrefix + e.what();
    common::LogError(logTag + e.what());
    return false;
  }
}

std::string SealTag(const std::string& operation) { return "[TSealService." + operation + "]异常："; }

std::string MissingFileText(const std::string& file, bool fullStop) {
  if (win::FileExists(file)) return "";
  return "文件：" + file + (fullStop ? "不存在。" : "不存在");
}

std::string FileAsBase64(const std::string& file) {
  rtl::FileStream stream(win::ResolvePath(file), rtl::FileMode::OpenRead);
  std::string bytes(static_cast<size_t>(stream.Size()), '\0');
  stream.ReadBuffer(bytes.data(), bytes.size());
  return common::Base64EncodeStr(bytes);
}

nlohmann::json OfficeList(const std::string& swjgdmLb) {
  nlohmann::json list = nlohmann::json::parse(swjgdmLb, nullptr, false);
  if (!list.is_array()) throw rtl::Exception("税务机关代码列表不是JSON数组");
  return list;
}

bool HasOffices(const std::string& swjgdmLb) {
  const nlohmann::json list = nlohmann::json::parse(swjgdmLb, nullptr, false);
  return list.is_array() && !list.empty();
}

std::string ReturnedFileFault(const std::string& bytes, Returned kind) {
  if (bytes.empty()) return "返回的文件为空。";
  if (kind == Returned::Pdf && !bytes.starts_with(kPdfMagic)) return "返回的文件不是PDF。";
  return "";
}

void WriteReturnedFile(const std::string& file, const std::string& bytes) {
  rtl::WriteFileAtomically(win::ResolvePath(file), bytes, rtl::kPrivateFileMode);
}

namespace {

bool WriteReturnedPdf(const std::string& file, const std::string& data, std::string& error) {
  const std::string pdf = common::Base64DecodeStr(data);
  if (std::string fault = ReturnedFileFault(pdf, Returned::Pdf); !fault.empty()) {
    error = fault;
    return false;
  }
  WriteReturnedFile(file, pdf);
  return true;
}

}  // namespace

bool SealFile(const SealFileCall& call) {
  return SealGuarded(SealTag(call.operation), call.exceptionPrefix, call.error, [&] {
    std::string fault = call.inputFile ? MissingFileText(call.file, call.fullStop) : "";
    if (fault.empty() && call.check) fault = call.check();
    if (!fault.empty()) {
      call.error = fault;
      return false;
    }
    StepProgress(call.progress, SpanShare(call.span, 20));
    const std::string serialNo = NewSerialNo();
    TaskCall post{.taskId = call.taskId,
                  .body = call.makeBody(serialNo, call.inputFile ? FileAsBase64(call.file) : std::string()),
                  .serialNo = serialNo,
                  .progress = call.progress,
                  .step = SpanShare(call.span, 60),
                  .expected = common::http_post_result::kAnsweredLater};
    std::string failure;
    rtl::ComPtr<common::TRequest> request = PostTask(post, failure);
    if (request == nullptr) {
      call.error = failure;
      return false;
    }
    post.body.clear();
    const std::string data = request->GetReplyData();
    const bool read = call.readReply ? call.readReply(data) : WriteReturnedPdf(call.file, data, call.error);
    if (!read) return false;
    if (call.finalStep) StepProgress(call.progress, SpanShare(call.span, 20));
    return true;
  });
}

}  // namespace carravel
