/*
 * Takes colours and picture files from the skin settings and puts them on forms, labels and
 * pictures. SkinFileInUse tells whether a skin applies; the other routines do not ask it, so that
 * is left to their callers.
 */
#include "controls/form_skin.h"

#include <exception>

#include "common/log.h"
#include "controls/skin_settings.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "vcl/graphics/png_image.h"
#include "win/path.h"

namespace controls {

bool SkinFileInUse(const std::string& routine) {
  // A scheme without a skin ends here silently; only a skinned one can log a missing file.
  if (!IsSkinnedScheme(CurrentSkinScheme())) return false;
  std::string fileName = SkinFileName();
  if (win::FileExists(fileName)) return true;
  common::LogError(rtl::Format("%s 控件风格配置文件【%s】不存在！", {routine, fileName}));
  return false;
}

void ApplySkinFormColors(vcl::TCustomForm& form) {
  form.Font().SetColor(ReadSkinColor("gclSysFontColor"));
  form.SetColor(ReadSkinColor("gclModuleBackColor"));
}

bool LoadSkinPicture(vcl::TPicture& picture, const std::string& key) {
  std::string fileName = ReadSkinString(key);
  if (fileName.empty() || !win::FileExists(fileName)) return false;
  try {
    if (rtl::SameText(win::ExtractFileExt(fileName), ".png")) {
      // Read into a local first, so a failed load throws before picture is touched.
      vcl::TPngImage png;
      png.LoadFromFile(fileName);
      picture.SetGraphic(&png);
    } else {
      picture.LoadFromFile(fileName);
    }
    return true;
  } catch (const std::exception&) {
    return false;  // a picture that does not load leaves the designed one
  }
}

void ApplySkinTitleColor(vcl::TLabel& title) { title.Font().SetColor(ReadSkinColor("gclFormTitleFontColor")); }

}  // namespace controls
