/*
 * Carries one sealing call from its checks to the stored reply, and holds the helpers that build
 * request bodies and judge returned files. SealFile drives the flow: checks, serial number, the
 * caller's makeBody, one PostTask, then readReply or, without one, a decoded PDF written to disk.
 * Expected faults travel as text, where empty means no fault; raised ones end in SealGuarded,
 * which turns them into error text and false.
 */
#include "carravel/services/seal_frame.h"

#include <algorithm>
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

// Integer division drops the fraction, so shares can fall short of the span: 7 gives 1, 4 and 1
// for 20, 60 and 20 percent, 6 in all.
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
  // No piece but the last can need padding, so the encoded pieces join into one valid Base64 text;
  // a full piece of 49152 bytes gives 65536 characters.
  constexpr size_t kPiece = 3 * 16 * 1024;  // whole 3-byte groups
  rtl::FileStream stream(win::ResolvePath(file), rtl::FileMode::OpenRead);
  const auto size = static_cast<size_t>(stream.Size());
  std::string text;
  text.reserve((size + 2) / 3 * 4);
  std::string piece(std::min(size, kPiece), '\0');
  for (size_t left = size; left > 0;) {
    const size_t count = std::min(left, kPiece);
    stream.ReadBuffer(piece.data(), count);
    text += common::Base64EncodeStr(std::string_view(piece.data(), count));
    left -= count;
  }
  return text;
}

std::string WithBase64(const std::string& body, std::string_view key, std::string_view base64) {
  // Only the member itself reads so: a quote inside a value is escaped.
  const std::string empty = "\"" + std::string(key) + "\":\"\"";
  const size_t at = body.find(empty);
  if (at == std::string::npos) throw rtl::Exception("请求报文缺少" + std::string(key));
  // Points at the closing quote of the empty value: in {"data":""} the match starts at 1 and is 9
  // long, so the split is 9 and the Base64 lands between the quotes.
  const size_t split = at + empty.size() - 1;
  std::string text;
  text.reserve(body.size() + base64.size());
  text.append(body, 0, split).append(base64).append(body, split);
  return text;
}

nlohmann::json OfficeList(const std::string& swjgdmLb) {
  // With exceptions off, malformed text parses to a discarded value, which is no array and so gets
  // the same message. An empty array passes here, while HasOffices answers false for it.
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

bool WriteReturnedFile(const std::string& file, const std::string& bytes, Returned kind, std::string& error) {
  // Judged before the write, so a rejected reply leaves the file already at this path untouched.
  if (std::string fault = ReturnedFileFault(bytes, kind); !fault.empty()) {
    error = fault;
    return false;
  }
  rtl::WriteFileAtomically(win::ResolvePath(file), bytes, rtl::kPrivateFileMode);
  return true;
}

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
    post.body = std::string();  // megabytes no longer needed
    const std::string data = request->GetReplyData();
    // A readReply that returns false has to set the error text itself, since none is added here.
    // The default writes over call.file, the path the input was read from when inputFile is set.
    const bool read = call.readReply
                          ? call.readReply(data)
                          : WriteReturnedFile(call.file, common::Base64DecodeStr(data), Returned::Pdf, call.error);
    if (!read) return false;
    if (call.finalStep) StepProgress(call.progress, SpanShare(call.span, 20));
    return true;
  });
}

}  // namespace carravel
