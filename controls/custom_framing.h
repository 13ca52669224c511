#pragma once
// A control that reads a frame controller's settings itself implements ICustomFraming: the controller
// then tells it that something changed instead of writing its properties one by one.

namespace controls {

class ICustomFraming {
public:
  // The interface's identity where it is asked for by GUID.
  static constexpr const char* kGuid = "{64B1C9EA-C954-428A-95C4-4EA2EB0F1E16}";
  // Re-read the controller's settings.
  virtual void FrameControllerChanged() = 0;

protected:
  ~ICustomFraming() = default;
};

}  // namespace controls
