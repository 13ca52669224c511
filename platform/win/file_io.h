#pragma once
// Opening, reading and writing through handles. ReadFile and WriteFile work on any kernel object that
// supports them (the two ends of a named pipe, ordinary files); CreateFile opens the client end of a
// named pipe, or an ordinary file (win/disk_file.h).

#include <string_view>

#include "win/types.h"

namespace win {

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD GENERIC_ALL = 0x10000000;

constexpr DWORD FILE_SHARE_READ = 0x00000001;
constexpr DWORD FILE_SHARE_WRITE = 0x00000002;
constexpr DWORD FILE_SHARE_DELETE = 0x00000004;

constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;

constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;

// For a pipe name "\\.\pipe\<name>" the disposition must be OPEN_EXISTING (else ERROR_INVALID_PARAMETER);
// see OpenNamedPipeClient for the errors; any other name is a file (OpenDiskFile). INVALID_HANDLE_VALUE
// on failure.
HANDLE CreateFile(std::string_view name, DWORD desiredAccess, DWORD shareMode, void* securityAttributes,
                  DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);

// Blocking reads and writes; overlapped must be nullptr. On a message-mode pipe a message longer than the
// buffer gives its first part and FALSE with ERROR_MORE_DATA; the next read gives the rest. A peer that
// went away gives ERROR_BROKEN_PIPE on reading and ERROR_NO_DATA on writing. A handle that cannot be read or
// written gives ERROR_INVALID_HANDLE.
BOOL ReadFile(HANDLE file, void* buffer, DWORD bytesToRead, DWORD* bytesRead, void* overlapped = nullptr);
BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten,
               void* overlapped = nullptr);

}  // namespace win
