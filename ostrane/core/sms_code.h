#pragma once
// The button that asks for an SMS verification code: its caption, and the seconds before it may ask again.

namespace ostrane {

inline constexpr char kSendCodeCaption[] = "获取短信验证码";
inline constexpr int kResendSeconds = 60;

}  // namespace ostrane
