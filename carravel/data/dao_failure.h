#pragma once
// How a data-access object reports a failure: it never raises. It logs the information line
// "[异常]" + class + "." + operation + "：[" + message + "]" and hands the message to its caller.

#include <exception>
#include <string>

namespace carravel {

// Logs the failure and answers its message.
std::string ReportDaoFailure(const std::string& className, const std::string& operation, const std::string& message);

// The message of the exception being handled (inside a catch block): its text for std::exception,
// a fixed text for anything else.
std::string CurrentExceptionMessage();

// Runs a data-access operation; anything it raises is reported as above and answers false.
template <class Operation>
bool GuardDaoCall(const std::string& className, const std::string& operation, std::string& error, Operation run) {
  try {
    return run();
  } catch (...) {
    error = ReportDaoFailure(className, operation, CurrentExceptionMessage());
    return false;
  }
}

}  // namespace carravel
