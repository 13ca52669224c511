#pragma once
// The data pointer of a search box's item that carries a list position: the position plus one, so that
// no item's data is null.

#include <cstddef>

namespace velquor {

inline void* SearchItemData(size_t position) { return reinterpret_cast<void*>(position + 1); }
inline size_t SearchItemPosition(void* data) { return reinterpret_cast<size_t>(data) - 1; }

}  // namespace velquor
