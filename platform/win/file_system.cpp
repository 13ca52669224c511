// Files and folders named Windows-style: existence, creation, deletion.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "rtl/file_write_error.h"
#include "rtl/private_file.h"
#include "win/last_error.h"
#include "win/path.h"
#include "win/posix_error.h"

namespace win {

namespace {

bool StatResolved(const std::string& name, struct stat* info) {
  // An empty name stands for nothing and is not handed to ResolvePath.
  if (name.empty()) return false;
  return stat(ResolvePath(name).c_str(), info) == 0;
}

}  // namespace

bool FileExists(const std::string& fileName) {
  struct stat info {};
  // Whatever is not a folder counts as a file, devices and sockets included. stat follows links,
  // so a link whose target is gone does not exist.
  return StatResolved(fileName, &info) && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const std::string& directory) {
  struct stat info {};
  return StatResolved(directory, &info) && S_ISDIR(info.st_mode);
}

bool ForceDirectories(const std::string& directory) {
  if (directory.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const std::string path = ResolvePath(directory);
  try {
    // Private, as every folder the client makes holds its settings, data or logs.
    rtl::CreatePrivateFolders(path);
  } catch (const rtl::EFileWriteError& error) {
    // Both kinds of exception carry an errno value, so both are translated the same way.
    SetLastError(ErrorFromErrno(error.ErrorNumber()));
    return false;
  } catch (const std::filesystem::filesystem_error& error) {
    SetLastError(ErrorFromErrno(error.code().value()));
    return false;
  }
  if (!DirectoryExists(path)) {
    SetLastError(ERROR_ALREADY_EXISTS);  // a file holds the name
    return false;
  }
  return true;
}

BOOL DeleteFile(const std::string& fileName) {
  if (fileName.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string path = ResolvePath(fileName);
  struct stat info {};
  // Folders are refused here because the errno of unlink for a folder differs between systems.
  // lstat does not follow links, so a link to a folder passes and unlink removes the link itself.
  // If lstat fails, unlink runs and supplies the error.
  if (lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  if (unlink(path.c_str()) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return 0;
  }
  return 1;
}

}  // namespace win
