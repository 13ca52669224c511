// A small program the process tests start:
//   exit N        exits with code N
//   sleep MS      sleeps MS milliseconds, then exits with 0
//   args FILE     writes its working folder, ParamCount() and ParamStr(0..n), one per line, to FILE
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "win/process.h"

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "exit") == 0) return std::atoi(argv[2]);
  if (argc >= 3 && std::strcmp(argv[1], "sleep") == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
    return 0;
  }
  if (argc >= 3 && std::strcmp(argv[1], "args") == 0) {
    const std::string file = argv[2];
    {
      char cwd[4096];
      std::ofstream out(file + ".part", std::ios::binary);
      out << (getcwd(cwd, sizeof cwd) != nullptr ? cwd : "?") << '\n' << win::ParamCount() << '\n';
      for (int i = 0; i <= win::ParamCount(); ++i) out << win::ParamStr(i) << '\n';
    }
    std::rename((file + ".part").c_str(), file.c_str());  // readers never see half a file
    return 0;
  }
  return 100;
}
