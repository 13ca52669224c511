#pragma once
// The two pictures of a password field's eye, kept in an image list: index 0 the closed eye (text as
// bullets), index 1 the open one (text shown). They are the sub-application's "Images\pwd_hidden.png" and
// "Images\pwd_shown.png".

#include <string>

namespace vcl {
class TImage;
class TImageList;
class TQuilonEditEx;
}  // namespace vcl

namespace ostrane {

inline constexpr int kEyeClosed = 0;
inline constexpr int kEyeOpen = 1;

// Fills an empty list from the folder; leaves it empty when either picture is missing, so that an index
// never names the wrong eye.
void LoadEyePictures(vcl::TImageList& list, const std::string& subAppFolder);
// The image shows that picture of the list; unchanged when the list lacks it.
void ShowEyePicture(const vcl::TImageList& list, vcl::TImage& eye, int index);
// What an eye held down does to its field: shown, the text in the normal font under the open eye; hidden,
// bullets under the closed one.
void ShowFieldText(vcl::TQuilonEditEx& field, const vcl::TImageList& list, vcl::TImage& eye, bool shown);

}  // namespace ostrane
