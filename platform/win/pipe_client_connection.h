#pragma once
// The client side of a named pipe in message mode: connect to "\\.\pipe\<name>", write whole messages,
// read them one at a time (blocking). Safe for one reader and any number of writers at once.

#include <atomic>
#include <span>
#include <string>
#include <string_view>

#include "win/types.h"

namespace win {

class PipeClientConnection {
public:
  PipeClientConnection() = default;
  ~PipeClientConnection();
  PipeClientConnection(const PipeClientConnection&) = delete;
  PipeClientConnection& operator=(const PipeClientConnection&) = delete;

  // Waits up to timeoutMs (real time) for a free instance of the bare pipe name and connects; false with
  // the Windows error in LastError() when there is no such pipe or none became free.
  bool Connect(const std::string& name, DWORD timeoutMs);
  bool Connected() const { return pipe_ != 0; }
  // One whole message.
  bool Write(std::string_view message);
  // One whole message of the parts' bytes joined, without joining them first.
  bool Write(std::span<const std::string_view> parts);
  // The next whole message; false once the server has gone (or the connection was closed).
  bool Read(std::string* message);
  void Close();
  DWORD LastError() const { return lastError_; }

private:
  std::atomic<HANDLE> pipe_{0};
  std::atomic<DWORD> lastError_{0};  // written by the reader and the writers alike
};

}  // namespace win
