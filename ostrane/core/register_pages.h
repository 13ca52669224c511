#pragma once
// The page ids of the registration container, and the pages it registers around its first page. A page
// joins its list when its class is built; a test may file its own page class under an id none holds.

#include <string>
#include <utility>
#include <vector>

#include "ostrane/core/login_page_classes.h"
#include "vcl/kernel/component.h"

namespace ostrane {

inline constexpr char kAddCompanyPage[] = "ostrane_add_company";
inline constexpr char kCheckPwdPage[] = "ostrane_check_pwd";
inline constexpr char kCheckCaptchaPage[] = "ostrane_check_captcha";
inline constexpr char kModifyPwdPage[] = "ostrane_modify_pwd";
inline constexpr char kSetPwdPage[] = "ostrane_set_pwd";
inline constexpr char kGlqrPage[] = "ostrane_glqr";
inline constexpr char kCaptchaPage[] = "ostrane_captcha";
inline constexpr char kQrdwPage[] = "ostrane_qrdw";

// Window message between the password-check page and the container ("短信认证登录 →").
inline constexpr unsigned kSmsLoginLinkMessage = 1128;

using PageList = std::vector<std::pair<std::string, const vcl::TComponentClass*>>;

// Registered before the first page is chosen ("ostrane_add_company", "ostrane_check_pwd",
// "ostrane_modify_pwd", "ostrane_glqr", "ostrane_realname_login", "ostrane_qrcode_login_sh",
// "ostrane_bind_login", "ostrane_check_captcha", as their classes exist).
const PageList& FirstRegisterPages();
// Registered after it ("ostrane_BSRYXXCJ", "ostrane_captcha", "ostrane_set_pwd", "ostrane_qrdw",
// "ostrane_yrdwcbjfxxgl", "ostrane_cjdwcbjfxxgl", as their classes exist).
const PageList& LaterRegisterPages();

}  // namespace ostrane
