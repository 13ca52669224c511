/*
 * Carries one download from the start notice to the rename. Run opens the connection, ResumeCheck
 * picks the starting offset, Transfer sends the GET, and ReadLoop passes each piece to WritePiece
 * until the body ends. The steps leave their outcome in result_ and present_, from which EndPhase
 * decides whether the temporary file becomes the target. Throughout, start_ + received_ is the
 * position in the whole file, while counted_ trails received_ until a flush. Fail merely records
 * and reports an error, so its callers have to leave by themselves.
 */
#include "ostrane/appsetup/download_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <exception>
#include <filesystem>
#include <vector>

#include "ostrane/appsetup/data_sync.h"
#include "ostrane/appsetup/download_figures.h"
#include "ostrane/appsetup/http_client.h"
#include "ostrane/appsetup/http_request.h"
#include "ostrane/appsetup/url_encoding.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/ini_file.h"
#include "rtl/unix_time.h"
#include "win/error_message.h"
#include "win/last_error.h"
#include "win/path.h"
#include "win/posix_error.h"

namespace ostrane::appsetup {

namespace {

constexpr char kTimeFormat[] = "yyyy-mm-dd hh:nn:ss";
// How much data may wait for its flush: a flush per piece made a download several times slower than the
// transfer itself, and a run stopped short loses at most this much to the next.
constexpr int64_t kCountEveryBytes = 4 << 20;

// Reads errno, so it has to run before another call can change it.
std::string ErrnoText() { return win::SysErrorMessage(win::ErrorFromErrno(errno)); }

// The folder and its missing parents, each made readable by the user only.
bool MakePrivateFolders(const std::filesystem::path& folder) {
  // An empty path is the parent of a bare relative name; it ends the recursion as an existing
  // folder does.
  if (folder.empty() || std::filesystem::is_directory(folder)) return true;
  if (!MakePrivateFolders(folder.parent_path())) return false;
  // EEXIST is accepted because another process may make the folder between the check above and
  // this call.
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

int64_t FileSize(const std::string& name) {
  struct stat status {};
  return ::stat(name.c_str(), &status) == 0 ? status.st_size : -1;
}

int64_t UnixSeconds(rtl::TDateTime time) {
  // Floor rather than integer division keeps times before 1970 in the right second: -1500 ms gives
  // -2, where division would give -1.
  return static_cast<int64_t>(std::floor(static_cast<double>(rtl::DateTimeToUnixMs(time)) / 1000.0));
}

bool SetFileTime(const std::string& name, rtl::TDateTime time) {
  timespec times[2];
  times[0].tv_sec = times[1].tv_sec = UnixSeconds(time);
  times[0].tv_nsec = times[1].tv_nsec = 0;
  return ::utimensat(AT_FDCWD, name.c_str(), times, 0) == 0;
}

// The modification time the file system keeps when it is given these seconds: one that cannot hold them
// stores another (ext4 keeps nothing before 1901-12-13, so not the time origin 1899-12-30 of a server
// that sends no Last-Modified). Found by setting the time on a scratch file beside name.
int64_t KeptFileTime(const std::string& name, int64_t seconds) {
  std::string probe = name + ".timeXXXXXX";
  const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
  if (fd < 0) return seconds;
  timespec times[2];
  times[0].tv_sec = times[1].tv_sec = seconds;
  times[0].tv_nsec = times[1].tv_nsec = 0;
  struct stat status {};
  // If the probe fails, the requested seconds are returned, and SameFileTime is left with its
  // plain comparison.
  const bool kept = ::futimens(fd, times) == 0 && ::fstat(fd, &status) == 0;
  ::close(fd);
  ::unlink(probe.c_str());
  return kept ? status.st_mtime : seconds;
}

bool SameFileTime(const std::string& name, rtl::TDateTime time) {
  struct stat status {};
  if (::stat(name.c_str(), &status) != 0) return false;
  const int64_t seconds = UnixSeconds(time);
  // The scratch file is made only when the plain comparison fails, so a matching target costs a
  // single stat.
  return status.st_mtime == seconds || status.st_mtime == KeptFileTime(name, seconds);
}

int64_t ReadNumber(const std::string& text, int64_t fallback) {
  // Up to 18 digits fit in int64_t, so stoll cannot overflow here; signs, spaces and longer
  // numbers give the fallback.
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return fallback;
  return std::stoll(text);
}

// Under the default rounding mode ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
int64_t RoundHalfEven(double value) { return static_cast<int64_t>(std::nearbyint(value)); }

}  // namespace

// onProgress and client are kept by reference and must outlive the run. The headers are copied,
// and hasHeaders_ remembers whether the caller passed any, so that Transfer can still hand on a
// null pointer.
DownloadRun::DownloadRun(THttpClient& client, const std::string& url, const std::string& target,
                         const TDownloadProgressEvent& onProgress, uint32_t tag, const THttpHeaders* headers)
    : client_(client),
      url_(url),
      target_(target),
      temporary_(target + ".tmp"),
      state_(target + ".sdc"),
      onProgress_(onProgress),
      tag_(tag),
      headers_(headers ? *headers : THttpHeaders()),
      hasHeaders_(headers != nullptr),
      stateFile_(target + ".sdc") {
  info_.Tag = tag;
}

DownloadRun::~DownloadRun() {
  if (fd_ >= 0) ::close(fd_);
}

// Builds a fresh info for each notice, so fields that do not belong to the status keep their
// defaults. The result is the handler's wish to cancel, which Run, Transfer and ReadLoop act on;
// elsewhere it is dropped.
bool DownloadRun::Notify(uint8_t status) {
  if (!onProgress_) return false;
  THttpDownloadInfo info;
  info.Status = status;
  info.Tag = tag_;
  info.Result = result_;
  info.AlreadyExists = info_.AlreadyExists;
  info.RemainText = FormatRemainTimeText(0);
  info.SpeedText = FormatSpeedText(0) + "/s";
  if (status == kDownloadProgress || status == kDownloadFinished) {
    info.Downloaded = start_ + received_;
    info.Total = length_;
  }
  if (status == kDownloadProgress) {
    info.RemainMs = info_.RemainMs;
    // The figures stay empty until UpdateFigures has closed a first interval; until then the texts
    // for zero set above are sent.
    info.RemainText = info_.RemainText.empty() ? info.RemainText : info_.RemainText;
    info.Speed = info_.Speed;
    info.SpeedText = info_.SpeedText.empty() ? info.SpeedText : info_.SpeedText;
  }
  if (status == kDownloadError || status == kDownloadException) {
    info.Message = info_.Message;
    client_.SetLastError(info_.Message);
  }
  bool cancel = false;
  onProgress_(info, cancel);
  return cancel;
}

void DownloadRun::Fail(const std::string& text) {
  info_.Message = text;
  result_ = -1;
  Notify(kDownloadError);
}

void DownloadRun::FailWithLastError(const std::string& text) {
  client_.SetLastError(text);
  Fail(text);
}

// Both descriptors are closed before the files are removed. With fd_ at -1, EndPhase later has
// nothing to sync or close.
void DownloadRun::DeleteFiles() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  stateFile_.Close();
  client_.DeleteDownloadFiles(target_);
}

void DownloadRun::FoundComplete(Present where) {
  result_ = 0;
  present_ = where;
  info_.AlreadyExists = 1;
}

// Size and time together identify the file, so this works across runs only because EndPhase stamps
// the server's time on what it puts in place.
bool DownloadRun::TargetIsComplete() const {
  return FileSize(target_) == length_ && SameFileTime(target_, time_);
}

int32_t DownloadRun::Run() {
  if (target_.empty()) {
    Fail("下载保存路径为空！");
    return -1;
  }
  MakePrivateFolders(std::filesystem::path(temporary_).parent_path());
  // A cancel at this point skips the checks and the transfer, and result_ stays at its initial -1
  // rather than becoming 1.
  const bool cancelledAtStart = Notify(kDownloadStart);
  std::string exception;
  try {
    std::string error;
    if (!connection_.Open(EncodeRequestUrl(url_), client_.Settings(), error)) {
      Fail(error);
    } else if (!cancelledAtStart) {
      objectPath_ = connection_.ObjectPath();
      if (!client_.GetResumeEnabled()) {
        // Without resume no HEAD is sent and no state is written, so an old state file is removed
        // lest a later run with resume on match it against other data.
        if (win::FileExists(state_)) win::DeleteFile(state_);
        Transfer();
      } else if (ResumeCheck()) {
        Transfer();
      }
    }
  } catch (const std::exception& e) {
    exception = e.what();
  }
  // Runs after success, failure, cancel and a caught exception alike. The exception is reported
  // only afterwards, once the files are closed, so its notice follows the finished one.
  EndPhase();
  if (!exception.empty()) {
    info_.Message = exception;
    Notify(kDownloadException);
  }
  return result_;
}

// Whether the state file records the HEAD's length and time; saved is its count of bytes written. A state
// file that cannot be read matches nothing.
bool DownloadRun::StateMatches(int64_t& saved) const {
  try {
    const rtl::IniFile state(state_);
    saved = ReadNumber(state.ReadString("download", "downloadedSize", ""), 0);
    // A server time of 0 means none is known, and then the length alone has to match.
    return state.ReadString("server", "ContentLen", "0") == std::to_string(length_) &&
           (time_ == 0 || state.ReadString("server", "LastModified", "") == rtl::FormatDateTime(kTimeFormat, time_));
  } catch (const std::exception&) {
    return false;
  }
}

// The HEAD request and the state files decide where the transfer starts; false when nothing is left to
// transfer (the file is there, or the run failed).
bool DownloadRun::ResumeCheck() {
  {
    // The block ends the HEAD request's lifetime before Transfer builds the GET on the same
    // connection.
    HttpRequest head(connection_, "HEAD", objectPath_);
    std::string error;
    if (!head.IsOpen() || !head.Send(client_.GetSendTries(), "", error)) {
      const uint32_t code = head.SendError();
      Fail(code != 0 ? "获取下载包信息失败:" + win::SysErrorMessage(code) : std::string("获取下载包信息失败!"));
      return false;
    }
    length_ = head.ContentLength();
    time_ = head.LastModified();
  }
  if (length_ > client_.GetMaxDownloadSize()) {
    Fail("超过下载文件大小限制！");
    return false;
  }
  if (win::FileExists(target_) && TargetIsComplete()) {
    FoundComplete(Present::kTarget);
    return false;
  }
  bool handled = false;
  if (const TBeforeDownloadEvent hook = client_.GetOnBeforeDownload()) {
    std::string target = target_;
    uint32_t tag = tag_;
    hook(client_, objectPath_, target, tag, "GET", headers_, start_, length_, resume_, handled);
  }
  // When the hook sets handled, the state file is not consulted, and start_ and resume_ stay as
  // they are after the call. An unknown length of 0 also rules out resuming.
  if (!handled && length_ > 0 && win::FileExists(temporary_)) {
    int64_t saved = 0;
    if (StateMatches(saved)) {
      // The smaller value counts: the file may hold bytes that were never flushed, or be shorter
      // than the recorded count.
      start_ = std::min(FileSize(temporary_), saved);
      if (start_ == length_) {
        FoundComplete(Present::kTemporary);
        return false;
      }
      resume_ = start_ < length_;
      // The last buffer's worth is fetched again. With a length of 10000000, a count of 4194304, a
      // temporary file of 4300000 and a buffer of 65536, start_ becomes 4194304 and then 4128768.
      // A count no larger than the buffer starts again from 0.
      start_ = resume_ && start_ > client_.GetBufferSize() ? start_ - client_.GetBufferSize() : 0;
    } else {
      start_ = 0;
    }
  }
  stateFile_.WriteServer(std::to_string(length_), rtl::FormatDateTime(kTimeFormat, time_));
  if (!resume_ && win::FileExists(temporary_)) win::DeleteFile(temporary_);
  return true;
}

void DownloadRun::Transfer() {
  request_ = std::make_unique<HttpRequest>(connection_, "GET", objectPath_);
  if (!request_->IsOpen() || !request_->AddHeaders(hasHeaders_ ? &headers_ : nullptr, resume_, start_)) {
    Fail("组织请求头失败！");
    return;
  }
  std::string error;
  if (!request_->Send(client_.GetSendTries(), "", error)) {
    const uint32_t code = request_->SendError();
    FailWithLastError(code != 0 ? "发送下载请求失败:" + win::SysErrorMessage(code) : std::string("发送下载请求失败!"));
    return;
  }
  if (!OpenTemporary()) return;
  // The first progress notice comes before any byte is read; a cancel here gives 1 and leaves the
  // temporary file for a later run.
  if (Notify(kDownloadProgress)) {
    result_ = 1;
    return;
  }
  ReadLoop();
}

bool DownloadRun::OpenTemporary() {
  if (resume_ && request_->StatusCode() == 200) {
    // The server sent the whole file instead of the range: it is written from its first byte.
    start_ = 0;
    resume_ = false;
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  } else if (resume_) {
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0 && ::lseek(fd_, start_, SEEK_SET) != start_) {
      ::close(fd_);
      fd_ = -1;
    }
    // Bytes past the offset are cut off, since EndDataStream judges completeness by the file's
    // size and an old tail would distort it.
    if (fd_ >= 0) ::ftruncate(fd_, start_);
  } else {
    // A fresh transfer takes length and time from the GET reply. With resume off there was no
    // HEAD, so the limit and target checks below are the first ones made.
    length_ = request_->ContentLength();
    time_ = request_->LastModified();
    if (length_ > client_.GetMaxDownloadSize()) {
      Fail("超过下载文件大小限制！");
      return false;
    }
    if (length_ != 0 && TargetIsComplete()) {
      FoundComplete(Present::kTarget);
      return false;
    }
    // The old target goes before the body is read, so one that cannot be deleted fails the run
    // early. A resumed transfer leaves this to EndPhase.
    if (win::FileExists(target_) && !win::DeleteFile(target_)) {
      const std::string text = "存在同名文件[" + std::filesystem::path(target_).filename().string() +
                               "]，删除该文件失败：" + win::SysErrorMessage(win::GetLastError());
      FailWithLastError(text);
      return false;
    }
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  }
  if (fd_ < 0) {
    Fail(errno != 0 ? "创建下载文件失败:" + ErrnoText() : std::string("创建下载文件失败!"));
    return false;
  }
  return true;
}

