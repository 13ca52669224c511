/*
 * Routes file calls to the object that can serve them. CreateFile picks a pipe client or a disk
 * file by the form of the name, while ReadFile and WriteFile find the kernel object behind the
 * handle and call its virtual Read or Write.
 */
#include "win/file_io.h"

#include "win/disk_file.h"
#include "win/kernel_object.h"
#include "win/last_error.h"
#include "win/named_pipe.h"
#include "win/pipe_path.h"

namespace win {

HANDLE CreateFile(std::string_view name, DWORD desiredAccess, DWORD, void*, DWORD creationDisposition, DWORD,
                  HANDLE) {
  if (!IsPipeName(name)) return OpenDiskFile(name, desiredAccess, creationDisposition);
  // A client can join an existing pipe but not create one.
  if (creationDisposition != OPEN_EXISTING) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  return OpenNamedPipeClient(name, desiredAccess);
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD bytesToRead, DWORD* bytesRead, void* overlapped) {
  // Zeroed before any check, so that a call that fails early does not leave an old count behind.
  if (bytesRead) {
    *bytesRead = 0;
  }
  if (overlapped) return FailWithError(ERROR_INVALID_PARAMETER);
  auto object = LookupHandle(file);
  return object ? object->Read(buffer, bytesToRead, bytesRead) : FALSE;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten, void* overlapped) {
  if (bytesWritten) {
    *bytesWritten = 0;
  }
  if (overlapped) return FailWithError(ERROR_INVALID_PARAMETER);
  auto object = LookupHandle(file);
  return object ? object->Write(buffer, bytesToWrite, bytesWritten) : FALSE;
}

}  // namespace win
