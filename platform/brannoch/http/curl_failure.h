#pragma once
// Turns a failed libcurl transfer into the client's exception of its kind.

#include <curl/curl.h>

namespace brannoch {

// code is the transfer's result, easy its handle (for the OS error, proxy error and connect time),
// errorBuffer the handle's error text. Never returns.
[[noreturn]] void RaiseTransferFailure(CURLcode code, CURL* easy, const char* errorBuffer);

// The Windows socket error number of a POSIX errno (10054 for ECONNRESET), fallback when unknown.
int WinsockError(long posixErrno, int fallback);

}  // namespace brannoch
