#pragma once
// The page ids of the login container and the pages registered there, in their order.

namespace ostrane {

class IContainerView;

inline constexpr char kPwdLoginPage[] = "ostrane_pwd_login";
inline constexpr char kRealnameLoginPage[] = "ostrane_realname_login";
inline constexpr char kQRCodeLoginPage[] = "ostrane_qrcode_login";
inline constexpr char kQRCodeLoginShPage[] = "ostrane_qrcode_login_sh";
inline constexpr char kBindLoginPage[] = "ostrane_bind_login";

// The password, real-name, both QR-code and binding pages, in this order.
void RegisterLoginPages(IContainerView& container);

}  // namespace ostrane
