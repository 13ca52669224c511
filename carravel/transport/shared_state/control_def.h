#pragma once
// A control of a view as the shared state describes it (control_def_intf.h). Its placement waits 100 ms
// on a timer of the main thread, so that the control is laid out before its screen place is taken; a
// control freed meanwhile is forgotten.

#include <functional>
#include <memory>
#include <string>

#include "common/intf/control_def_intf.h"
#include "rtl/interfaced_object.h"
#include "vcl/kernel/object.h"

namespace carravel {

class PlacementTimer;

class TControlDef : public rtl::InterfacedObject<common::IControlDefInf> {
public:
  // log receives the line written when the placement is done; it may be null.
  explicit TControlDef(std::function<void(const std::string&)> log);
  ~TControlDef() override;

  std::string GetCaption() override { return caption_; }
  uint8_t GetType() override { return type_; }
  uint8_t GetEnabled() override { return enabled_; }
  int32_t GetHandle() override { return handle_; }
  std::string GetCommand() override { return command_; }
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  void SetType(uint8_t type) override { type_ = type; }
  void SetEnabled(uint8_t enabled) override { enabled_ = enabled; }
  void SetHandle(int32_t handle) override { handle_ = handle; }
  void SetCommand(const std::string& command) override { command_ = command; }
  void SetRect(int32_t x, int32_t y, int32_t width, int32_t height) override;
  void GetRect(int32_t& x, int32_t& y, int32_t& width, int32_t& height) override;
  void PlaceLater(vcl::TControl* control, int32_t x, int32_t y, int32_t width, int32_t height) override;
  void Init(vcl::TControl* control, uint8_t type, const std::string& caption, int32_t x, int32_t y, int32_t width,
            int32_t height) override;
  void SetValue(const std::string& text) override;

private:
  void Place();

  int32_t handle_ = 0;
  std::string command_;
  int32_t x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  uint8_t type_ = 0;
  uint8_t enabled_ = 0;
  std::string caption_;
  int32_t pendingX_ = 0, pendingY_ = 0, pendingWidth_ = 0, pendingHeight_ = 0;
  std::unique_ptr<PlacementTimer, vcl::Freer> timer_;
  std::function<void(const std::string&)> log_;
};

}  // namespace carravel
