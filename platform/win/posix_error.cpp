/*
 * Turns an errno value into a Windows error code with one stateless switch, in which several
 * causes may share a code, so the original errno cannot be recovered from the result.
 */
#include "win/posix_error.h"

#include <cerrno>

#include "win/last_error.h"

namespace win {

DWORD ErrorFromErrno(int error) {
  switch (error) {
    case 0:
      return ERROR_SUCCESS;
    case ENOENT:
    case ECONNREFUSED:  // a socket file that nobody listens on any more
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case ENAMETOOLONG:
      return ERROR_INVALID_NAME;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    case ENOMEM:
    case ENOSPC:
    case EMFILE:
    case ENFILE:
    case ENOBUFS:
    case EAGAIN:  // a process limit, from posix_spawn
      return ERROR_NOT_ENOUGH_MEMORY;
    case ENOEXEC:
      return ERROR_BAD_EXE_FORMAT;
    case EPIPE:
    case ECONNRESET:
      return ERROR_NO_DATA;
    // An unlisted errno still yields an error, so a failure can never be mistaken for
    // ERROR_SUCCESS.
    default:
      return ERROR_ACCESS_DENIED;
  }
}

}  // namespace win
