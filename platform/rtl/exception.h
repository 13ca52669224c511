#pragma once
// Exceptions of the runtime. Messages are UTF-8. The system's code raises and catches them by kind,
// as the original did; none of them may cross an extern "C" export.

#include <stdexcept>
#include <string>

namespace rtl {

class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// A text that is not a number, date, GUID or valid encoding; a Format argument of the wrong kind.
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

// A silent exception: unwinds without a message being shown.
class EAbort : public Exception {
public:
  using Exception::Exception;
};

// An index or position outside a list, string or stream.
class EOutOfRange : public Exception {
public:
  using Exception::Exception;
};

// A file that cannot be opened, read or written.
class EFileError : public Exception {
public:
  using Exception::Exception;
};

[[noreturn]] inline void Abort() { throw EAbort("Operation aborted"); }

}  // namespace rtl
