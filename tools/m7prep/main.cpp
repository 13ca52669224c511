// Prepares resources that the host keeps protected:
//   m7prep scramble-text   (--key KEY | --config HOST_INI) TEXT      prints the stored form of TEXT
//   m7prep unscramble-text (--key KEY | --config HOST_INI) STORED    prints the plain text
//   m7prep encrypt-file --key KEY SOURCE TARGET
//   m7prep decrypt-file --key KEY SOURCE TARGET
// The key of stored texts is the host's [Secrets] StoredTextKey; file keys are given by the caller.
// Formats: host/stored_text.h and host/file_cipher.h.

#include <iostream>
#include <string>
#include <vector>

#include "host/file_cipher.h"
#include "host/stored_text.h"
#include "rtl/exception.h"
#include "rtl/ini_file.h"

namespace {

int Usage() {
  std::cerr << "usage: m7prep scramble-text|unscramble-text (--key KEY | --config HOST_INI) TEXT\n"
               "       m7prep encrypt-file|decrypt-file --key KEY SOURCE TARGET\n";
  return 2;
}

std::string KeyFrom(const std::string& option, const std::string& value) {
  if (option == "--key") return value;
  if (option == "--config") {
    std::string key = rtl::IniFile(value).ReadString("Secrets", "StoredTextKey", "");
    if (key.empty()) throw rtl::Exception(value + " has no [Secrets] StoredTextKey");
    return key;
  }
  throw rtl::Exception("Unknown option " + option);
}

int Run(const std::vector<std::string>& args) {
  if (args.size() < 4) return Usage();
  const std::string& command = args[0];
  std::string key = KeyFrom(args[1], args[2]);
  if (command == "scramble-text" && args.size() == 4) {
    std::cout << host::ScrambleStoredText(args[3], key) << "\n";
  } else if (command == "unscramble-text" && args.size() == 4) {
    std::cout << host::UnscrambleStoredText(args[3], key) << "\n";
  } else if (command == "encrypt-file" && args.size() == 5 && args[1] == "--key") {
    host::EncryptFileTo(args[3], args[4], key);
  } else if (command == "decrypt-file" && args.size() == 5 && args[1] == "--key") {
    host::DecryptFileTo(args[3], args[4], key);
  } else {
    return Usage();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const rtl::Exception& error) {
    std::cerr << "m7prep: " << error.what() << "\n";
    return 1;
  }
}
