#pragma once
// A view the user sees (the main form, the current module view or the current pop-up window) as the
// shared state describes it to another process.

#include <cstdint>
#include <string>

#include "common/intf/control_def_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace common {

// Kinds of view (their names: carravel/transport/shared_state/share_data_names.h).
constexpr uint8_t kViewMainForm = 0;
constexpr uint8_t kViewModule = 1;
constexpr uint8_t kViewTip = 2;

struct IModuleViewDataInf : rtl::IInterface {
  // Callers never ask an object for this interface; the identifier only lets implementations answer
  // QueryInterface like every other interface of the system.
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{17227C7A-D0EA-4EE0-BD91-DD9F1FB8EBAB}");

  virtual int32_t GetHandle() = 0;                                                       // 1
  virtual std::string GetName() = 0;                                                     // 2
  virtual void SetHandle(int32_t handle) = 0;                                            // 3
  virtual void SetName(const std::string& name) = 0;                                     // 4
  virtual uint8_t GetKind() = 0;                                                         // 5
  virtual void SetKind(uint8_t kind) = 0;                                                // 6
  virtual uint8_t GetVisible() = 0;                                                      // 7
  virtual void SetVisible(uint8_t visible) = 0;                                          // 8
  virtual std::string GetTitle() = 0;                                                    // 9
  virtual void SetTitle(const std::string& title) = 0;                                   // 10
  virtual std::string GetContent() = 0;                                                  // 11
  virtual void SetContent(const std::string& content) = 0;                               // 12
  virtual std::string GetReturn() = 0;                                                   // 13
  virtual void SetReturn(const std::string& text) = 0;                                   // 14
  virtual uint8_t GetState() = 0;                                                        // 15
  virtual void SetState(uint8_t state) = 0;                                              // 16
  virtual void ClearControls() = 0;                                                      // 17
  virtual void SetRect(int32_t x, int32_t y, int32_t width, int32_t height) = 0;         // 18
  // "None" for an invisible view, else a JSON object with the members in a fixed order.
  virtual std::string ToJson() = 0;                                                      // 19
  // The definition under the key (compared exactly), made with that command key when missing.
  virtual rtl::ComPtr<IControlDefInf> GetControl(const std::string& key) = 0;            // 20
  virtual void AddControl(const std::string& key, vcl::TControl* control, uint8_t type, const std::string& caption,
                          int32_t x, int32_t y, int32_t width, int32_t height,
                          rtl::ComPtr<IControlDefInf>& definition) = 0;                  // 21
  virtual void SetRectFromControl(vcl::TControl* control) = 0;                           // 22
};

}  // namespace common
