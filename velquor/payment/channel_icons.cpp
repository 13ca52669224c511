/*
 * Maps a payment channel to its icon's relative file name and loads that picture from the
 * application folder; an unknown channel or a missing file ends the call before the picture is
 * touched.
 */
#include "velquor/payment/channel_icons.h"

#include <filesystem>

#include "vcl/graphics/picture.h"
#include "velquor/core/area_values.h"
#include "velquor/payment/jkfs_xz_dialog.h"
#include "win/path.h"

namespace velquor {

namespace {

const char* ChannelIconFile(int channel) {
  switch (channel) {
    case kChannelAgreement:
      return "Images\\channel_sfxy.png";
    case kChannelUnionPay:
      return "Images\\channel_ylzf.png";
    case kChannelVoucher:
      return "Images\\channel_yhdpzjk.png";
    default:
      return nullptr;
  }
}

}  // namespace

void LoadChannelIcon(vcl::TPicture& picture, int channel) {
  const char* file = ChannelIconFile(channel);
  if (file == nullptr) return;
  const std::string path = win::ResolvePathFrom(file, AppFolder());
  // Checked first, so loading is not attempted for a path that is absent or names a folder.
  if (std::filesystem::is_regular_file(path)) picture.LoadFromFile(path);
}

}  // namespace velquor
