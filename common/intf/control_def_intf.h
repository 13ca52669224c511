#pragma once
// One control of a view as the shared state describes it to another process: its window, command key,
// rectangle on the screen, type, enabled state and caption (or value).

#include <cstdint>
#include <string>

#include "rtl/interface.h"

namespace vcl {
class TControl;
}

namespace common {

struct IControlDefInf : rtl::IInterface {
  // Callers never ask an object for this interface; the identifier only lets implementations answer
  // QueryInterface like every other interface of the system.
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{64311DBE-A139-4EBA-B352-0CB5C929EE07}");

  virtual std::string GetCaption() = 0;                                                  // 1
  virtual uint8_t GetType() = 0;                                                         // 2
  virtual uint8_t GetEnabled() = 0;                                                      // 3
  virtual int32_t GetHandle() = 0;                                                       // 4
  virtual std::string GetCommand() = 0;                                                  // 5
  virtual void SetCaption(const std::string& caption) = 0;                               // 6
  virtual void SetType(uint8_t type) = 0;                                                // 7
  virtual void SetEnabled(uint8_t enabled) = 0;                                          // 8
  virtual void SetHandle(int32_t handle) = 0;                                            // 9
  virtual void SetCommand(const std::string& command) = 0;                               // 10
  virtual void SetRect(int32_t x, int32_t y, int32_t width, int32_t height) = 0;         // 11
  virtual void GetRect(int32_t& x, int32_t& y, int32_t& width, int32_t& height) = 0;     // 12
  // After 100 ms the rectangle becomes the offsets plus the control's place on the screen; a width or
  // height of 0 takes the control's own.
  virtual void PlaceLater(vcl::TControl* control, int32_t x, int32_t y, int32_t width, int32_t height) = 0;  // 13
  virtual void Init(vcl::TControl* control, uint8_t type, const std::string& caption, int32_t x, int32_t y,
                    int32_t width, int32_t height) = 0;                                  // 14
  // A value entry: enabled, type 7, the text as caption.
  virtual void SetValue(const std::string& text) = 0;                                    // 15
};

}  // namespace common
