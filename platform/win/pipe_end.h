#pragma once
// What both ends of a named pipe share: reading, writing and peeking through the connection's channel,
// checked against the end's direction, in the end's read mode.

#include <atomic>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "win/kernel_object.h"
#include "win/message_channel.h"

namespace win {

class PipeEnd : public KernelObject {
public:
  PipeEnd(bool canRead, bool canWrite, bool messageType, MessageChannel::ReadMode mode);

  BOOL Read(void* buffer, DWORD size, DWORD* read) override;
  BOOL Write(const void* buffer, DWORD size, DWORD* written) override;
  // The next whole message, in message read mode (else ERROR_INVALID_PARAMETER).
  BOOL ReadMessage(std::string* message);
  // One message of the parts' bytes joined, written from where they lie.
  BOOL WriteMessage(std::span<const std::string_view> parts);
  BOOL Peek(void* buffer, DWORD size, DWORD* read, DWORD* totalAvailable, DWORD* leftThisMessage);
  // FALSE with ERROR_INVALID_PARAMETER for message mode on a byte pipe or an unknown mode.
  BOOL SetReadMode(DWORD pipeMode);

protected:
  // The channel of the current connection, or nullptr with *error saying why there is none.
  virtual std::shared_ptr<MessageChannel> Channel(DWORD* error) = 0;

private:
  // The channel for a transfer in a direction this end may or may not use; nullptr with the error set.
  std::shared_ptr<MessageChannel> ChannelFor(bool allowed, const void* buffer, DWORD size);

  const bool canRead_;
  const bool canWrite_;
  const bool messageType_;
  std::atomic<MessageChannel::ReadMode> readMode_;
};

}  // namespace win