bool DownloadRun::ReadLoop() {
  std::vector<char> buffer(client_.GetBufferSize());
  for (;;) {
    win::DWORD read = 0;
    if (!win::InternetReadFile(request_->Handle(), buffer.data(), static_cast<win::DWORD>(buffer.size()), &read)) {
      // Taken before the flush, which may change the last error.
      const win::DWORD code = win::GetLastError();
      FlushAndCount();  // what arrived is kept for the next run
      Fail(code != 0 ? "从网络读取文件失败:" + win::SysErrorMessage(code) : std::string("从网络读取文件失败!"));
      return false;
    }
    // A successful read of zero bytes marks the end of the body. What is still uncounted is
    // flushed before the size is judged.
    if (read == 0) {
      if (!FlushAndCount()) {
        Fail("写文件失败:" + ErrnoText());
        return false;
      }
      EndDataStream();
      return result_ == 0;
    }
    if (!intervalOpen_) {
      intervalStart_ = rtl::CurrentClock().TickCount64();
      intervalBytes_ = 0;
      intervalOpen_ = true;
    }
    intervalBytes_ += read;
    if (!WritePiece(buffer.data(), read)) return false;
    const uint64_t elapsed = rtl::CurrentClock().TickCount64() - intervalStart_;
    // From 501 ms on, each piece is notified, at first with the previous figures. Once 1000 ms
    // have passed the figures are renewed and the interval closes, so the next piece opens a new
    // one.
    if (elapsed > 999) UpdateFigures();
    if (elapsed >= 501 && Notify(kDownloadProgress)) {
      FlushAndCount();
      result_ = 1;
      return false;
    }
  }
}

