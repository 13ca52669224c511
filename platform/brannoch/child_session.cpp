/*
 * Serves the parent's requests over one pipe, one at a time: a message is read, its header taken
 * off, the method looked up in the table and the reply written before the next read. The child's
 * own messages go out on the same pipe through Notify, first the ready message and then whatever
 * the notifier sends. The reply functions below are shared with the asynchronous pipe, and the
 * argument parser supplies the pipe's name.
 */
#include "child_session.h"

#include <algorithm>
#include <cctype>

#include "rtl/text_encoding.h"
#include "win/pipe_client_connection.h"
#include "win/thread_ids.h"
#include "wire_codec.h"

namespace brannoch {

namespace {

constexpr win::DWORD kConnectPatienceMs = 10000;
constexpr char kInitOk[] = "__initOK__";

bool KeyIs(std::string key, const char* wanted) {
  // Taken as unsigned char because tolower is undefined for negative values, which bytes above 127
  // can be where char is signed.
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  return key == wanted;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement is never itself replaced.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

class Session {
public:
  Session(const MethodTable& methods, int32_t window) : methods_(methods), window_(window) {}

  int Run(const std::string& pipeName, PipeNotifier* notifier) {
    if (!pipe_.Connect(pipeName, kConnectPatienceMs)) return 1;
    // The bound function captures this session, which lives only as long as RunChildSession; it is
    // therefore unbound again before Run returns.
    if (notifier) notifier->Bind([this](const std::string& method, const std::string& payload) { Notify(method, payload); });
    SendReady();
    std::string message;
    while (pipe_.Read(&message)) {
      if (!Handle(message)) break;
    }
    if (notifier) notifier->Bind(nullptr);
    return 0;
  }

private:
  void SendReady() {
    std::string content;
    AppendRecord(content, WireRecord::Empty(kContentLayout));
    Notify(kInitOk, content);
  }

  // A request of ours (kind 1); its reply is read and passed over by the loop.
  void Notify(const std::string& method, const std::string& payload) {
    MessageHeader header;
    header.method = method;
    header.kind = 1;
    // Counted up before use, so the ready message has number 1.
    header.number = ++counter_;
    header.senderProcessId = static_cast<int32_t>(win::GetCurrentProcessId());
    header.senderWindow = window_;
    std::string message;
    AppendHeader(message, header);
    message += payload;
    pipe_.Write(message);
  }

  // False once the child is to end.
  bool Handle(std::string_view message) {
    size_t offset = 0;
    std::optional<MessageHeader> header = TakeHeader(message, &offset);
    if (!header || (header->kind != 1 && header->kind != 2)) return true;  // replies need nothing here
    MethodOutcome outcome = methods_.Call(header->method, message.substr(offset));
    WriteReply(pipe_, *header, outcome);
    // Checked after the reply is written, so the parent still gets its answer to the request that
    // ends the child.
    return !outcome.exitAfterReply;
  }

  const MethodTable& methods_;
  const int32_t window_;
  win::PipeClientConnection pipe_;
  int32_t counter_ = 0;
};

}  // namespace

ReplyParts SplitReplyTo(const MessageHeader& request, const MethodOutcome& outcome) {
  // Starting from a copy of the request's header returns its number and the remaining fields
  // unchanged.
  MessageHeader reply = request;
  reply.kind = 3;
  reply.errorCode = outcome.errorCode;
  reply.errorText = PipeText(outcome.errorText);
  ReplyParts parts;
  AppendHeader(parts.head, reply);
  if (!outcome.record) {
    parts.head += outcome.payload;
  } else {
    AppendRecordHead(parts.head, *outcome.record);
    // The tail is a view into the outcome's record, not a copy: the outcome must outlive the
    // parts. Without a record, or with one that has no texts, the tail stays empty and the head is
    // the whole reply.
    if (!outcome.record->texts.empty()) parts.tail = outcome.record->texts.back();
  }
  return parts;
}

std::string ReplyTo(const MessageHeader& request, const MethodOutcome& outcome) {
  ReplyParts parts = SplitReplyTo(request, outcome);
  parts.head += parts.tail;
  return std::move(parts.head);
}

bool WriteReply(win::PipeClientConnection& pipe, const MessageHeader& request, const MethodOutcome& outcome) {
  const ReplyParts reply = SplitReplyTo(request, outcome);
  const std::string_view parts[] = {reply.head, reply.tail};
  return pipe.Write(parts);
}

std::string PipeText(const std::string& text) {
  try {
    // Text that cannot be encoded goes out as it is, so that an error message never stops the
    // reply that carries it.
    return rtl::EncodeText(text, rtl::TextEncoding::Gbk);
  } catch (...) {
    return text;
  }
}

std::string PipeNameFromArguments(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    size_t start = 0;
    while (start <= argument.size()) {
      // The last pair has no ";" behind it: npos is cut to the size, and start then passes the end
      // and stops the loop.
      size_t end = std::min(argument.find(';', start), argument.size());
      std::string pair = argument.substr(start, end - start);
      // The first "=" divides the pair. From "x=1;PID=a&eq%b" the first pair is passed over, and
      // the second gives "a&eq%b", returned as "a=b".
      size_t equals = pair.find('=');
      if (equals != std::string::npos && KeyIs(pair.substr(0, equals), "pid")) {
        std::string value = pair.substr(equals + 1);
        ReplaceAll(value, "&eq%", "=");
        ReplaceAll(value, "&lim%", ";");
        if (!value.empty()) return value;
      }
      start = end + 1;
    }
  }
  return "";
}

int RunChildSession(const std::string& pipeName, const MethodTable& methods, PipeNotifier* notifier,
                    int32_t mainWindow) {
  Session session(methods, mainWindow);
  return session.Run(pipeName, notifier);
}

}  // namespace brannoch
