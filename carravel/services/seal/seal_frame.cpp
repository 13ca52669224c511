/*
 * Runs a sealing operation from the check of its input to the written result. SealFile has the
 * body built, posts it, frees it and hands the reply's data to a reader, all inside SealGuarded,
 * so that an exception ends as false with an error text. The helpers that add a file's Base64 work
 * on a body already turned into text, at a member left as "", so the file goes in last. Decoded
 * bytes have to pass ReturnedFileFault before they replace a file. No state stays here between
 * calls; a run shares the error string and the progress view with its caller.
 */
#include "carravel/services/seal/seal_frame.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "carravel/core/default_progress_view.h"
#include "carravel/core/gateway_request.h"
#include "carravel/transport/business_call.h"
#include "common/log.h"
#include "rtl/atomic_file.h"
#include "rtl/base64.h"
#include "rtl/exception.h"
#include "rtl/file_stream.h"
#include "rtl/json_parse.h"
#include "win/path.h"

namespace carravel {

namespace {

constexpr char kPdfMagic[] = "%PDF-";

// head, the Base64 of count bytes, then tail, in one text sized once; encode(out) writes the Base64 at
// out.
template <class Encode>
std::string AroundBase64(std::string_view head, size_t count, std::string_view tail, const Encode& encode) {
  // encode has to write exactly Base64EncodedSize(count) characters and return their end, because
  // tail is copied from there. 4 bytes, for example, take 8 characters.
  std::string text(head.size() + rtl::Base64EncodedSize(count) + tail.size(), '\0');
  char* out = std::copy(head.begin(), head.end(), text.data());
  std::copy(tail.begin(), tail.end(), encode(out));
  return text;
}

// The same with the file's bytes, read in pieces of whole 3-byte groups, each encoded into its place.
std::string AroundFileBase64(std::string_view head, const std::string& file, std::string_view tail) {
  // A multiple of 3, so padding can arise in the last piece alone and the joined pieces read as
  // one Base64 text. A file of 100000 bytes goes as 49152, 49152 and 1696; each full piece gives
  // 65536 characters. An empty file skips the loop, and tail follows head directly.
  constexpr size_t kPiece = 3 * 16 * 1024;
  rtl::FileStream stream(win::ResolvePath(file), rtl::FileMode::OpenRead);
  const auto size = static_cast<size_t>(stream.Size());
  return AroundBase64(head, size, tail, [&](char* out) {
    std::string piece(std::min(size, kPiece), '\0');
    for (size_t left = size; left > 0;) {
      const size_t count = std::min(left, kPiece);
      stream.ReadBuffer(piece.data(), count);
      out = rtl::Base64EncodeTo(std::string_view(piece.data(), count), out);
      left -= count;
    }
    return out;
  });
}

// Where the Base64 goes in the body's text: before the closing quote of the member key, held as "".
size_t Base64Place(const std::string& body, std::string_view key) {
  // Only the member itself reads so: a quote inside a value is escaped.
  const std::string empty = "\"" + std::string(key) + "\":\"\"";
  // The match is exact, so a body with a blank after the colon raises below. In {"data":""} the
  // member starts at 1 and is 9 long, which gives 9, the index of the closing quote.
  const size_t at = body.find(empty);
  if (at == std::string::npos) throw rtl::Exception("请求报文缺少" + std::string(key));
  return at + empty.size() - 1;
}

// The reply's Base64 decoded over itself and written over the file.
bool WriteReturnedPdf(const std::string& file, std::string& base64, std::string& error) {
  rtl::Base64DecodeInPlace(base64);
  return WriteReturnedFile(file, base64, Returned::Pdf, error);
}

}  // namespace

// The product is formed in int32_t before the division and has to fit there. Truncated shares may
// add up to less than the span: 7 gives 1, 4 and 1.
int32_t SpanShare(int32_t span, int32_t percent) { return span * percent / 100; }

bool SealGuarded(const std::string& logTag, const std::string& errorPrefix, std::string& error,
                 const std::function<bool()>& work) {
  try {
    return work();
  } catch (const std::exception& e) {
    // Covers exceptions only. When work returns false by itself, it has set error already and
    // nothing is logged here.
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

std::string FileAsBase64(const std::string& file) { return AroundFileBase64("", file, ""); }

std::string WithFileBase64(const std::string& body, std::string_view key, const std::string& file) {
  const std::string_view text(body);
  const size_t place = Base64Place(body, key);
  return AroundFileBase64(text.substr(0, place), file, text.substr(place));
}

std::string WithBase64Of(const std::string& body, std::string_view key, std::string_view bytes) {
  const std::string_view text(body);
  const size_t place = Base64Place(body, key);
  return AroundBase64(text.substr(0, place), bytes.size(), text.substr(place),
                      [&](char* out) { return rtl::Base64EncodeTo(bytes, out); });
}

nlohmann::json OfficeList(const std::string& swjgdmLb) {
  nlohmann::json list = rtl::ParseJsonOrDiscarded(swjgdmLb);
  if (!list.is_array()) throw rtl::Exception("税务机关代码列表不是JSON数组");
  return list;
}

bool HasOffices(const std::string& swjgdmLb) {
  const nlohmann::json list = rtl::ParseJsonOrDiscarded(swjgdmLb);
  return list.is_array() && !list.empty();
}

std::string ReturnedFileFault(const std::string& bytes, Returned kind) {
  // Tested for both kinds. Callers that turn undecodable Base64 into "" rely on it to refuse the
  // reply.
  if (bytes.empty()) return "返回的文件为空。";
  if (kind == Returned::Pdf && !bytes.starts_with(kPdfMagic)) return "返回的文件不是PDF。";
  return "";
}

bool WriteReturnedFile(const std::string& file, const std::string& bytes, Returned kind, std::string& error) {
  if (std::string fault = ReturnedFileFault(bytes, kind); !fault.empty()) {
    error = fault;
    return false;
  }
  rtl::WriteFileAtomically(win::ResolvePath(file), bytes, rtl::kPrivateFileMode);
  return true;
}

bool SealFile(const SealFileCall& call) {
  return SealGuarded(SealTag(call.operation), call.exceptionPrefix, call.error, [&] {
    // The missing file is reported first; check runs only when there is no fault yet. Although
    // call is const, its error member is a reference, so the text reaches the caller's string.
    std::string fault = call.inputFile ? MissingFileText(call.file, call.fullStop) : "";
    if (fault.empty() && call.check) fault = call.check();
    if (!fault.empty()) {
      call.error = fault;
      return false;
    }
    StepProgress(call.progress, SpanShare(call.span, 20));
    // Taken once, since the body and the TaskCall must carry the same number.
    const std::string serialNo = NewSerialNo();
    TaskCall post{.taskId = call.taskId,
                  .body = call.makeBody(serialNo),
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
    // Megabytes no longer needed: the body and the request's copies of it and of the reply.
    post.body = std::string();
    std::string data = request->GetReplyData();
    request.Reset();
    // The default reader decodes inside data itself, so data holds the PDF afterwards. A refused
    // reply skips the last progress step.
    if (!(call.readReply ? call.readReply(data) : WriteReturnedPdf(call.file, data, call.error))) return false;
    if (call.finalStep) StepProgress(call.progress, SpanShare(call.span, 20));
    return true;
  });
}

}  // namespace carravel
