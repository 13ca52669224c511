#pragma once
// Unpacking on a worker thread while the calling thread keeps handling its messages.

#include <atomic>
#include <string>

#include "ostrane/appsetup/extract_archive.h"
#include "rtl/thread.h"

namespace ostrane {

// A worker that reports back: finished flag, result and error text. Created suspended; its own body
// does nothing.
class TDoEventthread : public rtl::Thread {
public:
  TDoEventthread() = default;
  ~TDoEventthread() override;

  bool Done() const { return finished_.load(std::memory_order_acquire); }
  bool Result() const { return result_; }
  const std::string& Error() const { return error_; }

protected:
  // Sets the result, then the finished flag the waiting thread reads first.
  void Finish(bool result);
  std::string error_;

private:
  bool result_ = false;
  std::atomic<bool> finished_{false};
};

class TUnzipthread : public TDoEventthread {
public:
  TUnzipthread(std::string source, std::string target, std::string libraryPath, TArchiveProgressCallback progress,
               TUnpackRoutine routine);
  ~TUnzipthread() override;

protected:
  void Execute() override;

private:
  std::string source_;
  std::string target_;
  std::string libraryPath_;
  TArchiveProgressCallback progress_;
  TUnpackRoutine routine_;
};

// Runs routine (ExtractArchive when empty) on a new TUnzipthread and waits for it in 20 ms steps,
// processing this thread's messages; the error text is the routine's. One unpack at a time.
bool UnzipInThread(const std::string& source, const std::string& target, std::string& error,
                   const std::string& libraryPath, TArchiveProgressCallback progress = {}, TUnpackRoutine routine = {});

}  // namespace ostrane
