/*
 * Appends to the caller's own memory, counting from the length measured once in the constructor,
 * so successive appends share one budget of kParamBufferReserve bytes.
 */
#include "pellidor/menu/param_buffer.h"

#include <cstring>

#include "pellidor/menu/menu_exports.h"

namespace pellidor {

TParamBuffer::TParamBuffer(char** argv) : buffer_(argv != nullptr ? *argv : nullptr) {
  if (buffer_ != nullptr) length_ = std::strlen(buffer_);
}

std::string TParamBuffer::Text() const { return buffer_ != nullptr ? std::string(buffer_) : std::string(); }

bool TParamBuffer::Append(const std::string& text) {
  // The closing NUL takes one byte of the promised room.
  if (buffer_ == nullptr || appended_ + text.size() >= kParamBufferReserve) return false;
  // The copy includes the NUL and starts on the old one. After 14 appended bytes, 241 more fit
  // (255 < 256) but 242 do not.
  std::memcpy(buffer_ + length_ + appended_, text.c_str(), text.size() + 1);
  appended_ += text.size();
  return true;
}

void WriteChannelAnswer(char** argv, bool visible) {
  if (argv == nullptr || *argv == nullptr) return;
  const std::string answer = std::string("ChannelCanVisible=") + (visible ? "1" : "0");
  static_assert(sizeof("ChannelCanVisible=1") <= kChannelAnswerSize);
  std::memcpy(*argv, answer.c_str(), answer.size() + 1);
}

}  // namespace pellidor
