#pragma once
// The named-pipe server component: serves one pipe name ("\\.\pipe\<name>") to any number of clients, one
// pipe instance each, in message mode. While active, its own threads accept clients and read their
// messages; the events run on those threads: connect and disconnect (with the instance), message (a
// whole message), sent (after a write) and error (a failed create, accept or write, with the Windows
// error code). Each instance's messages arrive in order, one event at a time.
//
// Set the events before activating; the owner must keep them valid until it deactivates (the destructor
// deactivates).
//
// A component limited to one process (AcceptOnly) serves one client at a time, of that process or of this
// one, as the socket's peer credentials tell; any other client is disconnected before it hears anything.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "win/types.h"

namespace win {

class PipeServerComponent {
public:
  struct Events {
    std::function<void(HANDLE pipe)> onConnect;
    std::function<void(HANDLE pipe)> onDisconnect;
    std::function<void(HANDLE pipe, std::string message)> onMessage;
    std::function<void(HANDLE pipe, size_t bytes)> onSent;
    std::function<void(HANDLE pipe, DWORD error)> onError;
  };

  PipeServerComponent() = default;
  ~PipeServerComponent();
  PipeServerComponent(const PipeServerComponent&) = delete;
  PipeServerComponent& operator=(const PipeServerComponent&) = delete;

  // AcceptOnly's process that is being started: a client of another process waits (a while) for its id
  // before it is judged.
  static constexpr DWORD kProcessStarting = 0xFFFFFFFF;

  void SetEvents(Events events);
  // From now on serves only clients of this process and of processId (0: none other). A client already
  // connected stays.
  void AcceptOnly(DWORD processId);
  // The bare name; may change only while inactive.
  void SetPipeName(const std::string& name);
  std::string PipeName() const;

  // Activating creates the first instance: false when the name is invalid or served by another process
  // (the error event tells why). Deactivating disconnects every client and waits for the threads.
  bool SetActive(bool active);
  bool Active() const;

  int ClientCount() const;
  std::vector<HANDLE> Clients() const;
  // Writes one message to the instance; false (with the error event) when it is not connected or the
  // client went away.
  bool Write(HANDLE pipe, std::string_view message);
  // The same for one message of the parts' bytes joined, written from where they lie.
  bool Write(HANDLE pipe, std::span<const std::string_view> parts);
  // Writes the message to every connected client in turn, stopping at the first failed write.
  bool Broadcast(std::string_view message);
  bool Broadcast(std::span<const std::string_view> parts);

private:
  struct Client {
    HANDLE pipe = 0;
    std::thread reader;
    bool ended = false;
  };

  void Accept(HANDLE listening);
  // Whether the client just connected on the instance may stay (called with the lock held).
  bool Admits(std::unique_lock<std::mutex>& lock, HANDLE pipe);
  void ReadMessages(HANDLE pipe);
  HANDLE NewInstance();
  void JoinEndedReaders();
  void Deactivate();

  mutable std::mutex mutex_;
  Events events_;
  std::string name_;
  bool active_ = false;
  bool stopping_ = false;
  HANDLE listening_ = 0;  // the instance waiting for the next client
  std::thread acceptor_;
  std::list<Client> clients_;
  bool limited_ = false;
  DWORD acceptedProcess_ = 0;
  std::condition_variable acceptedChanged_;
};

}  // namespace win
