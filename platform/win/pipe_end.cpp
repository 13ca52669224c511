/*
 * Passes reads, writes and peeks of a pipe end to the MessageChannel of its current connection. A
 * transfer first gets the channel through ChannelFor, which checks direction and buffer and then
 * asks the derived class's Channel(); the channel's own result then becomes TRUE or a failure with
 * that error. The read mode is atomic, so it can be changed while other threads transfer.
 */
#include "win/pipe_end.h"

#include "win/last_error.h"
#include "win/named_pipe.h"

namespace win {

PipeEnd::PipeEnd(bool canRead, bool canWrite, bool messageType, MessageChannel::ReadMode mode)
    : canRead_(canRead), canWrite_(canWrite), messageType_(messageType), readMode_(mode) {}

// The returned shared_ptr keeps the channel alive for the whole transfer, even if the connection
// is dropped meanwhile. On nullptr the last error is already set, so callers return plain FALSE.
std::shared_ptr<MessageChannel> PipeEnd::ChannelFor(bool allowed, const void* buffer, DWORD size) {
  DWORD error = ERROR_SUCCESS;
  std::shared_ptr<MessageChannel> channel;
  if (!allowed) {
    error = ERROR_ACCESS_DENIED;
  } else if (!buffer && size > 0) {
    error = ERROR_INVALID_PARAMETER;
  } else {
    channel = Channel(&error);
  }
  if (!channel) {
    SetLastError(error);
  }
  return channel;
}

BOOL PipeEnd::Read(void* buffer, DWORD size, DWORD* read) {
  auto channel = ChannelFor(canRead_, buffer, size);
  if (!channel) {
    return FALSE;
  }
  size_t received = 0;
  DWORD result = channel->Receive(buffer, size, readMode_.load(), &received);
  // Stored before the result is judged, so a failing receive still reports the bytes it counted.
  if (read) {
    *read = static_cast<DWORD>(received);
  }
  return result == ERROR_SUCCESS ? TRUE : FailWithError(result);
}

BOOL PipeEnd::ReadMessage(std::string* message) {
  if (readMode_.load() != MessageChannel::ReadMode::Message) return FailWithError(ERROR_INVALID_PARAMETER);
  auto channel = ChannelFor(canRead_, nullptr, 0);
  if (!channel) {
    return FALSE;
  }
  DWORD result = channel->ReceiveMessage(message);
  return result == ERROR_SUCCESS ? TRUE : FailWithError(result);
}

BOOL PipeEnd::Write(const void* buffer, DWORD size, DWORD* written) {
  auto channel = ChannelFor(canWrite_, buffer, size);
  if (!channel) {
    return FALSE;
  }
  DWORD result = channel->Send(buffer, size);
  if (written) {
    *written = result == ERROR_SUCCESS ? size : 0;
  }
  return result == ERROR_SUCCESS ? TRUE : FailWithError(result);
}

BOOL PipeEnd::WriteMessage(std::span<const std::string_view> parts) {
  auto channel = ChannelFor(canWrite_, nullptr, 0);
  if (!channel) {
    return FALSE;
  }
  DWORD result = channel->Send(parts);
  return result == ERROR_SUCCESS ? TRUE : FailWithError(result);
}

BOOL PipeEnd::Peek(void* buffer, DWORD size, DWORD* read, DWORD* totalAvailable, DWORD* leftThisMessage) {
  auto channel = ChannelFor(canRead_, nullptr, 0);
  if (!channel) {
    return FALSE;
  }
  MessageChannel::Peeked peeked;
  // Without a buffer the size counts as 0, whatever the caller passed, so a peek can ask for the
  // counts alone.
  DWORD result = channel->Peek(buffer, buffer ? size : 0, &peeked);
  if (result != ERROR_SUCCESS) {
    return FailWithError(result);
  }
  if (read) {
    *read = static_cast<DWORD>(peeked.copied);
  }
  if (totalAvailable) {
    *totalAvailable = static_cast<DWORD>(peeked.available);
  }
  if (leftThisMessage) {
    *leftThisMessage = messageType_ ? static_cast<DWORD>(peeked.leftInMessage) : 0;
  }
  return TRUE;
}

BOOL PipeEnd::SetReadMode(DWORD pipeMode) {
  if (pipeMode == PIPE_READMODE_BYTE) {
    readMode_ = MessageChannel::ReadMode::Byte;
    return TRUE;
  }
  // Byte reading works on both pipe types, message reading only on a message pipe.
  if (pipeMode == PIPE_READMODE_MESSAGE && messageType_) {
    readMode_ = MessageChannel::ReadMode::Message;
    return TRUE;
  }
  return FailWithError(ERROR_INVALID_PARAMETER);
}

}  // namespace win
