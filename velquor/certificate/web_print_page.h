#pragma once
// The rules of the certificate printing web page: the browser configuration it starts the manager with,
// the origin its address names, and the answers to the page's calls. Texts from the page are cut before
// they are echoed or shown.

#include <string>
#include <vector>

namespace velquor {

// The configuration of the browser application, members in their fixed order. It opens no remote
// debugging port: any local program could otherwise drive the page that holds the login token.
std::string WebPrintBrowserConfig(const std::string& productKey);

// "https://host:port" of an https address (host in lower case, port 443 when none is written); "" for an
// address of any other scheme, without a host, or with user data before the host.
std::string HttpsOrigin(const std::string& url);

// "收到异步请求" + now + "参数：[" + the arguments joined by "," + "]"; the joined arguments cut to 1 KiB.
std::string AsyncCallAnswer(const std::string& now, const std::vector<std::string>& arguments);

// The page's title as the caption shows it: control characters dropped, at most 200 characters.
std::string PageTitle(const std::string& text);

// The compact JSON of {"djxh", "dwMc", "nsrsbh", "token"}.
std::string UserInfoJson(const std::string& djxh, const std::string& nsrsbh, const std::string& dwMc,
                         const std::string& token);

// "Function Name [" + name + "] Not Exists! ", the name cut to 1 KiB.
std::string UnknownFunctionText(const std::string& name);

}  // namespace velquor
