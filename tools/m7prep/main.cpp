// Prepares resources that the host keeps protected:
//   m7prep scramble-text   (--key KEY | --config HOST_INI) TEXT      prints the stored form of TEXT
//   m7prep unscramble-text (--key KEY | --config HOST_INI) STORED    prints the plain text
//   m7prep encrypt-file --key KEY SOURCE TARGET
//   m7prep decrypt-file --key KEY SOURCE TARGET
// The key of stored texts is the host's [Secrets] StoredTextKey; file keys are given by the caller.
// Formats: host/stored_text.h and host/file_cipher.h.
//
// and Carravel's own forms:
//   m7prep scramble-short --config CARRAVEL_INI [--prefix NN] TEXT   prints TEXT scrambled (TEXT as GBK)
//   m7prep des-store-text --key KEY TEXT TARGET                      TEXT (as GBK) in DES-stored form
//   m7prep des-store-file --key KEY SOURCE TARGET                    the file's bytes in DES-stored form
// The scrambler's constants are [Scrambler] of the plug-in's settings; a prefix is drawn when not given.
// Formats: carravel/transport/crypto/string_scrambler.h and carravel/transport/crypto/des_crypt_file.h.

#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "des_stored_form.h"
#include "host/file_cipher.h"
#include "host/stored_text.h"
#include "rtl/atomic_file.h"
#include "rtl/encoding.h"
#include "rtl/exception.h"
#include "rtl/ini_file.h"
#include "rtl/memory_stream.h"
#include "short_string_scrambling.h"

namespace {

int Usage() {
  std::cerr << "usage: m7prep scramble-text|unscramble-text (--key KEY | --config HOST_INI) TEXT\n"
               "       m7prep encrypt-file|decrypt-file --key KEY SOURCE TARGET\n"
               "       m7prep scramble-short --config CARRAVEL_INI [--prefix NN] TEXT\n"
               "       m7prep des-store-text|des-store-file --key KEY TEXT|SOURCE TARGET\n";
  return 2;
}

m7prep::ScramblerConstants ScramblerConstantsOf(const std::string& settingsFile) {
  const rtl::IniFile settings(settingsFile);
  auto constant = [&](const char* key) {
    const int value = settings.ReadInteger("Scrambler", key, -1);
    if (value < 0 || value > 0xFFFF) throw rtl::Exception(settingsFile + " has no 16-bit [Scrambler] " + key);
    return static_cast<uint16_t>(value);
  };
  return {constant("BaseKey"), constant("Multiplier"), constant("Addend")};
}

int RandomPrefix() {
  std::random_device seed;
  return std::uniform_int_distribution<int>(10, 99)(seed);
}

// scramble-short --config FILE [--prefix NN] TEXT
int ScrambleShort(const std::vector<std::string>& args) {
  if ((args.size() != 4 && args.size() != 6) || args[1] != "--config") return Usage();
  if (args.size() == 6 && args[3] != "--prefix") return Usage();
  const int prefix = args.size() == 6 ? std::stoi(args[4]) : RandomPrefix();
  std::cout << m7prep::ScrambleShortString(rtl::Utf8ToGbk(args.back()), ScramblerConstantsOf(args[2]), prefix)
            << "\n";
  return 0;
}

// des-store-text|des-store-file --key KEY TEXT|SOURCE TARGET
int DesStore(const std::vector<std::string>& args) {
  if (args.size() != 5 || args[1] != "--key") return Usage();
  std::string plain;
  if (args[0] == "des-store-text") {
    plain = rtl::Utf8ToGbk(args[3]);
  } else {
    rtl::MemoryStream source;
    source.LoadFromFile(args[3]);
    plain = source.Bytes();
  }
  rtl::WriteFileAtomically(args[4], m7prep::DesStoredForm(plain, args[2]));
  return 0;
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
  if (args[0] == "scramble-short") return ScrambleShort(args);
  if (args[0] == "des-store-text" || args[0] == "des-store-file") return DesStore(args);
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
