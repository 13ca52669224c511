/*
 * Keeps a view's fields as plain values that the setters overwrite at once; nothing is saved or
 * logged by setting them. ToJson is the point where they are put together, and the visible flag
 * decides there whether they appear at all. Controls are shared by reference, so changes made
 * through a definition a caller holds show in the next JSON.
 */
#pragma once
// A view as the shared state describes it (module_view_intf.h), with the controls added to it in order.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/intf/module_view_intf.h"
#include "rtl/interfaced_object.h"

namespace carravel {

class TModuleView : public rtl::InterfacedObject<common::IModuleViewDataInf> {
public:
  using LogFn = std::function<void(const std::string&)>;

  // log writes the shared state's log lines; it may be null.
  TModuleView(uint8_t kind, LogFn log) : kind_(kind), log_(std::move(log)) {}

  int32_t GetHandle() override { return handle_; }
  std::string GetName() override { return name_; }
  void SetHandle(int32_t handle) override { handle_ = handle; }
  void SetName(const std::string& name) override { name_ = name; }
  uint8_t GetKind() override { return kind_; }
  void SetKind(uint8_t kind) override { kind_ = kind; }
  uint8_t GetVisible() override { return visible_; }
  void SetVisible(uint8_t visible) override { visible_ = visible; }
  std::string GetTitle() override { return title_; }
  void SetTitle(const std::string& title) override { title_ = title; }
  std::string GetContent() override { return content_; }
  void SetContent(const std::string& content) override { content_ = content; }
  std::string GetReturn() override { return return_; }
  void SetReturn(const std::string& text) override { return_ = text; }
  uint8_t GetState() override { return state_; }
  void SetState(uint8_t state) override { state_ = state; }
  // Drops only the view's references: a definition still held by a caller lives on but no longer
  // appears in the JSON, and its key gets a new one next time.
  void ClearControls() override { controls_.clear(); }
  void SetRect(int32_t x, int32_t y, int32_t width, int32_t height) override;
  std::string ToJson() override;
  rtl::ComPtr<common::IControlDefInf> GetControl(const std::string& key) override;
  void AddControl(const std::string& key, vcl::TControl* control, uint8_t type, const std::string& caption, int32_t x,
                  int32_t y, int32_t width, int32_t height, rtl::ComPtr<common::IControlDefInf>& definition) override;
  void SetRectFromControl(vcl::TControl* control) override;

private:
  void Log(const std::string& text) const;
  std::string VisibleJson();

  int32_t handle_ = 0;
  std::string name_;
  int32_t x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  // Has no default and is set by the constructor; it also decides which members the JSON gets.
  uint8_t kind_;
  uint8_t visible_ = 0;
  std::string title_;
  std::string content_;
  std::string return_;
  // Not part of this view's JSON; TShareData reads it and saves it under a key of its own.
  uint8_t state_ = 0;
  // A vector and not a map, so that the JSON lists the controls in the order they were added.
  std::vector<std::pair<std::string, rtl::ComPtr<common::IControlDefInf>>> controls_;
  // Also handed to each control definition the view creates, for its placement line.
  LogFn log_;
};

}  // namespace carravel
