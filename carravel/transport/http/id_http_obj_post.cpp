// Gateway posts: one at a time per object (the same thread starting another gets the busy reply), and
// asynchronous posts into a batch of the engine, fetched and decoded as they are answered.

#include <algorithm>

#include "carravel/transport/gateway/gateway_copies.h"
#include "carravel/transport/gateway/gateway_reply.h"
#include "carravel/transport/http/id_http_obj.h"
#include "carravel/transport/http/id_http_obj_errors.h"
#include "carravel/transport/http/id_http_obj_lock.h"
#include "carravel/transport/http/zb_tls_http.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "rtl/clock.h"
#include "rtl/format.h"
#include "rtl/memory_stream.h"

namespace carravel {

namespace {

constexpr int32_t kFetchMarginMs = 10000;
constexpr int32_t kLeastFetchTimeoutMs = 30000;

}  // namespace

bool TIdHttpObj::PostByJson(const std::string& url, const std::string& body, std::string& reply, bool keepCookie) {
  // A second post from the same thread is not queued: it gets the busy text as its reply and true
  // as its result, so the caller has to read the reply to notice.
  if (!lock_->BeginWork(false)) {
    reply = BusyReplyText();
    common::LogError("[TIdHttpObj.Post]网络通讯失败，同线程不允许重入！请求地址：" + url);
    return true;
  }
  // Built only after BeginWork succeeded, since its destructor calls EndWork on every way out.
  HeldLock held(*lock_);
  try {
    std::string sequenceId;
    const std::string coded = PrepareGatewayRequest(url, body, sequenceId);
    if (coded.empty()) return false;
    rtl::MemoryStream source(coded);
    rtl::MemoryStream answer;
    try {
      engine_->Post(url, source, answer);
    } catch (const std::exception& e) {
      // The status is taken first because the log line prints s_.responseCode, which
      // PrepareGatewayRequest had set to 0.
      TakeAnswerStatus();
      responseHeaders_ = engine_->Response().RawHeaders.Text();
      common::LogError(PostFailureLine("[TIdHttpObj.PostByJson]", s_.responseCode, e.what()));
      SetConnectionError(e);
      return false;
    }
    TakeAnswerStatus();
    responseHeaders_ = engine_->Response().RawHeaders.Text();
    if (!DealResponseStream(answer.Bytes(), CopyFileName(rtl::Now(), false, url, sequenceId),
                            s_.coding.responseEncryption, s_.coding.responseZip, reply)) {
      return false;
    }
    // The cookie is kept only after the reply could be decoded.
    if (keepCookie) KeepCookie();
    return true;
  } catch (const std::exception& e) {
    SetLastError(-1, std::string("[TIdHttpObj.PostByJson]") + e.what());
    return false;
  }
}

int32_t TIdHttpObj::AsynPostByJson(int32_t batchNo, const std::string& url, const std::string& body) {
  if (!lock_->BeginWork(false)) {
    common::LogError("[TIdHttpObj.AsynPostByJson]网络通讯失败，同线程不允许重入！请求地址：" + url);
    return 0;
  }
  HeldLock held(*lock_);
  try {
    std::string sequenceId;
    const std::string coded = PrepareGatewayRequest(url, body, sequenceId);
    if (coded.empty()) return 0;
    // The coding words are stored with the request, since the settings may change before its reply
    // is fetched. The order here is zip, encryption, name, while DealResponseStream takes
    // encryption before zip; both are strings, so a swap would compile.
    const TBufHeaderInfo info{s_.coding.responseZip, s_.coding.responseEncryption,
                              CopyFileName(rtl::Now(), false, url, sequenceId)};
    // The record is made before the post because its id travels as the request's tag: id 7 goes
    // out as "7" and FetchData hands it back. A post that throws takes its record out again.
    const int64_t id = KeepBufHeader(batchNo, info);
    rtl::MemoryStream source(coded);
    try {
      return engine_->AsynPost(batchNo, url, &source, std::to_string(id));
    } catch (const std::exception& e) {
      TakeBufHeader(std::to_string(id));
      common::LogError(PostFailureLine("[TIdHttpObj.AsynPostByJson]", s_.responseCode, e.what()));
      SetConnectionError(e);
      return 0;
    }
  } catch (const std::exception& e) {
    SetLastError(-1, std::string("[TIdHttpObj.AsynPostByJson]") + e.what());
    return 0;
  }
}

bool TIdHttpObj::FetchJsonData(int32_t batchNo, std::string& reply, int32_t& pending, int32_t& requestHandle,
                               bool keepCookie, int32_t timeoutMs) {
  lock_->BeginWork(true);
  HeldLock held(*lock_);
  try {
    // Zero asks for the default, the read time-out plus 10000 ms but at least 30000: a read
    // time-out of 15000 gives 30000, one of 60000 gives 70000.
    if (timeoutMs == 0) timeoutMs = std::max(engine_->ReadTimeout + kFetchMarginMs, kLeastFetchTimeoutMs);
    ClearLastError();
    s_.responseCode = 0;
    common::LogEnter("TIdHttpObj.FetchJsonData 获取反馈");
    rtl::MemoryStream body;
    std::string tag;
    try {
      // False without an exception leaves the last error cleared, so the caller can tell it from a
      // failed fetch.
      if (!engine_->FetchData(batchNo, body, pending, requestHandle, tag, static_cast<uint32_t>(timeoutMs))) {
        return false;
      }
    } catch (const std::exception& e) {
      TakeAnswerStatus();
      // No reply is left to decode for this request, so its record goes too; an empty tag finds
      // none.
      TakeBufHeader(tag);
      common::LogError(std::string("[TIdHttpObj.FetchJsonData]") + e.what());
      SetLastError(1, "获取反馈异常，Http错误码为[" + std::to_string(s_.responseCode) + "]！");
      return false;
    }
    TakeAnswerStatus();
    responseHeaders_ = engine_->Response().RawHeaders.Text();
    TBufHeaderInfo info;
    if (!TakeBufHeader(tag, info)) info = UnnamedReplyInfo();
    const bool decoded =
        DealResponseStream(body.Bytes(), info.logFileName, info.responseEncryption, info.responseZip, reply);
    common::LogLeave("TIdHttpObj.FetchJsonData 结束获取反馈");
    if (!decoded) return false;
    if (keepCookie) KeepCookie();
    return true;
  } catch (const std::exception& e) {
    SetLastError(-1, std::string("[TIdHttpObj.FetchJsonData]") + e.what());
    return false;
  }
}

// A reply without its record: the object's coding words, a copy named from a fresh identifier.
TBufHeaderInfo TIdHttpObj::UnnamedReplyInfo() {
  std::string uniqueId;
  common::GetIBaseFuncs()->NewUniqueId(uniqueId);
  return TBufHeaderInfo{s_.coding.responseZip, s_.coding.responseEncryption,
                        CopyFileName(rtl::Now(), false, ".tmp", uniqueId)};
}

int64_t TIdHttpObj::KeepBufHeader(int32_t batchNo, const TBufHeaderInfo& info) {
  std::lock_guard guard(bufLock_);
  // Ids count up under bufLock_, so two requests waiting at the same time have different tags.
  const int64_t id = ++nextBufId_;
  bufHeaders_[id] = BatchBufHeader{batchNo, info};
  return id;
}

// Hands a record out once: it is copied and erased under one lock, so a second call with the same
// tag returns false and leaves info unchanged.
bool TIdHttpObj::TakeBufHeader(const std::string& tag, TBufHeaderInfo& info) {
  std::lock_guard guard(bufLock_);
  const auto found = bufHeaders_.find(std::atoll(tag.c_str()));
  if (tag.empty() || found == bufHeaders_.end()) return false;
  info = found->second.info;
  bufHeaders_.erase(found);
  return true;
}

void TIdHttpObj::TakeBufHeader(const std::string& tag) {
  TBufHeaderInfo dropped;
  // bufLock_ is taken inside the other overload; locking here as well would take it twice on one
  // thread.
  TakeBufHeader(tag, dropped);
}

void TIdHttpObj::DropBufHeaders(int32_t batchNo) {
  std::lock_guard guard(bufLock_);
  // Records of other batches stay, so their replies are still decoded with their own coding words.
  std::erase_if(bufHeaders_, [batchNo](const auto& entry) { return entry.second.batchNo == batchNo; });
}

}  // namespace carravel
