/*
 * Runs a real proxy on threads inside the test process. The constructor starts a thread that
 * accepts connections and gives each one a thread of its own, which reads the request head, notes
 * the credentials, connects to the target port and then copies bytes until one side ends. The test
 * reads the results while those threads run, so the counters are atomic and the header list is
 * guarded by a mutex. The destructor stops accepting first and then waits for the relays.
 */
#pragma once
// A small HTTP proxy on loopback for the download tests: it answers CONNECT by opening the tunnel to the
// named host and port and relays bytes both ways; it counts the tunnels and keeps each request's
// Proxy-Authorization header.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ostrane::appsetup::testing {

class ConnectProxy {
public:
  ConnectProxy() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // The port was left at 0 for the bind, which lets the system choose a free one. Its number is
    // read back here for Port().
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    ::listen(listener_, 8);
    acceptor_ = std::thread([this] { Accept(); });
  }
  ~ConnectProxy() {
    // Set before the shutdown wakes the accepting thread, so that thread and the relays see it.
    // The acceptor is joined first because it alone adds to relays_; after that the list can be
    // walked without a lock.
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    acceptor_.join();
    for (auto& relay : relays_) relay.join();
  }

  int Port() const { return port_; }
  int Tunnels() const { return tunnels_; }
  std::vector<std::string> Authorizations() const {
    std::lock_guard guard(lock_);
    return authorizations_;
  }

private:
  void Accept() {
    for (;;) {
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0 || stopping_) {
        if (client >= 0) ::close(client);
        return;
      }
      relays_.emplace_back([this, client] { Serve(client); });
    }
  }

  static std::string HeaderValue(const std::string& head, const std::string& name) {
    const size_t at = head.find("\r\n" + name + ":");
    if (at == std::string::npos) return "";
    // The 3 covers the line break before the name and the colon after it.
    const size_t start = head.find_first_not_of(' ', at + name.size() + 3);
    return head.substr(start, head.find("\r\n", start) - start);
  }

  void Serve(int client) {
    // The head is read byte by byte so that nothing beyond the blank line is taken; what follows
    // belongs to the tunnel.
    std::string head;
    char byte = 0;
    while (head.find("\r\n\r\n") == std::string::npos && ::read(client, &byte, 1) == 1) head += byte;
    const size_t space = head.find(' ');
    const std::string target = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
    {
      std::lock_guard guard(lock_);
      authorizations_.push_back(HeaderValue(head, "Proxy-Authorization"));
    }
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Only the port of the target is used, the digits after its last colon. The connection goes to
    // loopback whatever host was named.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(std::stoi(target.substr(target.rfind(':') + 1))));
    if (head.rfind("CONNECT ", 0) != 0 || ::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      const std::string refused = "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n";
      ::write(client, refused.data(), refused.size());
      ::close(server);
      ::close(client);
      return;
    }
    ++tunnels_;
    const std::string established = "HTTP/1.1 200 Connection established\r\n\r\n";
    ::write(client, established.data(), established.size());
    Relay(client, server);
    ::close(server);
    ::close(client);
  }

  void Relay(int client, int server) {
    pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    char buffer[65536];
    while (!stopping_) {
      // The wait ends after 200 ms even without traffic, so an idle tunnel notices stopping_ and
      // the destructor's join can finish.
      if (::poll(ends, 2, 200) < 0) return;
      for (int i = 0; i < 2; ++i) {
        if (!(ends[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t read = ::read(ends[i].fd, buffer, sizeof buffer);
        if (read <= 0 || ::write(ends[1 - i].fd, buffer, static_cast<size_t>(read)) != read) return;
      }
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread acceptor_;
  std::vector<std::thread> relays_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> tunnels_{0};
  mutable std::mutex lock_;
  std::vector<std::string> authorizations_;
};

}  // namespace ostrane::appsetup::testing
