#pragma once
// The main frame's data object that the host's module library hands out (GetMainFrameDataVO) and the
// company-account service passes on: a parameter list with the current channel ("CurChannelName") and
// the navigation caption ("CurNavCaption"), which the plug-ins read to tell the tax-service centre where
// the user is. This host's one channel is the fee sub-application's; the caption is the front view's.
// Published while the object lives.

#include <string>

#include "common/platform_params.h"

namespace host {
class TMainFrame;
}

namespace m7host {

inline constexpr char kHostChannel[] = "社保费";

class MainFrameData {
public:
  MainFrameData();
  ~MainFrameData();
  MainFrameData(const MainFrameData&) = delete;
  MainFrameData& operator=(const MainFrameData&) = delete;

  // The caption becomes the frame's front view's name.
  void Follow(const host::TMainFrame& frame);
  const std::string& Caption() const { return caption_; }

private:
  std::string channel_ = kHostChannel;
  std::string caption_;
  common::TPlatformParam channelEntry_{"CurChannelName", &channel_};
  common::TPlatformParam captionEntry_{"CurNavCaption", &caption_};
  common::TPlatformParams params_{2, {&channelEntry_, &captionEntry_}};
};

}  // namespace m7host
