/*
 * Runs one archive unpack on a worker thread while the calling thread sleeps in short steps,
 * serves the calls waiting for it and processes window messages. UnzipInThread takes the
 * process-wide turn, starts a TUnzipthread and reads its result and error only after Done() is
 * true. The worker publishes the progress callback, runs the routine and ends with Finish, whose
 * release store makes its earlier writes visible to the polling thread.
 */
#include "ostrane/appsetup/unzip_thread.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "ostrane/appsetup/main_thread_call.h"
#include "vcl/kernel/application.h"

namespace ostrane {

namespace {

constexpr auto kPollStep = std::chrono::milliseconds(20);

// The progress state is process-wide: one unpack at a time.
std::mutex& UnpackTurn() {
  // Never deleted, so the mutex stays usable while static objects are destroyed at exit.
  static std::mutex* turn = new std::mutex();
  return *turn;
}

}  // namespace

TDoEventthread::~TDoEventthread() {
  Terminate();
  if (Started()) WaitFor();
}

void TDoEventthread::Finish(bool result) {
  result_ = result;
  finished_.store(true, std::memory_order_release);
}

TUnzipthread::TUnzipthread(std::string source, std::string target, std::string libraryPath,
                           TArchiveProgressCallback progress, TUnpackRoutine routine)
    : source_(std::move(source)),
      target_(std::move(target)),
      libraryPath_(std::move(libraryPath)),
      progress_(std::move(progress)),
      routine_(routine ? std::move(routine) : TUnpackRoutine(&ExtractArchive)) {}

TUnzipthread::~TUnzipthread() {
  // Joined here and not only in the base: the worker uses source_, routine_ and other members of
  // this class, which are gone before the base destructor runs.
  Terminate();
  if (Started()) WaitFor();
}

void TUnzipthread::Execute() {
  PublishArchiveProgressCallback(progress_);
  bool result = false;
  try {
    result = routine_(source_, target_, error_, libraryPath_);
  } catch (const std::exception& failure) {
    // The result stays false and Finish is still reached, which the caller's polling loop depends
    // on.
    error_ = "ForgeUnZipFile Err + " + std::string(failure.what());
  }
  // Cleared while UnzipInThread still holds the turn, so this cannot wipe out the callback of a
  // following unpack.
  PublishArchiveProgressCallback({});
  Finish(result);
}

bool UnzipInThread(const std::string& source, const std::string& target, std::string& error,
                   const std::string& libraryPath, TArchiveProgressCallback progress, TUnpackRoutine routine) {
  std::unique_lock<std::mutex> turn(UnpackTurn(), std::try_to_lock);
  if (!turn.owns_lock()) {
    // Waiting here could never end when the running unpack's caller is this thread, deeper down.
    error = "ForgeUnZipFile Err + another unpack is running";
    return false;
  }
  // Locals go in reverse order: the thread is joined first, then the pump goes, and the turn is
  // released last.
  MainThreadCallPump pump;
  auto thread = std::make_unique<TUnzipthread>(source, target, libraryPath, std::move(progress), std::move(routine));
  thread->Start();
  while (!thread->Done()) {
    std::this_thread::sleep_for(kPollStep);
    pump.RunWaitingCalls();
    vcl::Application->ProcessMessages();
  }
  const bool result = thread->Result();
  error = thread->Error();
  return result;
}

}  // namespace ostrane
