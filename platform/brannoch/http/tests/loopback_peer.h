#pragma once
// Small loopback peers for the client's tests: a plain TCP server that answers one scripted way, and a
// tunnelling proxy (SOCKS 4, SOCKS 5, HTTP CONNECT) that relays to a target port or refuses as told.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace peer {

inline int Listen(int backlog, int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::listen(fd, backlog);
  socklen_t size = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  port = ntohs(address.sin_port);
  return fd;
}

inline int ConnectTo(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads until the bytes hold a full HTTP request head (and the body its Content-Length announces).
inline std::string ReadRequest(int fd) {
  std::string data;
  char buffer[4096];
  while (true) {
    size_t end = data.find("\r\n\r\n");
    if (end != std::string::npos) {
      size_t length = 0;
      size_t at = data.find("Content-Length: ");
      if (at != std::string::npos && at < end) length = std::stoul(data.substr(at + 16));
      if (data.size() >= end + 4 + length) return data;
    }
    ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) return data;
    data.append(buffer, static_cast<size_t>(got));
  }
}

inline bool ReadExactly(int fd, void* target, size_t size) {
  auto* bytes = static_cast<char*>(target);
  while (size > 0) {
    ssize_t got = ::recv(fd, bytes, size, 0);
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

inline void SendAll(int fd, const std::string& bytes) { (void)!::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

// Accepts connections on a thread and serves each with the script; stops (and unblocks a stalled
// script) when destroyed.
class Server {
public:
  // The script gets the accepted socket and the flag that tells it to give up.
  using Script = std::function<void(int fd, const std::atomic<bool>& stopping)>;

  explicit Server(Script script) : script_(std::move(script)) {
    listener_ = Listen(16, port_);
    thread_ = std::thread([this] { Loop(); });
  }
  ~Server() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }
  int Port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Connections() const { return connections_; }

private:
  void Loop() {
    while (!stopping_) {
      int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) return;
      ++connections_;
      script_(fd, stopping_);
      ::close(fd);
    }
  }

  Script script_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

// Scripts of a plain server.
struct Recorded {
  std::mutex mutex;
  std::string request;
  std::string Get() {
    std::lock_guard lock(mutex);
    return request;
  }
};

inline Server::Script Answer(Recorded& recorded, std::string answer) {
  return [&recorded, answer](int fd, const std::atomic<bool>&) {
    std::string request = ReadRequest(fd);
    {
      std::lock_guard lock(recorded.mutex);
      recorded.request = request;
    }
    SendAll(fd, answer);
  };
}

inline Server::Script CloseWithoutAnswer() {
  return [](int fd, const std::atomic<bool>&) { ReadRequest(fd); };
}

inline Server::Script ResetAfterRequest() {
  return [](int fd, const std::atomic<bool>&) {
    ReadRequest(fd);
    linger hard{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  };
}

inline Server::Script Stall() {
  return [](int fd, const std::atomic<bool>& stopping) {
    ReadRequest(fd);
    while (!stopping) {
      pollfd wait{fd, POLLIN, 0};
      if (::poll(&wait, 1, 20) > 0) {
        char byte;
        if (::recv(fd, &byte, 1, 0) <= 0) return;
      }
    }
  };
}

// How a drip ended, as the server saw it: how much of the body went out, and whether the client hung up
// before all of it had.
class DripLog {
public:
  void Ended(size_t sent, bool hungUp) {
    std::lock_guard lock(mutex_);
    sent_ = sent;
    hungUp_ = hungUp;
    ended_ = true;
    changed_.notify_all();
  }
  // False when the drip has not ended within limit (the client still holds the connection).
  bool AwaitEnd(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [this] { return ended_; });
  }
  size_t Sent() {
    std::lock_guard lock(mutex_);
    return sent_;
  }
  bool HungUp() {
    std::lock_guard lock(mutex_);
    return hungUp_;
  }

private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool ended_ = false;
  size_t sent_ = 0;
  bool hungUp_ = false;
};

// Answers 200 with a body of length bytes, sent piece bytes every tickMs, until it went out, the client
// hung up or the server stops; tells log, if given, how it ended. The body is '*' bytes, no Base64 text: a
// client that decodes what came fails alike wherever the body was cut.
inline Server::Script Drip(size_t length, size_t piece, int tickMs, DripLog* log = nullptr) {
  return [length, piece, tickMs, log](int fd, const std::atomic<bool>& stopping) {
    ReadRequest(fd);
    SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n");
    size_t sent = 0;
    bool hungUp = false;
    while (sent < length && !stopping && !hungUp) {
      pollfd hangUp{fd, POLLIN, 0};
      const size_t size = std::min(piece, length - sent);
      hungUp = ::poll(&hangUp, 1, tickMs) > 0 || ::send(fd, std::string(size, '*').data(), size, MSG_NOSIGNAL) <= 0;
      if (!hungUp) sent += size;
    }
    if (log) log->Ended(sent, hungUp);
  };
}

// Copies bytes both ways until either side closes.
inline void Relay(int a, int b) {
  char buffer[65536];
  pollfd fds[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
  while (::poll(fds, 2, 5000) > 0) {
    for (int i = 0; i < 2; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t got = ::recv(fds[i].fd, buffer, sizeof buffer, 0);
      if (got <= 0) return;
      SendAll(fds[1 - i].fd, std::string(buffer, static_cast<size_t>(got)));
    }
  }
}

// What a proxy saw: the SOCKS user (SOCKS 4 user id, SOCKS 5 user name) or the HTTP request head.
struct ProxyLog {
  std::mutex mutex;
  std::string seen;
  void Set(std::string text) {
    std::lock_guard lock(mutex);
    seen = std::move(text);
  }
  std::string Get() {
    std::lock_guard lock(mutex);
    return seen;
  }
};

// SOCKS 5: answers reply (0 succeeds and relays to targetPort), with user name and password auth when
// the client offers it.
inline Server::Script Socks5(int targetPort, unsigned char reply, ProxyLog& log) {
  return [targetPort, reply, &log](int fd, const std::atomic<bool>&) {
    unsigned char head[2];
    if (!ReadExactly(fd, head, 2)) return;
    unsigned char methods[255];
    if (!ReadExactly(fd, methods, head[1])) return;
    bool userPass = std::memchr(methods, 2, head[1]) != nullptr;
    SendAll(fd, std::string{5, static_cast<char>(userPass ? 2 : 0)});
    if (userPass) {
      unsigned char version, length;
      ReadExactly(fd, &version, 1);
      ReadExactly(fd, &length, 1);
      std::string user(length, '\0');
      ReadExactly(fd, user.data(), length);
      ReadExactly(fd, &length, 1);
      std::string password(length, '\0');
      ReadExactly(fd, password.data(), length);
      log.Set(user + ":" + password);
      SendAll(fd, std::string{1, 0});
    }
    unsigned char request[4];
    if (!ReadExactly(fd, request, 4)) return;
    std::string address;
    if (request[3] == 3) {
      unsigned char length;
      ReadExactly(fd, &length, 1);
      address.resize(length);
      ReadExactly(fd, address.data(), length);
    } else {
      address.resize(request[3] == 4 ? 16 : 4);
      ReadExactly(fd, address.data(), address.size());
    }
    unsigned char port[2];
    ReadExactly(fd, port, 2);
    SendAll(fd, std::string{5, static_cast<char>(reply), 0, 1, 127, 0, 0, 1, 0, 0});
    if (reply != 0) return;
    int target = ConnectTo(targetPort);
    Relay(fd, target);
    ::close(target);
  };
}

// SOCKS 4: 90 grants and relays to targetPort, 91 rejects.
inline Server::Script Socks4(int targetPort, unsigned char reply, ProxyLog& log) {
  return [targetPort, reply, &log](int fd, const std::atomic<bool>&) {
    unsigned char head[8];
    if (!ReadExactly(fd, head, 8)) return;
    std::string user;
    char c;
    while (ReadExactly(fd, &c, 1) && c != '\0') user += c;
    if (head[4] == 0 && head[5] == 0 && head[6] == 0 && head[7] != 0) {  // SOCKS 4a: a host name follows
      while (ReadExactly(fd, &c, 1) && c != '\0') {}
    }
    log.Set(user);
    SendAll(fd, std::string{0, static_cast<char>(reply), 0, 0, 0, 0, 0, 0});
    if (reply != 90) return;
    int target = ConnectTo(targetPort);
    Relay(fd, target);
    ::close(target);
  };
}

// An HTTP proxy that tunnels CONNECT requests to targetPort.
inline Server::Script HttpConnect(int targetPort, ProxyLog& log) {
  return [targetPort, &log](int fd, const std::atomic<bool>&) {
    log.Set(ReadRequest(fd));
    SendAll(fd, "HTTP/1.1 200 Connection established\r\n\r\n");
    int target = ConnectTo(targetPort);
    Relay(fd, target);
    ::close(target);
  };
}

}  // namespace peer
