// A second process for the tests of shared objects and pipes. Usage:
//   win_shm_peer_helper write <name> <text>   under mutex "LOCK_<name>" copy text into mapping <name>,
//                                             then set event "EVT_<name>"
//   win_shm_peer_helper abandon <mutex>       take the named mutex and end without releasing it
//   win_shm_peer_helper crash <mapping>       open and map the mapping and end without closing anything
//   win_shm_peer_helper slow-create <name>    create mapping <name>, and while still setting it up set event
//                                             "BUSY_<name>" and wait for event "GO_<name>"; then copy
//                                             "made slowly" into it, set "MADE_<name>" and keep it open until
//                                             "GO_<name>" is set again
//   win_shm_peer_helper echo <pipe>           connect to the pipe, read one message, answer "echo:" + it
//   win_shm_peer_helper serve <pipe> <event>  create the pipe's server, set the event and wait to be killed
//   win_shm_peer_helper start                 look up the runtime folders of pipes and window hosts, as a
//                                             process starting does
// Exit status 0 on success, 2 for bad usage, 3 when a call failed (the reason on stderr).

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "win/event.h"
#include "win/file_io.h"
#include "win/file_mapping.h"
#include "win/kernel_object.h"
#include "win/mutex.h"
#include "win/named_pipe.h"
#include "rtl/tests/real_time.h"
#include "win/runtime_folder.h"
#include "win/shared_segment.h"
#include "win/wait.h"

using namespace win;

namespace {

constexpr DWORD kPatienceMs = rtl::testing::kHangGuardMs;

int Failed(const char* what) {
  std::fprintf(stderr, "%s failed with error %u\n", what, GetLastError());
  return 3;
}

int WriteUnderLock(const std::string& name, const std::string& text) {
  HANDLE mapping = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name);
  HANDLE lock = OpenMutex(MUTEX_ALL_ACCESS, FALSE, "LOCK_" + name);
  HANDLE done = OpenEvent(EVENT_ALL_ACCESS, FALSE, "EVT_" + name);
  if (!mapping || !lock || !done) {
    return Failed("opening the shared objects");
  }
  auto* block = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  if (!block) {
    return Failed("MapViewOfFile");
  }
  if (WaitForSingleObject(lock, kPatienceMs) != WAIT_OBJECT_0) {
    return Failed("taking the lock");
  }
  std::memcpy(block, text.c_str(), text.size() + 1);
  ReleaseMutex(lock);
  if (!SetEvent(done)) {
    return Failed("SetEvent");
  }
  UnmapViewOfFile(block);
  CloseHandle(done);
  CloseHandle(lock);
  CloseHandle(mapping);
  return 0;
}

int Abandon(const std::string& name) {
  HANDLE mutex = OpenMutex(MUTEX_ALL_ACCESS, FALSE, name);
  if (!mutex || WaitForSingleObject(mutex, kPatienceMs) != WAIT_OBJECT_0) {
    return Failed("taking the mutex");
  }
  _exit(0);  // as a crash would: nothing released, nothing closed
}

int Crash(const std::string& name) {
  HANDLE mapping = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name);
  if (!mapping || !MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0)) {
    return Failed("mapping");
  }
  _exit(0);
}

// The creation's set-up is held up at will (a large mapping on a loaded machine) through the segment's
// initializer, which runs under the process's lock of names: the events are opened before.
int SlowCreate(const std::string& name) {
  HANDLE busy = OpenEvent(EVENT_ALL_ACCESS, FALSE, "BUSY_" + name);
  HANDLE go = OpenEvent(EVENT_ALL_ACCESS, FALSE, "GO_" + name);
  HANDLE made = OpenEvent(EVENT_ALL_ACCESS, FALSE, "MADE_" + name);
  if (!busy || !go || !made) {
    return Failed("OpenEvent");
  }
  bool waited = false;
  auto holdUp = [&](void* state) {
    *static_cast<uint32_t*>(state) = PAGE_READWRITE;  // a mapping's state starts with its protection
    waited = SetEvent(busy) && WaitForSingleObject(go, kPatienceMs) == WAIT_OBJECT_0;
  };
  auto created = SharedSegment::Create(name, SharedSegment::Kind::FileMapping, 4096, holdUp);
  if (!created.segment || !waited) {
    return Failed("the slow creation");
  }
  HANDLE mapping = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name);
  auto* block = mapping ? static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0)) : nullptr;
  if (!block) {
    return Failed("mapping the made block");
  }
  std::strcpy(block, "made slowly");
  if (!SetEvent(made) || WaitForSingleObject(go, kPatienceMs) != WAIT_OBJECT_0) {
    return Failed("handing the block over");
  }
  UnmapViewOfFile(block);
  for (HANDLE handle : {mapping, busy, go, made}) {
    CloseHandle(handle);
  }
  return 0;
}

int Echo(const std::string& pipe) {
  if (!WaitNamedPipe(pipe, kPatienceMs)) {
    return Failed("WaitNamedPipe");
  }
  HANDLE client = CreateFile(pipe, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, 0);
  if (client == INVALID_HANDLE_VALUE) {
    return Failed("CreateFile");
  }
  DWORD mode = PIPE_READMODE_MESSAGE;
  SetNamedPipeHandleState(client, &mode, nullptr, nullptr);
  char buffer[256];
  DWORD read = 0;
  if (!ReadFile(client, buffer, sizeof buffer, &read)) {
    return Failed("ReadFile");
  }
  std::string answer = "echo:" + std::string(buffer, read);
  DWORD written = 0;
  if (!WriteFile(client, answer.data(), static_cast<DWORD>(answer.size()), &written)) {
    return Failed("WriteFile");
  }
  CloseHandle(client);
  return 0;
}

int ServeUntilKilled(const std::string& pipe, const std::string& ready) {
  HANDLE server = CreateNamedPipe(pipe, PIPE_ACCESS_DUPLEX, PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT,
                                  1, 4096, 4096, 0);
  if (server == INVALID_HANDLE_VALUE) {
    return Failed("CreateNamedPipe");
  }
  HANDLE event = OpenEvent(EVENT_MODIFY_STATE, FALSE, ready);
  if (!event || !SetEvent(event)) {
    return Failed("SetEvent");
  }
  for (;;) pause();
}

int Start() {
  std::string folder;
  if (UserRuntimeFolder("pipes", &folder) != ERROR_SUCCESS || UserRuntimeFolder("windows", &folder) != ERROR_SUCCESS) {
    return Failed("UserRuntimeFolder");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "write" && argc == 4) {
    return WriteUnderLock(argv[2], argv[3]);
  }
  if (command == "abandon" && argc == 3) {
    return Abandon(argv[2]);
  }
  if (command == "crash" && argc == 3) {
    return Crash(argv[2]);
  }
  if (command == "slow-create" && argc == 3) {
    return SlowCreate(argv[2]);
  }
  if (command == "echo" && argc == 3) {
    return Echo(argv[2]);
  }
  if (command == "serve" && argc == 4) {
    return ServeUntilKilled(argv[2], argv[3]);
  }
  if (command == "start" && argc == 2) {
    return Start();
  }
  std::fprintf(stderr, "usage: %s write <name> <text> | abandon <mutex> | crash <mapping> | slow-create <name> | echo <pipe> | serve <pipe> <event> | start\n",
               argv[0]);
  return 2;
}
