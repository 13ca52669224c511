#include "host/decoded_texts.h"

namespace host {

std::string DecodedTexts::Of(const std::string& scrambled, const Decode& decode) {
  // Held while decoding, so that two threads asking for the same key derive it once.
  std::lock_guard lock(mutex_);
  auto found = texts_.find(scrambled);
  if (found != texts_.end()) return found->second;
  return texts_.emplace(scrambled, decode(scrambled)).first->second;
}

}  // namespace host
