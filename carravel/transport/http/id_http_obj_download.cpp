// Downloads. With Resume on and a HEAD answer that gives the length, the file is fetched in ranges of the
// engine's receive-buffer size and appended every sixth range; a companion ".cfg" file records the remote
// size, its last-modified time and how far the download got, so that a later download (also after a
// restart) continues where the flushed part ends. Otherwise the file is fetched whole.
//
// A resumed file is only as good as its parts: each range goes with If-Range (HEAD's Last-Modified), each
// 206 must hold exactly the bytes asked for of a file of HEAD's length, and the result must have that
// length. Anything else drops the part and its companion; a companion that does not describe the remote
// file as HEAD does, or that cannot be read, is dropped before the download starts again from zero. A 206
// whose Last-Modified or ETag is not HEAD's (a server that ignores If-Range answers from a file changed
// meanwhile) drops the part too, and the download starts over once from the file as HEAD then finds it.
// Where HEAD announces a SHA-256 digest, a file found complete and a resumed result must have it too: a
// complete file that does not is fetched again, a resumed one that does not is dropped.

#include <algorithm>
#include <memory>
#include <optional>

#include "brannoch/http/id_exceptions.h"
#include "carravel/transport/http/download_companion.h"
#include "carravel/transport/http/download_digest.h"
#include "carravel/transport/http/id_http_obj.h"
#include "carravel/transport/http/id_http_obj_lock.h"
#include "carravel/transport/http/zb_tls_http.h"
#include "common/log.h"
#include "rtl/exception.h"
#include "rtl/file_stream.h"
#include "rtl/memory_stream.h"
#include "rtl/private_file.h"
#include "rtl/scoped_flag.h"
#include "win/path.h"

