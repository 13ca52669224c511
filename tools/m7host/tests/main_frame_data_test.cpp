// The main frame's data object as the plug-ins read it through the module library: a parameter list
// with this host's channel and the front view's name, published while the host runs.

#include "main_frame_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/host_state.h"
#include "host/main_frame.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/object.h"

namespace m7host {
namespace {

// The value of the entry named name, as a plug-in finds it; "(none)" when there is no such entry.
std::string FrameValue(const std::string& name) {
  const auto* params = static_cast<const common::TPlatformParams*>(host::HostState::Instance().MainFrameData());
  if (params == nullptr) return "(no data)";
  for (int32_t i = 0; i < params->count; ++i) {
    if (params->entries[i]->name == name) return *params->entries[i]->value;
  }
  return "(none)";
}

TEST(MainFrameDataTest, TheHostPublishesItsChannelAndTheFrontViewsName) {
  std::unique_ptr<host::TMainFrame, vcl::Freer> frame(vcl::Create<host::TMainFrame>(nullptr));
  {
    MainFrameData data;
    EXPECT_EQ(FrameValue("CurChannelName"), "社保费");
    EXPECT_EQ(FrameValue("CurNavCaption"), "");
    frame->NewClientPanel("M7300-01-04-01-00");
    data.Follow(*frame);
    EXPECT_EQ(FrameValue("CurNavCaption"), "M7300-01-04-01-00");
  }
  EXPECT_EQ(FrameValue("CurChannelName"), "(no data)");
  host::HostState::Instance().Reset();
}

}  // namespace
}  // namespace m7host
