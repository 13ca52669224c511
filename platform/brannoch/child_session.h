#pragma once
// One run of the child: connect to the parent's pipe, report readiness with "__initOK__", answer each
// request with its number and kind 3, until the pipe closes or "sys.exitApp" is served.

#include <string>
#include <string_view>

#include "method_table.h"
#include "wire_codec.h"

namespace win {
class PipeClientConnection;
}  // namespace win

namespace brannoch {

// The "pid" value of the program's arguments: each argument is a list of key=value pairs separated by
// ";", keys without regard to case, the first non-empty value wins; "&eq%" is "=" and "&lim%" is ";".
std::string PipeNameFromArguments(int argc, char** argv);

// The exit code of the program: 0 after an orderly end, 1 when the pipe could not be reached.
// The notifier, when given, sends its notes on this session's pipe while it runs; the child's requests
// name mainWindow as their sender's window.
int RunChildSession(const std::string& pipeName, const MethodTable& methods, PipeNotifier* notifier = nullptr,
                    int32_t mainWindow = 0);

// The reply to a request: its header as received with kind 3 and the outcome's error, then the payload.
std::string ReplyTo(const MessageHeader& request, const MethodOutcome& outcome);
// The same bytes in two parts to be sent as one message: the tail is the outcome record's last text
// (a large body) where it lies, the head all bytes before it.
struct ReplyParts {
  std::string head;
  std::string_view tail;
};
ReplyParts SplitReplyTo(const MessageHeader& request, const MethodOutcome& outcome);
// Writes the reply as one message of those two parts; false when the pipe failed.
bool WriteReply(win::PipeClientConnection& pipe, const MessageHeader& request, const MethodOutcome& outcome);
// Our text in the pipe's 8-bit encoding.
std::string PipeText(const std::string& text);

}  // namespace brannoch
