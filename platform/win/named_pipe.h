#pragma once
// Named pipes "\\.\pipe\<name>" between processes of the user, over Unix sockets (see win/pipe_path.h).
// A server creates instances of a name; each instance serves one client at a time. All instances of a name
// belong to one process: another process creating the name gets ERROR_ACCESS_DENIED. Clients open a pipe
// with CreateFile (win/file_io.h) and read and write it with ReadFile/WriteFile. Only blocking mode
// (PIPE_WAIT) is supported; buffer sizes are left to the system.

#include <span>
#include <string>
#include <string_view>

#include "win/types.h"

namespace win {

constexpr DWORD PIPE_ACCESS_INBOUND = 0x00000001;
constexpr DWORD PIPE_ACCESS_OUTBOUND = 0x00000002;
constexpr DWORD PIPE_ACCESS_DUPLEX = 0x00000003;
constexpr DWORD FILE_FLAG_FIRST_PIPE_INSTANCE = 0x00080000;

constexpr DWORD PIPE_TYPE_BYTE = 0x00000000;
constexpr DWORD PIPE_TYPE_MESSAGE = 0x00000004;
constexpr DWORD PIPE_READMODE_BYTE = 0x00000000;
constexpr DWORD PIPE_READMODE_MESSAGE = 0x00000002;
constexpr DWORD PIPE_WAIT = 0x00000000;
constexpr DWORD PIPE_NOWAIT = 0x00000001;
constexpr DWORD PIPE_ACCEPT_REMOTE_CLIENTS = 0x00000000;
constexpr DWORD PIPE_REJECT_REMOTE_CLIENTS = 0x00000008;
constexpr DWORD PIPE_UNLIMITED_INSTANCES = 255;

constexpr DWORD NMPWAIT_USE_DEFAULT_WAIT = 0x00000000;
constexpr DWORD NMPWAIT_NOWAIT = 0x00000001;
constexpr DWORD NMPWAIT_WAIT_FOREVER = 0xFFFFFFFF;

// A new instance, listening for a client. maxInstances (1..PIPE_UNLIMITED_INSTANCES) is fixed by the first
// instance; one more gives ERROR_PIPE_BUSY. defaultTimeout is what WaitNamedPipe uses for
// NMPWAIT_USE_DEFAULT_WAIT (0: 50 ms). INVALID_HANDLE_VALUE on failure: ERROR_INVALID_NAME,
// ERROR_INVALID_PARAMETER (e.g. message read mode on a byte pipe, PIPE_NOWAIT), ERROR_ACCESS_DENIED
// (FILE_FLAG_FIRST_PIPE_INSTANCE on an existing name, or the name is served by another process).
HANDLE CreateNamedPipe(std::string_view name, DWORD openMode, DWORD pipeMode, DWORD maxInstances,
                       DWORD outBufferSize, DWORD inBufferSize, DWORD defaultTimeout);

// Blocks until a client connects. FALSE with ERROR_PIPE_CONNECTED when one already did (data may already
// be waiting); ERROR_OPERATION_ABORTED when the handle is closed meanwhile. overlapped must be nullptr.
BOOL ConnectNamedPipe(HANDLE pipe, void* overlapped = nullptr);
// Ends the connection with the client (whose reads then fail with ERROR_BROKEN_PIPE); the instance is free
// for ConnectNamedPipe again. FALSE with ERROR_PIPE_NOT_CONNECTED when no client is connected.
BOOL DisconnectNamedPipe(HANDLE pipe);

// The process of the client connected to the server's instance, as the system vouches for it (not as
// the client says). FALSE with ERROR_PIPE_NOT_CONNECTED when none is.
BOOL GetNamedPipeClientProcessId(HANDLE pipe, DWORD* clientProcessId);

// Waits until an instance of the pipe is free: the server tells the waiter when one begins to listen, in
// whichever process it lives. FALSE at once with ERROR_FILE_NOT_FOUND when the pipe does not exist (and
// when it goes meanwhile); FALSE with ERROR_SEM_TIMEOUT when the time-out passes first on the rtl clock.
BOOL WaitNamedPipe(std::string_view name, DWORD timeout);

// Never blocks. Copies from the current message; totalAvailable counts all waiting bytes, leftThisMessage
// those of the current message beyond the copied ones. Any pointer may be nullptr.
BOOL PeekNamedPipe(HANDLE pipe, void* buffer, DWORD size, DWORD* read, DWORD* totalAvailable,
                   DWORD* leftThisMessage);

// Reads the next whole message of a pipe end in message read mode, however large, in one piece (ReadFile
// gives it in parts of the buffer's size); ERROR_INVALID_PARAMETER in byte read mode. Fails as ReadFile.
BOOL ReadPipeMessage(HANDLE pipe, std::string* message);

// Writes one message made of the parts' bytes joined, without joining them first (a large block is not
// copied). Fails as WriteFile.
BOOL WritePipeMessage(HANDLE pipe, std::span<const std::string_view> parts);

// Sets the read mode (PIPE_READMODE_BYTE or PIPE_READMODE_MESSAGE) of this end; a client starts in byte
// mode. maxCollectionCount and collectDataTimeout must be nullptr.
BOOL SetNamedPipeHandleState(HANDLE pipe, DWORD* mode, DWORD* maxCollectionCount, DWORD* collectDataTimeout);

// The client side of CreateFile for a pipe name: INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND when no
// server has the pipe, ERROR_PIPE_BUSY when all its instances serve other clients, ERROR_ACCESS_DENIED when
// the pipe's direction does not allow the access.
HANDLE OpenNamedPipeClient(std::string_view name, DWORD desiredAccess);

}  // namespace win
