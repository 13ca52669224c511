/*
 * Opens a pipe in two steps, waiting for a free instance and then opening it, and keeps the handle
 * in an atomic where 0 means not connected. If the open fails after a successful wait, Connect
 * returns false without a second try.
 */
#include "win/pipe_client_connection.h"

#include "win/file_io.h"
#include "win/kernel_object.h"
#include "win/last_error.h"
#include "win/named_pipe.h"

namespace win {

PipeClientConnection::~PipeClientConnection() { Close(); }

bool PipeClientConnection::Connect(const std::string& name, DWORD timeoutMs) {
  Close();
  const std::string full = "\\\\.\\pipe\\" + name;
  if (!WaitNamedPipe(full, timeoutMs)) {
    lastError_ = GetLastError();
    return false;
  }
  HANDLE pipe = CreateFile(full, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, 0);
  if (pipe == INVALID_HANDLE_VALUE) {
    lastError_ = GetLastError();
    return false;
  }
  DWORD mode = PIPE_READMODE_MESSAGE;
  if (!SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr)) {
    lastError_ = GetLastError();
    CloseHandle(pipe);
    return false;
  }
  // Stored last, so other threads never see a handle whose read mode is not set yet.
  pipe_ = pipe;
  return true;
}

bool PipeClientConnection::Write(std::string_view message) { return Write(std::span(&message, 1)); }

bool PipeClientConnection::Write(std::span<const std::string_view> parts) {
  if (WritePipeMessage(pipe_, parts)) return true;
  lastError_ = GetLastError();
  return false;
}

bool PipeClientConnection::Read(std::string* message) {
  if (ReadPipeMessage(pipe_, message)) return true;
  lastError_ = GetLastError();
  return false;
}

void PipeClientConnection::Close() {
  // The exchange hands the handle to one caller, so two closing threads cannot close it twice.
  if (HANDLE pipe = pipe_.exchange(0)) CloseHandle(pipe);
}

}  // namespace win
