#pragma once
// The page ids the identity pages move the flow to.

namespace ostrane {

inline constexpr char kModifyPwdPage[] = "ostrane_modify_pwd";
inline constexpr char kSetPwdPage[] = "ostrane_set_pwd";
inline constexpr char kGlqrPage[] = "ostrane_glqr";

}  // namespace ostrane
