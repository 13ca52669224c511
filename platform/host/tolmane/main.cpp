// Tolmane, the online-consultation program, as far as the client needs it: it reads its start parameters
// from "Ombreth/params.dat" beside itself and says what it got (their length, not their content, which
// names the company). It contacts no server.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path params = self.parent_path() / "Ombreth" / "params.dat";
  std::ifstream file(params, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "tolmane: no start parameters in %s\n", params.c_str());
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::printf("tolmane: started (pid %d) with %zu bytes of start parameters from %s\n", static_cast<int>(getpid()),
              text.size(), params.c_str());
  return 0;
}
