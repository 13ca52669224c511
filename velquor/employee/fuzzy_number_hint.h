#pragma once
// The placeholder of a document-number box that finds numbers by a part of them.

namespace velquor {

inline constexpr char kFuzzyNumberHint[] = "支持模糊查询";

}  // namespace velquor
