#pragma once
// One run of the child: connect to the parent's pipe, report readiness with "__initOK__", answer each
// request with its number and kind 3, until the pipe closes or "sys.exitApp" is served.

#include <string>

#include "method_table.h"

namespace brannoch {

// The "pid" value of the program's arguments: each argument is a list of key=value pairs separated by
// ";", keys without regard to case, the first non-empty value wins; "&eq%" is "=" and "&lim%" is ";".
std::string PipeNameFromArguments(int argc, char** argv);

// The exit code of the program: 0 after an orderly end, 1 when the pipe could not be reached.
// The notifier, when given, sends its notes on this session's pipe while it runs.
int RunChildSession(const std::string& pipeName, const MethodTable& methods, PipeNotifier* notifier = nullptr);

}  // namespace brannoch