namespace carravel {

namespace {

constexpr int kChunksPerFlush = 6;
constexpr int kStartsOver = 1;
constexpr char kDamagedPartText[] = "下载文件临时文件被破坏，请重新下载。";

// The answers of a resumable download do not add up to the file HEAD described.
class EDownloadMismatch : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

// A range came from another version of the file than HEAD described.
class EFileChanged : public EDownloadMismatch {
public:
  using EDownloadMismatch::EDownloadMismatch;
};

// What tells one version of the remote file from another: its Last-Modified and ETag headers.
std::string VersionOf(const brannoch::TIdHTTPResponse& answer) {
  return answer.RawHeaders.Values("Last-Modified") + "\n" + answer.RawHeaders.Values("ETag");
}

// A range is of the file HEAD described unless a validator both answers carry differs: a server may leave
// one of them out of its 206 answers.
bool SameVersion(const std::string& head, const std::string& range) {
  const size_t headBreak = head.find('\n');
  const size_t rangeBreak = range.find('\n');
  const auto differs = [](const std::string& one, const std::string& other) {
    return !one.empty() && !other.empty() && one != other;
  };
  return !differs(head.substr(0, headBreak), range.substr(0, rangeBreak)) &&
         !differs(head.substr(headBreak + 1), range.substr(rangeBreak + 1));
}

int64_t SizeOf(const std::string& path) {
  rtl::FileStream file(path, rtl::FileMode::OpenRead);
  return file.Size();
}

void DeleteTargetAndCompanion(const std::string& target) {
  win::DeleteFile(target);
  win::DeleteFile(DownloadCompanionOf(target));
}

// Closes the part, then deletes it with its companion.
void DiscardPart(std::unique_ptr<rtl::FileStream>& out, const std::string& target) {
  out.reset();
  DeleteTargetAndCompanion(target);
}

void WriteStatus(const std::string& target, DownloadInfo& info, DownloadStatus status) {
  info.status = status;
  WriteDownloadInfo(DownloadCompanionOf(target), info);
}

enum class PartVerdict { kResume, kComplete, kDamaged };

// What a part of the given size is worth, by what its companion recorded (nullopt: unreadable) and what
// HEAD says of the remote file now.
PartVerdict JudgePart(int64_t size, const std::optional<DownloadInfo>& stored, const DownloadInfo& remote) {
  if (!stored || stored->fileSize != remote.fileSize || stored->lastModTime != remote.lastModTime) {
    return PartVerdict::kDamaged;
  }
  if (size == 0 || remote.fileSize == 0 || size > remote.fileSize) return PartVerdict::kDamaged;
  // A companion that calls a short part complete does not know what the part holds.
  if (size < remote.fileSize) return stored->status == kComplete ? PartVerdict::kDamaged : PartVerdict::kResume;
  return stored->status == kComplete ? PartVerdict::kComplete : PartVerdict::kDamaged;
}

// A 206 answer holds exactly the bytes asked for, of a file of the length HEAD gave.
bool AnswersRange(const brannoch::TIdHTTPResponse& answer, int64_t start, int64_t size, int64_t received,
                  int64_t total) {
  return answer.ResponseCode == 206 && answer.ContentRangeStart == start &&
         answer.ContentRangeEnd == start + size - 1 && answer.ContentRangeInstanceLength == total && received == size;
}

// The target opened for appending, made user-only when new.
std::unique_ptr<rtl::FileStream> OpenForAppend(const std::string& target) {
  if (!win::FileExists(target)) {
    rtl::CreatePrivateFolders(win::ExtractFilePath(target));
    return std::make_unique<rtl::FileStream>(target, rtl::FileMode::CreateNew);
  }
  auto file = std::make_unique<rtl::FileStream>(target, rtl::FileMode::OpenWrite);
  file->Seek(0, rtl::SeekOrigin::End);
  return file;
}

void Append(rtl::Stream& file, rtl::MemoryStream& buffer) {
  const std::string_view bytes = buffer.Bytes();
  if (!bytes.empty()) file.WriteBuffer(bytes.data(), bytes.size());
  buffer.Clear();
}

// Detaches the engine's progress handlers for the chunk loop: the object reports the whole download.
class DetachedWorkEvents {
public:
  explicit DetachedWorkEvents(TZbTLSHttp& engine)
      : engine_(engine), begin_(engine.OnWorkBeginHandler), work_(engine.OnWorkHandler), end_(engine.OnWorkEndHandler) {
    engine.OnWorkBeginHandler = nullptr;
    engine.OnWorkHandler = nullptr;
    engine.OnWorkEndHandler = nullptr;
  }
  ~DetachedWorkEvents() {
    engine_.OnWorkBeginHandler = begin_;
    engine_.OnWorkHandler = work_;
    engine_.OnWorkEndHandler = end_;
  }
  DetachedWorkEvents(const DetachedWorkEvents&) = delete;
  DetachedWorkEvents& operator=(const DetachedWorkEvents&) = delete;

private:
  TZbTLSHttp& engine_;
  brannoch::TWorkBeginEvent begin_;
  brannoch::TWorkEvent work_;
  brannoch::TWorkEndEvent end_;
};

// No range asked for once the download ends, however it ends.
class RangeReset {
public:
  explicit RangeReset(brannoch::TIdHTTPRequest& request) : request_(request) {}
  ~RangeReset() {
    request_.ContentRangeStart = -1;
    request_.ContentRangeEnd = -1;
    request_.CustomHeaders.SetValue("If-Range", "");
  }
  RangeReset(const RangeReset&) = delete;
  RangeReset& operator=(const RangeReset&) = delete;

private:
  brannoch::TIdHTTPRequest& request_;
};

}  // namespace

struct TIdHttpObj::ResumePlan {
  bool done = false;   // the complete file is there already
  DownloadInfo remote;  // the remote file as HEAD described it, with the download's status
  std::string validator;  // HEAD's Last-Modified, sent as If-Range
  std::string version;    // HEAD's version of the file (VersionOf), which every 206 must carry
  std::optional<std::string> sha256;  // the digest HEAD announced, which the whole file must have
  int64_t start = 0;
  int64_t remaining = 0;
};

// False when the resumable path is not open: no HEAD answer, or one without a length.
bool TIdHttpObj::PlanResume(const std::string& url, const std::string& target, ResumePlan& plan) {
  engine_->Request().ContentRangeStart = 0;
  try {
    engine_->Head(url);
  } catch (const std::exception&) {
    return false;
  }
  responseHeaders_ = engine_->Response().RawHeaders.Text();
  const auto& answer = engine_->Response();
  const int64_t length = answer.ContentRangeInstanceLength >= 0 ? answer.ContentRangeInstanceLength : answer.ContentLength;
  if (length < 0) return false;
  plan.remote = DownloadInfo{length, DownloadTimeText(answer.LastModified), kPrepared};
  plan.validator = answer.RawHeaders.Values("Last-Modified");
  plan.version = VersionOf(answer);
  plan.sha256 = AnnouncedSha256(answer);
  const std::string companion = DownloadCompanionOf(target);
  if (win::FileExists(target)) {
    const int64_t size = SizeOf(target);
    // Without a companion the part is taken as of the remote file as it is now.
    const auto stored = win::FileExists(companion) ? ReadDownloadInfo(companion) : plan.remote;
    PartVerdict verdict = JudgePart(size, stored, plan.remote);
    if (verdict == PartVerdict::kComplete && !MatchesAnnouncedSha256(target, plan.sha256)) {
      verdict = PartVerdict::kDamaged;
    }
    switch (verdict) {
      case PartVerdict::kComplete:
        plan.done = true;
        return true;
      case PartVerdict::kDamaged:
        DeleteTargetAndCompanion(target);
        break;
      case PartVerdict::kResume:
        plan.start = size;
        break;
    }
  }
  // A fresh start records the remote file as it is now, not as an older companion knew it.
  if (plan.start == 0) WriteDownloadInfo(companion, plan.remote);
  plan.remaining = plan.remote.fileSize - plan.start;
  return true;
}

void TIdHttpObj::ReportWork(int32_t step, int64_t position) {
  workPosition_ = position;
  if (s_.onWork) s_.onWork(step, workTotal_, workPosition_);
}

// The resumable transfer; a file that changed between two ranges is fetched again from zero, once.
void TIdHttpObj::FetchResumable(const std::string& url, const std::string& target,
                                std::unique_ptr<rtl::FileStream>& out, ResumePlan& plan) {
  for (int start = 0;; ++start) {
    try {
      WriteStatus(target, plan.remote, kDownloading);
      FetchChunks(url, *out, plan);
      return;
    } catch (const EFileChanged&) {
      if (start == kStartsOver) throw;
    }
    DiscardPart(out, target);
    engine_->Request().CustomHeaders.SetValue("If-Range", "");
    plan = ResumePlan();
    const bool planned = PlanResume(url, target, plan);
    engine_->Request().ContentRangeStart = -1;
    if (!planned) throw EDownloadMismatch("the changed file cannot be described");
    out = OpenForAppend(target);
  }
}

void TIdHttpObj::FetchChunks(const std::string& url, rtl::Stream& file, ResumePlan& plan) {
  DetachedWorkEvents detached(*engine_);
  workTotal_ = plan.remote.fileSize;
  ReportWork(common::http_work_step::kBegin, 0);
  rtl::MemoryStream buffer;
  // Room for the ranges between two flushes at once: growing by doubling costs more than the transfer.
  const int64_t chunk = std::max(engine_->RecvBufferSize, 1);
  buffer.Reserve(static_cast<size_t>(std::min<int64_t>(plan.remaining, chunk * kChunksPerFlush)));
  {
    rtl::ScopedFlag transferring(inTransfer_);
    int chunks = 0;
    auto& request = engine_->Request();
    request.CustomHeaders.SetValue("If-Range", plan.validator);
    while (!interruptRequested_ && plan.remaining > 0) {
      const int64_t first = plan.start;
      const int64_t size = std::min<int64_t>(chunk, plan.remaining);
      request.ContentRangeStart = first;
      request.ContentRangeEnd = first + size - 1;
      plan.start += size;
      plan.remaining -= size;
      const int64_t before = buffer.Size();
      engine_->Get(url, buffer);
      if (engine_->ResponseCode() == 200) {
        // The server ignored the range, or the file changed since HEAD (If-Range): its body is the whole
        // file, which replaces what was there.
        const std::string whole(buffer.Bytes().substr(static_cast<size_t>(before)));
        file.SetSize(0);
        file.SetPosition(0);
        file.WriteBuffer(whole.data(), whole.size());
        buffer.Clear();
        plan.remaining = 0;
      } else if (!SameVersion(plan.version, VersionOf(engine_->Response()))) {
        throw EFileChanged("the range is of another version of the file");
      } else if (!AnswersRange(engine_->Response(), first, size, buffer.Size() - before, plan.remote.fileSize)) {
        throw EDownloadMismatch("the answer is not the range asked for");
      } else if (++chunks % kChunksPerFlush == 0) {
        Append(file, buffer);
      }
      ReportWork(common::http_work_step::kWorking, plan.remote.fileSize - plan.remaining);
    }
  }
  // An interrupt loses what was fetched since the last flush; the file keeps a whole number of ranges.
  if (interruptRequested_) {
    ReportWork(common::http_work_step::kEnd, workPosition_);
    return;
  }
  Append(file, buffer);
  ReportWork(common::http_work_step::kEnd, workPosition_);
}

bool TIdHttpObj::Get(const std::string& url, const std::string& file) {
  lock_->BeginWork(true);
  HeldLock held(*lock_);
  try {
    ClearLastError();
    engine_->Request().Method = "GET";
    engine_->SendBufferSize = engine_->RecvBufferSize;
    const std::string target = win::ResolvePath(file);
    RangeReset rangeReset(engine_->Request());
    ResumePlan plan;
    const bool resumable = s_.resume && PlanResume(url, target, plan);
    engine_->Request().ContentRangeStart = -1;
    if (plan.done) return true;
    if (!resumable) win::DeleteFile(target);
    engine_->Request().CacheControl = "no-cache";
    auto out = OpenForAppend(target);
    s_.downloadFile = file;
    interruptRequested_ = false;
    if (engine_->Connected()) engine_->Disconnect();
    // The plain path under Resume marks the download running too; only the resumable path completes it.
    if (s_.resume && !resumable) WriteDownloadStatus(DownloadCompanionOf(target), kDownloading);
    try {
      if (resumable) {
        FetchResumable(url, target, out, plan);
        if (!interruptRequested_) {
          if (out->Size() != plan.remote.fileSize) throw EDownloadMismatch("the file's size is not HEAD's length");
          if (!MatchesAnnouncedSha256(target, plan.sha256)) throw EDownloadMismatch("the file's digest is not HEAD's");
          // A whole file needs no companion: recording it complete just before deleting it is skipped.
          win::DeleteFile(DownloadCompanionOf(target));
        }
      } else {
        engine_->Get(url, *out);
        if (!MatchesAnnouncedSha256(target, AnnouncedSha256(engine_->Response()))) {
          throw EDownloadMismatch("the file's digest is not the answer's");
        }
      }
      TakeAnswerStatus();
    } catch (const EDownloadMismatch& e) {
      TakeAnswerStatus();
      common::LogError(std::string("[TIdHttpObj.Get:") + url + "]" + e.what());
      DiscardPart(out, target);
      SetLastError(s_.responseCode, kDamagedPartText);
      return false;
    } catch (const brannoch::EIdHTTPProtocolException& e) {
      TakeAnswerStatus();
      if (s_.responseCode != 416) return GetFailed(url, file, e);
    } catch (const brannoch::EIdException& e) {
      TakeAnswerStatus();
      return GetFailed(url, file, e);
    } catch (const std::exception& e) {
      SetLastError(lastErrorCode_, e.what());
      engine_->Disconnect();
      return false;
    }
    if (s_.responseCode == 416) {
      DiscardPart(out, target);
      SetLastError(416, kDamagedPartText);
    }
    return true;
  } catch (const std::exception& e) {
    SetLastError(-1, std::string("[TIdHttpObj.Get]") + e.what());
    common::LogError(lastErrorText_);
    return false;
  }
}

// A network failure: a redirect is followed once into the same file, then the status picks the text.
bool TIdHttpObj::GetFailed(const std::string& url, const std::string& target, const std::exception& failure) {
  const std::string line = "[TIdHttpObj.Get:" + url + "]" + failure.what();
  common::LogError(line);
  common::LogInfo(line);
  responseHeaders_ = engine_->Response().RawHeaders.Text();
  const int status = s_.responseCode;
  if (status == 301 || status == 302 || status == 307) {
    const std::string location = engine_->Response().Location;
    try {
      rtl::FileStream out(win::ResolvePath(target), rtl::FileMode::OpenWrite);
      out.SetSize(0);
      engine_->Get(location, out);
    } catch (const std::exception& e) {
      common::LogError(std::string("[TIdHttpObj.Get:") + location + "]" + e.what());
    }
    responseHeaders_ = engine_->Response().RawHeaders.Text();
    TakeAnswerStatus();
    if (s_.responseCode == 200 || s_.responseCode == 206) s_.responseCode = 404;
  }
  if (s_.responseCode == 404 && s_.responseText.find("Not Found") != std::string::npos) {
    SetLastError(404, "升级网络路径URL下升级包文件不存在，请与服务商联系。");
  } else {
    SetLastError(s_.responseCode, "网络连接失败，请检查服务器信息配置及网络通信状况。");
  }
  return false;
}

void TIdHttpObj::Interrupt(bool deletePartialFile) {
  lock_->BeginWork(true);
  HeldLock held(*lock_);
  if (!s_.resume) throw rtl::Exception("当前不知道断点续传的中断功能。");
  if (!inTransfer_) {
    throw rtl::Exception("只能在THttpWorkNotify事件函数中，且AWorkStep为hwsWorking时才可以使用中断功能。");
  }
  interruptRequested_ = true;
  engine_->Disconnect();
  if (deletePartialFile) DeleteTargetAndCompanion(win::ResolvePath(s_.downloadFile));
}

}  // namespace carravel
