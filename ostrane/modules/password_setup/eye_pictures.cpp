/*
 * Loads the two eye pictures into an image list once and shows them beside a password field,
 * switching the picture together with the field's font so that the two agree.
 */
#include "ostrane/modules/password_setup/eye_pictures.h"

#include <array>
#include <filesystem>

#include "controls/placeholder_util.h"
#include "vcl/controls/image.h"
#include "vcl/graphics/bitmap.h"
#include "vcl/graphics/image_list.h"
#include "win/path.h"

namespace ostrane {

void LoadEyePictures(vcl::TImageList& list, const std::string& subAppFolder) {
  if (list.Count() > 0 || subAppFolder.empty()) return;
  const std::array<std::string, 2> files = {win::ResolvePathFrom("Images\\pwd_hidden.png", subAppFolder),
                                            win::ResolvePathFrom("Images\\pwd_shown.png", subAppFolder)};
  // Both files are checked before either is added: with only the open eye present, it would land
  // at index 0 and stand for the closed one.
  for (const std::string& file : files) {
    if (!std::filesystem::is_regular_file(file)) return;
  }
  // The order of the files gives the indexes, kEyeClosed first and kEyeOpen second.
  for (const std::string& file : files) list.AddFromFile(file);
}

void ShowEyePicture(const vcl::TImageList& list, vcl::TImage& eye, int index) {
  vcl::TBitmap picture;
  if (list.GetBitmap(index, picture)) eye.Picture().Assign(picture);
}

void ShowFieldText(vcl::TQuilonEditEx& field, const vcl::TImageList& list, vcl::TImage& eye, bool shown) {
  if (shown) {
    controls::UseNormalFontEx(field);
  } else {
    controls::UsePasswordFontEx(field);
  }
  ShowEyePicture(list, eye, shown ? kEyeOpen : kEyeClosed);
}

}  // namespace ostrane
