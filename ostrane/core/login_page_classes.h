#pragma once
// The page ids of the login container; its pages in their order are the plug-in's links
// (feature_links.h).

namespace ostrane {

inline constexpr char kPwdLoginPage[] = "ostrane_pwd_login";
inline constexpr char kRealnameLoginPage[] = "ostrane_realname_login";
inline constexpr char kQRCodeLoginPage[] = "ostrane_qrcode_login";
inline constexpr char kQRCodeLoginShPage[] = "ostrane_qrcode_login_sh";
inline constexpr char kBindLoginPage[] = "ostrane_bind_login";

}  // namespace ostrane
