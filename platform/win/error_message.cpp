/*
 * Looks up the message for an error number in a fixed table and falls back to a text holding the
 * number, so the result is never empty. The texts have no line break at the end, unlike those of
 * SystemErrorText.
 */
#include "win/error_message.h"

#include <map>

#include "win/last_error.h"

namespace win {

std::string SysErrorMessage(DWORD error) {
  // Built once, on the first call, and constant afterwards, so threads can search it without a
  // lock.
  static const std::map<DWORD, const char*> texts = {
      {ERROR_SUCCESS, "The operation completed successfully."},
      {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
      {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
      {ERROR_ACCESS_DENIED, "Access is denied."},
      {ERROR_INVALID_HANDLE, "The handle is invalid."},
      {ERROR_NOT_ENOUGH_MEMORY, "Not enough memory resources are available to process this command."},
      {ERROR_NOT_SUPPORTED, "The request is not supported."},
      {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
      {ERROR_INVALID_NAME, "The filename, directory name, or volume label syntax is incorrect."},
      {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists."},
      {ERROR_MAPPED_ALIGNMENT, "The base address or the file offset specified does not have the proper alignment."},
      {ERROR_INVALID_ADDRESS, "Attempt to access invalid address."},
  };
  auto found = texts.find(error);
  if (found != texts.end()) return found->second;
  // For 9999 this gives "Unknown error (9999).".
  return "Unknown error (" + std::to_string(error) + ").";
}

}  // namespace win
