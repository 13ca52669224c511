/*
 * Runs each accepted connection through its TLS handshake, its requests and its close, and notes
 * every request's header lines in the order and spelling they were sent. The library's parser
 * reads through RecordingStream, which keeps the raw bytes of a request's head. Once the head is
 * parsed, the callback given to process_request turns those bytes into lines and stores them per
 * thread, where the handler fetches them with CurrentHeaders. Recording must start before each
 * process_request call, or the lines come out empty.
 */
#include "gateway/ordered_tls_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace gateway {

namespace {

// One per thread, as a connection's requests are parsed and handled on the thread that serves it;
// connections served side by side do not mix. The next request on the thread overwrites it, so a
// handler that needs the lines longer must copy them.
thread_local OrderedTlsServer::HeaderLines currentHeaders;

constexpr int kPollSliceMs = 100;

bool PollSocket(socket_t sock, short events, int timeoutMs) {
  pollfd entry{sock, events, 0};
  return ::poll(&entry, 1, timeoutMs) > 0 && (entry.revents & events) != 0;
}

// For an address family other than IPv4 and IPv6 the ip becomes empty and the port keeps its
// value.
void AddressText(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

// The TLS connection as the library's request parser reads it; every byte read is kept until the
// request's header lines have been taken from them.
class RecordingStream : public httplib::Stream {
public:
  RecordingStream(SSL* ssl, socket_t sock, int readTimeoutMs, int writeTimeoutMs)
      : ssl_(ssl), sock_(sock), readTimeoutMs_(readTimeoutMs), writeTimeoutMs_(writeTimeoutMs) {}

  bool is_readable() const override { return SSL_pending(ssl_) > 0 || PollSocket(sock_, POLLIN, readTimeoutMs_); }
  bool is_writable() const override { return PollSocket(sock_, POLLOUT, writeTimeoutMs_); }

  // A time-out, an error and an orderly close by the client all come back as -1.
  ssize_t read(char* ptr, size_t size) override {
    if (!is_readable()) return -1;
    const int got = SSL_read(ssl_, ptr, static_cast<int>(size));
    if (got > 0 && recording_) received_.append(ptr, static_cast<size_t>(got));
    return got > 0 ? got : -1;
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    const int put = SSL_write(ssl_, ptr, static_cast<int>(size));
    return put > 0 ? put : -1;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) AddressText(address, ip, port);
  }

  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) AddressText(address, ip, port);
  }

  socket_t socket() const override { return sock_; }

  // The parser reads a request's head byte by byte, so from here to TakeHeaders only it is read.
  void StartRecording() {
    received_.clear();
    recording_ = true;
  }

  // The header lines of the request whose head was read last (its request line starts with method and
  // target); what was read so far is dropped.
  OrderedTlsServer::HeaderLines TakeHeaders(const httplib::Request& request) {
    // Each pass starts at the CRLF ending the previous line. The last header's CRLF is where the
    // blank line's match begins, so line equals end there and the loop stops; a head without
    // headers stops at once. A line with no colon before its own CRLF is skipped. Repeated names
    // stay separate entries.
    OrderedTlsServer::HeaderLines lines;
    const size_t start = received_.find(request.method + " " + request.target + " ");
    if (start != std::string::npos) {
      const size_t end = received_.find("\r\n\r\n", start);
      size_t line = received_.find("\r\n", start);
      while (line != std::string::npos && line < end) {
        line += 2;
        const size_t colon = received_.find(':', line);
        const size_t next = received_.find("\r\n", line);
        if (colon < next) lines.emplace_back(received_.substr(line, colon - line), Trimmed(colon + 1, next));
        line = next;
      }
    }
    received_.clear();
    recording_ = false;
    return lines;
  }

private:
  std::string Trimmed(size_t from, size_t to) const {
    while (from < to && (received_[from] == ' ' || received_[from] == '\t')) ++from;
    while (to > from && (received_[to - 1] == ' ' || received_[to - 1] == '\t')) --to;
    return received_.substr(from, to - from);
  }

  SSL* ssl_;
  socket_t sock_;
  int readTimeoutMs_;
  int writeTimeoutMs_;
  std::string received_;
  bool recording_ = false;
};

// The poll calls count in milliseconds: 5 s and 250000 µs give 5250, and a rest below 1 ms is
// dropped.
int Milliseconds(time_t seconds, time_t microseconds) { return static_cast<int>(seconds * 1000 + microseconds / 1000); }

}  // namespace

const OrderedTlsServer::HeaderLines& OrderedTlsServer::CurrentHeaders() { return currentHeaders; }

// Waits in short slices so that a closed listening socket ends an idle connection within about one
// slice instead of the whole keep-alive time. SSL_pending comes first, since bytes already
// decrypted no longer show on the socket. A client's close also counts as readable; the request
// read after it then fails.
bool OrderedTlsServer::AwaitRequest(SSL* ssl, socket_t sock) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
  while (svr_sock_ != INVALID_SOCKET) {
    if (SSL_pending(ssl) > 0 || PollSocket(sock, POLLIN, kPollSliceMs)) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
  }
  return false;
}

bool OrderedTlsServer::process_and_close_socket(socket_t sock) {
  SSL* ssl = SSL_new(ssl_context());
  bool served = false;
  if (ssl != nullptr && SSL_set_fd(ssl, sock) == 1) {
    // Blocking reads and writes of the TLS layer end after the server's time-outs.
    timeval readTimeout{static_cast<time_t>(read_timeout_sec_), static_cast<suseconds_t>(read_timeout_usec_)};
    timeval writeTimeout{static_cast<time_t>(write_timeout_sec_), static_cast<suseconds_t>(write_timeout_usec_)};
    setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &readTimeout, sizeof readTimeout);
    setsockopt(sock, SOL_SOCKET, SO_SNDTIMEO, &writeTimeout, sizeof writeTimeout);
    if (SSL_accept(ssl) == 1) {
      served = true;
      RecordingStream stream(ssl, sock, Milliseconds(read_timeout_sec_, read_timeout_usec_),
                             Milliseconds(write_timeout_sec_, write_timeout_usec_));
      for (size_t left = keep_alive_max_count_; left > 0 && AwaitRequest(ssl, sock); --left) {
        bool connectionClosed = false;
        stream.StartRecording();
        // The second argument marks the last request allowed on this connection, so its answer
        // tells the client to close.
        const bool ok = process_request(stream, left == 1, connectionClosed, [&](httplib::Request& request) {
          request.ssl = ssl;
          currentHeaders = stream.TakeHeaders(request);
        });
        if (!ok || connectionClosed) {
          // False therefore does not mean that nothing was answered: a client that hangs up after
          // two good requests ends here too.
          served = ok;
          break;
        }
      }
      // Skipped after a failed request, because OpenSSL forbids a shutdown after a fatal error on
      // the connection.
      if (served) SSL_shutdown(ssl);
    }
  }
  // Accepts null, and leaves the socket open because SSL_set_fd does not hand over its ownership;
  // hence the separate close.
  SSL_free(ssl);
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return served;
}

}  // namespace gateway
