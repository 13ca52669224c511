/*
 * Gives the host state a pointer to the member list and clears it before that member is destroyed.
 */
#include "main_frame_data.h"

#include "host/host_state.h"
#include "host/main_frame.h"

namespace m7host {

MainFrameData::MainFrameData() { host::HostState::Instance().SetMainFrameData(&params_); }

MainFrameData::~MainFrameData() { host::HostState::Instance().SetMainFrameData(nullptr); }

void MainFrameData::Follow(const host::TMainFrame& frame) { caption_ = frame.FrontViewName(); }

}  // namespace m7host
