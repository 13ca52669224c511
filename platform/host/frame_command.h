#pragma once
// The command texts that plug-ins send the main frame with WM_COPYDATA: key=value pairs separated by ';'
// ("NeedHint=0;CloseALLDB＝1"). The senders write some equals signs full-width, so "＝" separates a key
// from its value as "=" does. Keys compare without ASCII case; the first pair of a key counts.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace host {

class FrameCommand {
public:
  FrameCommand(uintptr_t id, std::string text);

  uintptr_t Id() const { return id_; }
  const std::string& Text() const { return text_; }
  // "" for a key the text does not hold.
  std::string Value(const std::string& key) const;

private:
  uintptr_t id_;
  std::string text_;
  std::vector<std::pair<std::string, std::string>> pairs_;
};

}  // namespace host
