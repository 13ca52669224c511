#pragma once
// Stored texts decoded once a process: each key text's derivation costs a tenth of a second or more, and
// the same key is asked again by every object that uses it (each HTTP object reads the gateway's key).

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace host {

class DecodedTexts {
public:
  using Decode = std::function<std::string(const std::string& scrambled)>;

  // The text of scrambled, decoded by decode the first time only; a decode that raises keeps nothing,
  // so the next ask tries again.
  std::string Of(const std::string& scrambled, const Decode& decode);

private:
  std::mutex mutex_;
  std::map<std::string, std::string> texts_;
};

}  // namespace host
