#pragma once
// Which side of the balloon hint its arrow is on. adTop: the arrow points up at a control above the
// balloon; adBottom: it points down at a control below. adDefault lets the balloon choose.

#include <cstdint>

namespace controls {

enum TArrowDirection : uint8_t { adDefault, adTop, adBottom, adLeft, adRight };

}  // namespace controls
