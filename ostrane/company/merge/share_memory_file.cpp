/*
 * Shares an installer's progress through a named memory block and turns its text into a step. The
 * name is derived from the installer's path, so both sides must start from the same path. A
 * TShareMemoryFile holds the event, the mapping and the view from construction to destruction, and
 * Text reads the view directly without waiting for the event.
 */
#include "ostrane/company/merge/share_memory_file.h"

#include <algorithm>
#include <cstring>

#include "rtl/exception.h"
#include "rtl/strings.h"
#include "win/error_message.h"
#include "win/event.h"
#include "win/file_mapping.h"
#include "win/kernel_object.h"
#include "win/last_error.h"
#include "win/wait.h"

namespace ostrane {

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement is not examined again in the
  // same pass; from must not be empty.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

[[noreturn]] void RaiseLastError() { throw rtl::Exception(win::SysErrorMessage(win::GetLastError())); }

// Reduces combined access bits to one, write first; the result also decides the page protection
// and whether a new block is zeroed.
win::DWORD ViewAccessOf(win::DWORD access) {
  if (access & win::FILE_MAP_WRITE) return win::FILE_MAP_WRITE;
  if (access & win::FILE_MAP_READ) return win::FILE_MAP_READ;
  if (access & win::FILE_MAP_COPY) return win::FILE_MAP_COPY;
  return win::FILE_MAP_WRITE;
}

}  // namespace

std::string InstallerProgressMemName(const std::string& installerPath) {
  std::string name = rtl::LowerCase(installerPath);
  name = ReplaceAll(name, "/", "\\");
  // Three before two: a run of four becomes two here and one in the next step.
  name = ReplaceAll(name, "\\\\\\", "\\");
  name = ReplaceAll(name, "\\\\", "\\");
  name = ReplaceAll(name, "\\", "_");
  name = ReplaceAll(name, ":", "_");
  return "inno_" + name;
}

TShareMemoryFile::TShareMemoryFile(const std::string& name, win::DWORD access, size_t size)
    : name_(name), size_(size) {
  // Manual reset and initially signalled, so the first WaitFor on a new event succeeds at once.
  // Backslashes are replaced because they separate namespaces in kernel object names.
  event_ = win::CreateEvent(true, true, "sharememoryfile_" + ReplaceAll(name, "\\", "_"));
  if (event_ == 0) RaiseLastError();
  const win::DWORD view = ViewAccessOf(access);
  mapping_ = win::CreateFileMapping(win::INVALID_HANDLE_VALUE,
                                    view == win::FILE_MAP_READ ? win::PAGE_READONLY : win::PAGE_READWRITE, 0,
                                    static_cast<win::DWORD>(size), name);
  if (mapping_ == 0) {
    // The destructor does not run when a constructor throws, so what was opened so far is closed
    // by hand.
    win::CloseHandle(event_);
    RaiseLastError();
  }
  // Creating a mapping also succeeds for an existing name; only the last error tells, and it must
  // be read before the next system call.
  alreadyExisted_ = win::GetLastError() == win::ERROR_ALREADY_EXISTS;
  memory_ = win::MapViewOfFile(mapping_, view, 0, 0, 0);
  if (memory_ == nullptr) {
    win::CloseHandle(mapping_);
    win::CloseHandle(event_);
    RaiseLastError();
  }
  // Only the creator clears the block, so text another process has already written survives.
  if (!alreadyExisted_ && view == win::FILE_MAP_WRITE) std::memset(memory_, 0, size_);
}

TShareMemoryFile::~TShareMemoryFile() {
  win::UnmapViewOfFile(memory_);
  win::CloseHandle(mapping_);
  win::CloseHandle(event_);
}

std::string TShareMemoryFile::Text() const {
  const auto* bytes = static_cast<const char*>(memory_);
  // The bound matters when the block is full and holds no zero.
  return std::string(bytes, strnlen(bytes, size_));
}

bool TShareMemoryFile::WaitFor(win::DWORD ms) {
  if (win::WaitForSingleObject(event_, ms) != win::WAIT_OBJECT_0) return false;
  win::ResetEvent(event_);
  return true;
}

void TShareMemoryFile::Signal() { win::SetEvent(event_); }

int InstallerProgressStep(const std::string& blockText) {
  size_t start = 0;
  while (start <= blockText.size()) {
    size_t end = blockText.find(';', start);
    if (end == std::string::npos) end = blockText.size();
    const std::string pair = blockText.substr(start, end - start);
    if (pair.rfind("Per=", 0) == 0) {
      const std::string value = pair.substr(4);
      // At most three digits, so std::stoi cannot overflow; 999 passes and is capped at 100.
      const bool digits = !value.empty() && value.size() <= 3 &&
                          value.find_first_not_of("0123456789") == std::string::npos;
      // "Per=45" gives 145, which ReadProgressBlock posts as 72 percent. The first "Per=" pair
      // decides, even when its value is no number.
      return 100 + (digits ? std::min(std::stoi(value), 100) : 0);
    }
    // After the last pair this is size + 1, which ends the loop.
    start = end + 1;
  }
  return 100;
}

}  // namespace ostrane
