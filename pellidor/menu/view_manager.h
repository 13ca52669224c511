#pragma once
// TViewManager: hands a menu entry's parameter text to the view centre Pravik, which answers the window of
// the business view the function code names, and shows that window in the host's frame inside a
// Tfrm_DKDJWarpedCustom. One per process, made on first use.

#include <cstdint>
#include <string>

#include "host/view_protocol.h"
#include "win/types.h"

namespace pellidor {

class TParamBuffer;

class TViewManager {
public:
  static TViewManager& Instance();

  // No function code: false, nothing done. Otherwise ";VIEW_ID=MIREX" is appended to the buffer (false
  // when its contract leaves no room), the view centre is asked and the view shown; false when it
  // answers no window or showing fails.
  bool LoadViewer(intptr_t handle, int32_t mode, TParamBuffer& params);
  // The view's window, or kNoView when Pravik is missing, lacks its export, fails or has no view.
  win::HWND CreateViewer(intptr_t handle, const std::string& code, const std::string& params);
  // The view in a new wrapper form handed to the host frame; false when that raised.
  bool ShowView(win::HWND view, int32_t mode, const std::string& params);

  // Frees the view centre and forgets its export, as a freshly loaded plug-in has neither.
  void ResetForTesting();

private:
  TViewManager() = default;

  win::HMODULE pravik_ = 0;
  host::ViewCenterProc viewCenter_ = nullptr;
};

}  // namespace pellidor
