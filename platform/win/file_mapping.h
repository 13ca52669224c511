#pragma once
// File mappings backed by memory ("the paging file"): a block that several processes map. A named mapping
// is shared with every process of the user that opens the name; it lives until the last handle and view
// in every process is gone. Views are page aligned.

#include <cstddef>
#include <string_view>

#include "win/types.h"

namespace win {

constexpr DWORD PAGE_READONLY = 0x02;
constexpr DWORD PAGE_READWRITE = 0x04;

constexpr DWORD FILE_MAP_COPY = 0x0001;
constexpr DWORD FILE_MAP_WRITE = 0x0002;
constexpr DWORD FILE_MAP_READ = 0x0004;
constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001F;

// file must be INVALID_HANDLE_VALUE (mappings of files are not supported: ERROR_INVALID_HANDLE); protect is
// PAGE_READWRITE or PAGE_READONLY; the size must not be 0. An existing name is returned with its own size and
// ERROR_ALREADY_EXISTS. Fails with 0: ERROR_INVALID_PARAMETER, ERROR_NOT_ENOUGH_MEMORY, ERROR_INVALID_HANDLE
// (the name belongs to an event or mutex), ERROR_INVALID_NAME.
HANDLE CreateFileMapping(HANDLE file, DWORD protect, DWORD maximumSizeHigh, DWORD maximumSizeLow,
                         std::string_view name = {});
// desiredAccess FILE_MAP_READ gives a handle whose views can only be read. 0 with ERROR_FILE_NOT_FOUND when
// no mapping has that name; ERROR_ACCESS_DENIED when asking to write a PAGE_READONLY mapping.
HANDLE OpenFileMapping(DWORD desiredAccess, BOOL inheritHandle, std::string_view name);

// Maps bytes (0: up to the end) from the offset, which must be a multiple of the page size
// (ERROR_MAPPED_ALIGNMENT). FILE_MAP_WRITE or FILE_MAP_ALL_ACCESS need a writable handle
// (ERROR_ACCESS_DENIED); FILE_MAP_COPY gives a private copy. nullptr on failure.
void* MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow, size_t bytes);
// FALSE with ERROR_INVALID_ADDRESS unless base is what MapViewOfFile returned.
BOOL UnmapViewOfFile(const void* base);

}  // namespace win
