#pragma once
// The host's parameter buffer of a menu export, with the room the exports' contract promises beyond its
// text (menu_exports.h).

#include <cstddef>
#include <string>

namespace pellidor {

class TParamBuffer {
public:
  // argv may be null, or point to a null buffer: the buffer is then absent.
  explicit TParamBuffer(char** argv);

  bool Present() const { return buffer_ != nullptr; }
  // The text as it stands; "" when absent.
  std::string Text() const;
  // Appends in place; false (nothing written) when absent or when the texts appended through this object
  // would pass the room promised beyond the original text.
  bool Append(const std::string& text);

private:
  char* buffer_ = nullptr;
  size_t length_ = 0;
  size_t appended_ = 0;
};

// Writes "ChannelCanVisible=" + (visible ? "1" : "0") into the buffer; nothing when argv or the buffer
// is null.
void WriteChannelAnswer(char** argv, bool visible);

}  // namespace pellidor