bool DownloadRun::WritePiece(const char* data, size_t size) {
  // The total is checked before the write, so a piece that crosses a limit never reaches the disk.
  // A length_ of 0 means no announced size, and then only the client's maximum applies.
  const int64_t total = start_ + received_ + static_cast<int64_t>(size);
  if (total > client_.GetMaxDownloadSize()) {
    DeleteFiles();
    Fail("超过下载文件大小限制！");
    return false;
  }
  if (length_ > 0 && total > length_) {
    DeleteFiles();
    Fail("下载文件大于服务器上记录的大小，请重试!");
    return false;
  }
  const ssize_t written = ::write(fd_, data, size);
  if (written < 0) {
    Fail("写文件失败:" + ErrnoText());
    return false;
  }
  if (static_cast<size_t>(written) != size) {
    Fail("期待写入[" + std::to_string(size) + "]与实际写入[" + std::to_string(written) + "]大小不一致！");
    return false;
  }
  received_ += written;
  // With pieces of 65536 bytes this flushes at every 64th, as 64 of them make 4194304.
  if (received_ - counted_ >= kCountEveryBytes && !FlushAndCount()) {
    Fail("写文件失败:" + ErrnoText());
    return false;
  }
  return true;
}

bool DownloadRun::FlushAndCount() {
  if (counted_ == received_) return true;
  // The data is on disk before the state file counts it.
  if (!FlushFileData(fd_)) return false;
  counted_ = received_;
  // The count includes start_, because a later run compares it with the size of the whole
  // temporary file.
  if (client_.GetResumeEnabled()) stateFile_.WriteDownloaded(start_ + received_);
  return true;
}

