// Another program of the user on a channel's pipe. Usage: pipe_intruder_helper <pipe name>
// Prints "connected" once the pipe took it (or "not connected"), then "message" when a message reaches
// it or "closed" when the server drops it first. Ends itself after the tests' hang guard whatever happens.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "rtl/tests/real_time.h"
#include "win/pipe_client_connection.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  alarm(rtl::testing::kHangGuardMs / 1000);
  win::PipeClientConnection pipe;
  const bool connected = pipe.Connect(argv[1], rtl::testing::kHangGuardMs);
  std::printf("%s\n", connected ? "connected" : "not connected");
  std::fflush(stdout);
  if (!connected) return 1;
  std::string message;
  std::printf("%s\n", pipe.Read(&message) ? "message" : "closed");
  std::fflush(stdout);
  return 0;
}
