#pragma once
// Which side of the balloon hint its arrow is on. adTop: the arrow points up at a control above the
// balloon; adBottom: it points down at a control below. adDefault lets the balloon choose.

#include <cstdint>
#include <string>
#include <vector>

namespace controls {

enum TArrowDirection : uint8_t { adDefault, adTop, adBottom, adLeft, adRight };

inline std::vector<std::string> ArrowDirectionNames() { return {"adDefault", "adTop", "adBottom", "adLeft", "adRight"}; }

}  // namespace controls
