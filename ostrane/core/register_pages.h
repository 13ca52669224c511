#pragma once
// The page ids of the registration container; the pages it registers around its first page are the
// plug-in's links (feature_links.h). It registers some of the login container's pages too.

#include "ostrane/core/login_page_classes.h"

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

}  // namespace ostrane
