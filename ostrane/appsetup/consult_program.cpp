#include "ostrane/appsetup/consult_program.h"

#include <spawn.h>
#include <sys/stat.h>

#include <exception>

#include "ostrane/appsetup/cef_setup.h"
#include "rtl/atomic_file.h"
#include "rtl/private_file.h"
#include "win/binary_name.h"
#include "win/path.h"

extern char** environ;

namespace ostrane {

bool WriteConsultParams(const std::string& hostFolder, const std::string& params) {
  try {
    const std::string folder = win::ResolvePath(hostFolder + "Ombreth\\");
    rtl::CreatePrivateFolders(folder);
    rtl::WriteFileAtomically(folder + "params.dat", params, rtl::kPrivateFileMode);
    // A file left by an older start keeps its bits through the rename: company data is the owner's only.
    return chmod((folder + "params.dat").c_str(), rtl::kPrivateFileMode) == 0;
  } catch (const std::exception&) {
    return false;
  }
}

bool StartConsultProgram(const std::string& hostFolder) {
  const std::string program = win::ResolvePath(hostFolder + win::ProgramFileName(kConsultProgram));
  struct stat info{};
  // A link or anything else of that name could lead to another program.
  if (lstat(program.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  EndProcessesOfFile(program);
  std::string path = program;
  char* argv[] = {path.data(), nullptr};
  pid_t pid = 0;
  return posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0;
}

}  // namespace ostrane
