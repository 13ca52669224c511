#pragma once
// The entry a drop-down or search box shows while nothing is chosen.

namespace velquor {

inline constexpr char kChoosePlaceholder[] = "请选择";

}  // namespace velquor