// Called only after more than 999 ms and at least one non-empty piece, so neither divisor is zero.
// With 2000000 bytes in 1000 ms and 10000000 left, the speed is 2000000 and the remaining time
// 5000 ms. An unknown or exceeded length gives -1.
void DownloadRun::UpdateFigures() {
  const double elapsed = static_cast<double>(rtl::CurrentClock().TickCount64() - intervalStart_);
  const int64_t done = start_ + received_;
  info_.RemainMs = length_ == 0 || length_ < done
                       ? -1
                       : RoundHalfEven(static_cast<double>(length_ - done) / static_cast<double>(intervalBytes_) * elapsed);
  info_.Speed = RoundHalfEven(static_cast<double>(intervalBytes_) / elapsed * 1000.0);
  info_.RemainText = FormatRemainTimeText(info_.RemainMs);
  info_.SpeedText = FormatSpeedText(info_.Speed) + "/s";
  intervalOpen_ = false;
}

void DownloadRun::EndDataStream() {
  Notify(kDownloadProgress);
  const int64_t size = FileSize(temporary_);
  // Without an announced length, the end of the body is taken as completion whatever the size.
  if (length_ == 0 || size == length_) {
    result_ = 0;
    present_ = Present::kTemporary;
    if (win::FileExists(state_)) win::DeleteFile(state_);
  } else if (size < length_) {
    // The first short end raises the flag on the client and returns without an error, leaving
    // result_ at -1. A short end while the flag is set clears it and is reported.
    if (!client_.RepeatUsed()) {
      client_.SetRepeatUsed(true);
      repeatPending_ = true;
      return;
    }
    client_.SetRepeatUsed(false);
    Fail("下载文件小于服务器上记录的大小，请重试!");
  } else {
    DeleteFiles();
    Fail("下载文件大于服务器上记录的大小，请重试!");
  }
}

void DownloadRun::EndPhase() {
  // What reports success is on disk before it takes the target's name.
  if (fd_ >= 0 && result_ == 0 && ::fsync(fd_) != 0) Fail("写文件失败:" + ErrnoText());
  if (fd_ >= 0) ::close(fd_);
  stateFile_.Close();
  fd_ = -1;
  // The request is released before the connection it was opened on is closed below.
  request_.reset();
  if (result_ == 0 && present_ == Present::kTemporary) {
    // The time is set before the rename, so the target appears under its name already carrying the
    // time that TargetIsComplete compares.
    SetFileTime(temporary_, time_);
    if (win::FileExists(target_) && !win::DeleteFile(target_)) {
      Fail("删除[" + target_ + "]文件失败:" + win::SysErrorMessage(win::GetLastError()));
    } else if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
      Fail("将[" + temporary_ + "]改名为[" + target_ + "]失败:" + ErrnoText());
    } else if (win::FileExists(state_)) {
      win::DeleteFile(state_);
    }
  }
  // While a repeat is pending the download is not over for the handler, so the finished notice is
  // left to the repeated run.
  if (!repeatPending_) Notify(kDownloadFinished);
  connection_.Close();
}

}  // namespace ostrane::appsetup
