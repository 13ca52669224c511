/*
 * Serves a named pipe with one acceptor thread and one reader thread for each admitted client.
 * SetActive creates the first instance and starts the acceptor, which waits for a client, checks
 * it, opens the next instance and starts a reader on the one just taken. A reader delivers
 * messages until a read fails, then marks its entry ended and leaves the joining to the acceptor
 * or to Deactivate. One mutex guards the state the threads share; blocking reads, writes and joins
 * run without it.
 */
#include "win/pipe_server_component.h"

#include <algorithm>
#include <chrono>

#include "win/file_io.h"
#include "win/kernel_object.h"
#include "win/last_error.h"
#include "win/named_pipe.h"
#include "win/thread_ids.h"

namespace win {

namespace {

// How long a client waits for the id of the process being started; the start gives it at once.
constexpr auto kStartingPatience = std::chrono::seconds(10);

}  // namespace

PipeServerComponent::~PipeServerComponent() { Deactivate(); }

void PipeServerComponent::SetEvents(Events events) {
  std::lock_guard lock(mutex_);
  events_ = std::move(events);
}

void PipeServerComponent::AcceptOnly(DWORD processId) {
  {
    std::lock_guard lock(mutex_);
    limited_ = true;
    acceptedProcess_ = processId;
  }
  // Wakes a check in Admits that is waiting for the id. Nothing sets limited_ back to false, so
  // the limit outlasts a deactivation.
  acceptedChanged_.notify_all();
}

void PipeServerComponent::SetPipeName(const std::string& name) {
  std::lock_guard lock(mutex_);
  // A call while active is dropped without a report, because Accept reads name_ again for each
  // further instance.
  if (!active_) name_ = name;
}

std::string PipeServerComponent::PipeName() const {
  std::lock_guard lock(mutex_);
  return name_;
}

bool PipeServerComponent::Active() const {
  std::lock_guard lock(mutex_);
  return active_;
}

bool PipeServerComponent::SetActive(bool active) {
  if (!active) {
    Deactivate();
    return true;
  }
  std::lock_guard lock(mutex_);
  if (active_) return true;
  HANDLE first = NewInstance();
  if (first == INVALID_HANDLE_VALUE) {
    if (events_.onError) events_.onError(0, GetLastError());
    return false;
  }
  listening_ = first;
  active_ = true;
  stopping_ = false;
  // The member holds no running thread here: active_ turns false only after Deactivate has joined
  // the acceptor, and assigning over a joinable std::thread would terminate the program.
  acceptor_ = std::thread([this, first] { Accept(first); });
  return true;
}

HANDLE PipeServerComponent::NewInstance() {
  return CreateNamedPipe("\\\\.\\pipe\\" + name_, PIPE_ACCESS_DUPLEX,
                         PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, PIPE_UNLIMITED_INSTANCES, 0, 0, 0);
}

void PipeServerComponent::Accept(HANDLE listening) {
  for (;;) {
    BOOL connected = ConnectNamedPipe(listening);
    DWORD error = connected ? ERROR_SUCCESS : GetLastError();
    // A client may connect between the creation of the instance and this call; that counts as
    // success.
    if (!connected && error == ERROR_PIPE_CONNECTED) connected = TRUE;
    std::unique_lock lock(mutex_);
    if (stopping_) {
      lock.unlock();
      CloseHandle(listening);
      return;
    }
    if (!connected) {
      listening_ = 0;
      lock.unlock();
      if (events_.onError) events_.onError(listening, error);
      CloseHandle(listening);
      return;
    }
    if (!Admits(lock, listening)) {
      lock.unlock();
      DisconnectNamedPipe(listening);
      continue;
    }
    // Created before the events run, so that further clients find a listening instance while
    // onConnect is busy.
    HANDLE next = NewInstance();
    DWORD nextError = next == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    listening_ = next == INVALID_HANDLE_VALUE ? 0 : next;
    lock.unlock();
    JoinEndedReaders();
    // The owner hears of the client before its first message.
    if (events_.onConnect) events_.onConnect(listening);
    lock.lock();
    // The lock is held until the thread is stored, so a reader that finishes at once cannot mark
    // its entry ended before it is complete.
    Client& client = clients_.emplace_back();
    client.pipe = listening;
    client.reader = std::thread([this, pipe = listening] { ReadMessages(pipe); });
    lock.unlock();
    if (next == INVALID_HANDLE_VALUE) {
      if (events_.onError) events_.onError(0, nextError);
      return;
    }
    listening = next;
  }
}

bool PipeServerComponent::Admits(std::unique_lock<std::mutex>& lock, HANDLE pipe) {
  if (!limited_) return true;
  DWORD client = 0;
  const bool served = std::any_of(clients_.begin(), clients_.end(), [](const Client& c) { return !c.ended; });
  if (served || !GetNamedPipeClientProcessId(pipe, &client)) return false;
  if (client == GetCurrentProcessId()) return true;
  // The wait releases the lock, which lets AcceptOnly or Deactivate in. With client 4321 waiting,
  // AcceptOnly(4321) ends the wait and admits it; after ten seconds without an id, the comparison
  // with kProcessStarting fails and the client is refused.
  acceptedChanged_.wait_for(lock, kStartingPatience, [&] { return acceptedProcess_ != kProcessStarting || stopping_; });
  return !stopping_ && client == acceptedProcess_;
}

void PipeServerComponent::ReadMessages(HANDLE pipe) {
  std::string message;
  while (ReadPipeMessage(pipe, &message)) {
    if (events_.onMessage) events_.onMessage(pipe, std::move(message));
  }
  {
    // Marked before the event, so that Clients() and ClientCount() called from onDisconnect no
    // longer include this instance.
    std::lock_guard lock(mutex_);
    for (Client& client : clients_) {
      if (client.pipe == pipe) client.ended = true;
    }
  }
  if (events_.onDisconnect) events_.onDisconnect(pipe);
  CloseHandle(pipe);
}

// The threads of clients that have gone; joined without the lock, which their last events may take.
void PipeServerComponent::JoinEndedReaders() {
  std::list<Client> ended;
  {
    std::lock_guard lock(mutex_);
    for (auto it = clients_.begin(); it != clients_.end();) {
      auto current = it++;
      if (current->ended) ended.splice(ended.end(), clients_, current);
    }
  }
  for (Client& client : ended) {
    if (client.reader.joinable()) client.reader.join();
  }
}

// Joins the acceptor and the readers, so it must not be called from an event running on one of
// those threads.
void PipeServerComponent::Deactivate() {
  std::list<Client> clients;
  HANDLE listening = 0;
  {
    std::lock_guard lock(mutex_);
    if (!active_) return;
    stopping_ = true;
    listening = listening_;
    listening_ = 0;
  }
  acceptedChanged_.notify_all();
  if (listening) CloseHandle(listening);  // wakes the acceptor
  if (acceptor_.joinable()) acceptor_.join();
  {
    // Taken only after the acceptor is joined, since until then it may still be adding a client.
    std::lock_guard lock(mutex_);
    clients.swap(clients_);
  }
  for (Client& client : clients) {
    if (!client.ended) DisconnectNamedPipe(client.pipe);
  }
  for (Client& client : clients) {
    if (client.reader.joinable()) client.reader.join();
  }
  std::lock_guard lock(mutex_);
  active_ = false;
  stopping_ = false;
}

int PipeServerComponent::ClientCount() const { return static_cast<int>(Clients().size()); }

std::vector<HANDLE> PipeServerComponent::Clients() const {
  std::lock_guard lock(mutex_);
  std::vector<HANDLE> pipes;
  for (const Client& client : clients_) {
    if (!client.ended) pipes.push_back(client.pipe);
  }
  return pipes;
}

bool PipeServerComponent::Write(HANDLE pipe, std::string_view message) { return Write(pipe, std::span(&message, 1)); }

bool PipeServerComponent::Write(HANDLE pipe, std::span<const std::string_view> parts) {
  DWORD error = ERROR_PIPE_NOT_CONNECTED;
  bool known = false;
  // Clients() returns a copy, so the lock is not held during the write or the events that follow.
  for (HANDLE client : Clients()) known = known || client == pipe;
  if (known) {
    if (WritePipeMessage(pipe, parts)) {
      size_t size = 0;
      for (std::string_view part : parts) size += part.size();
      if (events_.onSent) events_.onSent(pipe, size);
      return true;
    }
    error = GetLastError();
  }
  if (events_.onError) events_.onError(pipe, error);
  return false;
}

bool PipeServerComponent::Broadcast(std::string_view message) { return Broadcast(std::span(&message, 1)); }

bool PipeServerComponent::Broadcast(std::span<const std::string_view> parts) {
  // With no clients the loop does nothing and the result is true.
  for (HANDLE pipe : Clients()) {
    if (!Write(pipe, parts)) return false;
  }
  return true;
}

}  // namespace win
