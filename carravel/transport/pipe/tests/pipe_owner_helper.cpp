// A host that ends while its child serves a call: starts the child through the HTTP engine (TLS 1), prints
// the child's process id, asks it for the URL (argument 1, trusted under the authority of argument 2) and,
// once the file of argument 3 exists, leaves by exit() from another thread with the call still under way
// and its engine never freed.

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "carravel/transport/http/zb_tls_http.h"
#include "rtl/tests/await_file.h"

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  auto* client = new carravel::TZbTLSHttp;  // never freed, as a host that exits mid-call leaves it
  auto handler = std::make_shared<brannoch::TIdSSLIOHandlerSocketOpenSSL>();
  handler->SSLOptions.RootCertFile = argv[2];
  handler->SSLOptions.Method = brannoch::TIdSSLVersion::sslvTLSv1;
  client->SetIOHandler(handler);
  client->ReadTimeout = 120000;
  client->InitPipe("");
  if (!client->Channel() || !client->Channel()->IsConnected()) return 3;
  std::printf("%u\n", static_cast<unsigned>(client->Channel()->ChildProcessId()));
  std::fflush(stdout);
  static std::atomic<bool> leaving{false};
  std::thread([release = std::string(argv[3])] {
    rtl::testing::AwaitFile(release);
    leaving = true;
    std::exit(0);
  }).detach();
  try {
    client->Get(argv[1]);
  } catch (...) {
  }
  // The exit ends the child, and with it the call: that end is the exit's, which is left to finish.
  while (leaving) pause();
  return 4;  // the call ended before the release
}
