#pragma once
// The accelerator of a caption: the character after a single "&" ("&&" stands for a literal "&").

#include <string_view>

namespace vcl {

// The first accelerator character of caption, 0 when it has none.
char32_t AcceleratorOf(std::string_view caption);
// Whether key (a character, ASCII case ignored) is caption's accelerator.
bool IsAccel(char32_t key, std::string_view caption);

}  // namespace vcl
