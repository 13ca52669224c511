#pragma once
// The client's world of the merge tests with the merge switch on for its area and the other edition's
// installation registered in a folder of the test's.

#include <string>

#include "login_world.h"

namespace merge_test {

// Turns the switch on in the world's application folder, which becomes the process's; the other
// edition's registry entry names otherFolder; installer, when given, becomes the other edition's
// installer under "Setup\".
startup_test::LoginWorld& MergedWorld(const std::string& registryFile, const std::string& otherFolder,
                                      const char* installer);

}  // namespace merge_test
