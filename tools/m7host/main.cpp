// The host program: loads the plug-ins and runs the sub-application.
// For now it only checks that the runtime loads.

#include <cstring>
#include <iostream>

#include "rtl/version.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--self-check") == 0) {
      std::cout << "m7host: runtime " << rtl::Version() << " loaded\n";
      return 0;
    }
  }
  std::cerr << "usage: m7host --self-check\n";
  return 2;
}
