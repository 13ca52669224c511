#pragma once
// Turning a picked picture into a stored material file: the checks of its size and kind, the Base64
// text, the file written into the kind's folder, and the sizes shown and added up.

#include <cstdint>
#include <string>
#include <vector>

namespace ostrane {

inline constexpr uint64_t kMaxPictureBytes = 819200;
inline constexpr uint64_t kMaxEncodedBytes = 1048576;
inline constexpr uint64_t kMaxMaterialsBytes = 8388608;

// Whether the name's extension, in lower case, is one of ".bmp", ".png", ".jpeg" and ".jpg".
bool HasPictureExtension(const std::string& name);

// The Base64 text of a picked picture, or why it is refused.
struct EncodedPicture {
  std::string text;
  std::string refusal;  // the message to show; "" when text holds the picture
};
// Reads at most one byte more than a picture may have, so a huge file is never read whole.
EncodedPicture EncodePicture(const std::string& path);

// Writes the text under the name into the folder (made when missing): through a temporary file renamed
// over the name, readable by the user only. rtl::EFileError when it cannot.
void StoreMaterial(const std::string& folder, const std::string& name, const std::string& text);

// "0Kb" for a file that cannot be found, else its size in KiB truncated to one decimal, then "Kb".
std::string FileSizeText(const std::string& path);
// The sizes of the files added up (a missing one counts 0).
uint64_t TotalFileSize(const std::vector<std::string>& paths);

}  // namespace ostrane
