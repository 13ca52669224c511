#pragma once
// How far the views' trees indent a node per level.

namespace velquor {

inline constexpr int kTreeLevelIndent = 18;

}  // namespace velquor
