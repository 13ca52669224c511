/*
 * Gives the message for an error code with the trailing "\r\n" that FormatMessage puts on system
 * texts. Callers that show it within a line have to strip that ending.
 */
#include "win/error_text.h"

#include "win/last_error.h"

namespace win {

std::string SystemErrorText(DWORD code) {
  switch (code) {
    case ERROR_SUCCESS: return "The operation completed successfully.\r\n";
    case ERROR_FILE_NOT_FOUND: return "The system cannot find the file specified.\r\n";
    case ERROR_PATH_NOT_FOUND: return "The system cannot find the path specified.\r\n";
    case ERROR_ACCESS_DENIED: return "Access is denied.\r\n";
    case ERROR_INVALID_HANDLE: return "The handle is invalid.\r\n";
    case ERROR_NOT_ENOUGH_MEMORY: return "Not enough memory resources are available to process this command.\r\n";
    case ERROR_INVALID_DATA: return "The data is invalid.\r\n";
    case ERROR_NOT_SUPPORTED: return "The request is not supported.\r\n";
    case ERROR_FILE_EXISTS: return "The file exists.\r\n";
    case ERROR_INVALID_PARAMETER: return "The parameter is incorrect.\r\n";
    case ERROR_ALREADY_EXISTS: return "Cannot create a file when that file already exists.\r\n";
    // An empty result means the code has no text here; unlike SysErrorMessage, nothing names the
    // number, so the caller must report it.
    default: return "";
  }
}

}  // namespace win
