#pragma once
// A named shared-memory block with its event, as an installer and the client share its progress: the
// block holds a zero-terminated text of key=value pairs separated by ";" ("=" and ";" in values written
// as "&eq%" and "&lim%"); the key "Per" is the installer's own percentage.

#include <cstddef>
#include <cstdint>
#include <string>

#include "win/types.h"

namespace ostrane {

inline constexpr size_t kInstallerProgressSize = 1024;

// "inno_" + the installer path in lower case with "/" made "\", runs of three and then two backslashes
// made one, and every "\" and ":" made "_": C:\A\Setup.exe gives inno_c__a_setup.exe.
std::string InstallerProgressMemName(const std::string& installerPath);

class TShareMemoryFile {
public:
  // access: FILE_MAP_WRITE gives a read-write block, else FILE_MAP_READ a read-only one, else
  // FILE_MAP_COPY a copy-on-write one, else read-write. A block it creates with write access starts
  // zeroed. Raises rtl::Exception with the system's text when the event or the block cannot be made.
  TShareMemoryFile(const std::string& name, win::DWORD access, size_t size);
  ~TShareMemoryFile();
  TShareMemoryFile(const TShareMemoryFile&) = delete;
  TShareMemoryFile& operator=(const TShareMemoryFile&) = delete;

  const std::string& Name() const { return name_; }
  bool AlreadyExisted() const { return alreadyExisted_; }
  void* Memory() const { return memory_; }
  size_t Size() const { return size_; }
  // The block's text up to its first zero byte (at most Size() bytes).
  std::string Text() const;
  // True when the event is signalled within ms; it is then reset.
  bool WaitFor(win::DWORD ms);
  void Signal();

private:
  std::string name_;
  size_t size_;
  win::HANDLE event_ = 0;
  win::HANDLE mapping_ = 0;
  void* memory_ = nullptr;
  bool alreadyExisted_ = false;
};

// The installer's progress in steps of 200 from the block's text: 100 + the value of "Per" (0 when it is
// missing or not a number).
int InstallerProgressStep(const std::string& blockText);

}  // namespace ostrane
