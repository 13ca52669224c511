#include "gateway/gateway_server.h"

#include <fcntl.h>
#include <httplib.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "gateway/ordered_tls_server.h"
#include "gateway/tls_identity.h"
#include "rtl/clock.h"

namespace gateway {

namespace {

GatewayRequest ToGatewayRequest(const httplib::Request& request) {
  GatewayRequest converted;
  converted.method = request.method;
  converted.path = request.path;
  size_t question = request.target.find('?');
  if (question != std::string::npos) converted.query = request.target.substr(question + 1);
  converted.body = request.body;
  // As the client wrote them; the library's own map only when the notes are missing.
  converted.headers = OrderedTlsServer::CurrentHeaders();
  if (converted.headers.empty()) {
    for (const auto& [name, value] : request.headers) converted.headers.emplace_back(name, value);
  }
  return converted;
}

// Writes text to a new file readable by its owner only.
void WritePrivateFile(const std::string& path, const std::string& text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("gateway: cannot create " + path);
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok) throw std::runtime_error("gateway: cannot write " + path);
}

// The roots client certificates are checked against (the server takes it over); none when not asked for.
X509_STORE* ClientRoots(const TlsIdentity& identity, bool required) {
  if (!required) return nullptr;
  X509_STORE* store = X509_STORE_new();
  X509_STORE_add_cert(store, identity.Authority());
  return store;
}

}  // namespace

class GatewayServer::Impl {
public:
  Impl(RouteTable& routes, const GatewayOptions& options)
      : routes_(routes), identity_(options.certificateNames),
        server_(identity_.ServerCertificate(), identity_.ServerKey(),
                ClientRoots(identity_, options.requireClientCertificate)) {
    if (!server_.is_valid()) throw std::runtime_error("gateway: TLS server cannot be set up");
    server_.set_keep_alive_max_count(1000);
    // Long enough that a loaded machine does not close a connection between two requests of a test.
    server_.set_keep_alive_timeout(10);
    // A client under a sanitizer and load can pause longer than httplib's 5 s between reads of a long reply
    // (the oversized filler): the simulator waits for it instead of hanging up, which the client would see
    // as the server closing the connection rather than as its own cap.
    server_.set_write_timeout(60);
    server_.set_payload_max_length(64 << 20);
    // Small answers on a kept connection go out at once instead of waiting for the client's delayed ACK.
    server_.set_tcp_nodelay(true);
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
      Serve(request, response);
    };
    server_.Get(".*", handler);
    server_.Post(".*", handler);
    server_.Put(".*", handler);
    server_.Delete(".*", handler);
    server_.Patch(".*", handler);
    server_.Options(".*", handler);
  }

  const TlsIdentity& Identity() const { return identity_; }

  void Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("gateway: no free port on 127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Requests queue on the bound socket already; this only keeps Stop from racing the loop's start.
    for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    stopped_.notify_all();
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  int Port() const { return port_; }

private:
  void Serve(const httplib::Request& request, httplib::Response& response) {
    rtl::BusyScope serving;  // a test's virtual time waits for the answer
    GatewayReply reply = routes_.Answer(ToGatewayRequest(request));
    if (reply.delayMs > 0) WaitUnlessStopping(reply.delayMs);
    // The library cuts a body to the asked range only in an answer marked partial.
    response.status = reply.status == 200 && !request.ranges.empty() ? 206 : reply.status;
    if (reply.ignoreRange) {
      // The library would cut the body to the range whatever the status; the request it owns forgets it.
      const_cast<httplib::Request&>(request).ranges.clear();
      response.status = reply.status;
    }
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    if (reply.headLength >= 0 && request.method == "HEAD") {
      // The library answers HEAD with the provider's length and never asks the provider for bytes.
      response.set_content_provider(static_cast<size_t>(reply.headLength), reply.contentType,
                                    [](size_t, size_t, httplib::DataSink&) { return false; });
      return;
    }
    if (reply.fillerBytes > 0) return SendFiller(reply, response);
    if (reply.dripMs > 0) return Drip(reply, response);
    if (!reply.dropConnection) {
      // Moved, not copied: downloads hand over bodies of many megabytes.
      response.body = std::move(reply.body);
      response.set_header("Content-Type", reply.contentType);
      return;
    }
    // The length promised is the whole body; half of it is written and the connection closed.
    std::string body = reply.body;
    response.set_content_provider(body.size(), reply.contentType,
                                  [body](size_t offset, size_t, httplib::DataSink& sink) {
                                    if (offset == 0) sink.write(body.data(), body.size() / 2);
                                    return false;
                                  });
  }

  // False when the server stops first.
  bool WaitUnlessStopping(int ms) {
    std::unique_lock lock(mutex_);
    return !stopped_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
  }

  // Chunks of filler until fillerBytes went out or the client hung up.
  static void SendFiller(const GatewayReply& reply, httplib::Response& response) {
    response.set_chunked_content_provider(
        reply.contentType, [total = reply.fillerBytes](size_t offset, httplib::DataSink& sink) {
          static const std::string chunk(size_t{1} << 20, 'A');
          if (offset >= total) {
            sink.done();
            return true;
          }
          return sink.write(chunk.data(), std::min(chunk.size(), total - offset));
        });
  }

  // One byte of the body every dripMs, until the body went out, the client hung up or the server stops.
  void Drip(const GatewayReply& reply, httplib::Response& response) {
    response.set_chunked_content_provider(
        reply.contentType, [this, body = reply.body, ms = reply.dripMs](size_t offset, httplib::DataSink& sink) {
          if (offset >= body.size()) {
            sink.done();
            return true;
          }
          return WaitUnlessStopping(ms) && sink.write(body.data() + offset, 1);
        });
  }

  RouteTable& routes_;
  TlsIdentity identity_;
  OrderedTlsServer server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
};

GatewayServer::GatewayServer(GatewayOptions options) : impl_(std::make_unique<Impl>(routes_, options)) {
  const char* temp = std::getenv("TMPDIR");
  std::string folderTemplate = std::string(temp && *temp ? temp : "/tmp") + "/m7gateway.XXXXXX";
  if (!mkdtemp(folderTemplate.data())) throw std::runtime_error("gateway: cannot create its folder");
  caFolder_ = folderTemplate;  // mkdtemp makes it 0700
  caFile_ = caFolder_ + "/ca.pem";
  WritePrivateFile(caFile_, impl_->Identity().AuthorityPem());
}

GatewayServer::~GatewayServer() {
  Stop();
  ::unlink(caFile_.c_str());
  ::rmdir(caFolder_.c_str());
}

void GatewayServer::IssueClientCertificate(const std::string& commonName, const std::string& keyPassword,
                                           std::string& certificatePem, std::string& keyPem) const {
  impl_->Identity().IssueClientCertificate(commonName, keyPassword, certificatePem, keyPem);
}

void GatewayServer::Start() { impl_->Start(); }

void GatewayServer::Stop() { impl_->Stop(); }

int GatewayServer::Port() const { return impl_->Port(); }

std::string GatewayServer::Url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(Port()) + path;
}

}  // namespace gateway
