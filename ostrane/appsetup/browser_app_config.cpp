/*
 * Supplies the browser's fixed JSON settings; the literals are raw, so each doubled backslash
 * reaches the JSON text as its escape.
 */
#include "ostrane/appsetup/browser_app_config.h"

namespace ostrane {

std::string LoadBrowserAppConfig() {
  return R"({"IndexPage":"about:blank;","TaskBarIcoMode":"2","AppICON":"$(AppDir)\\image\\jwApp.ico",)"
         R"("AppTitle":"Cressida","Core":"CEF","form":{"form_width":1010,"form_height":720,"OpenMode":"3"},)"
         R"("browser":{"locale":"zh-CN","switchhttps":false,"autoClearBuffer":0}})";
}

}  // namespace ostrane
