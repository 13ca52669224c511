#pragma once
// The character the Enter key types, which the Nuv controls may answer by moving the focus on.

namespace controls {

constexpr char32_t kEnterChar = U'\r';

}  // namespace controls
