#pragma once
// How a control places its text: horizontally (TAlignment) and vertically (TTextLayout), with the
// names layout files give them and the DrawText flags they stand for.

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/draw_text.h"

namespace vcl {

enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };

inline std::vector<std::string> AlignmentNames() { return {"taLeftJustify", "taRightJustify", "taCenter"}; }
inline std::vector<std::string> TextLayoutNames() { return {"tlTop", "tlCenter", "tlBottom"}; }

inline unsigned AlignmentFlags(TAlignment alignment) {
  return alignment == taRightJustify ? DT_RIGHT : alignment == taCenter ? DT_CENTER : DT_LEFT;
}

}  // namespace vcl
