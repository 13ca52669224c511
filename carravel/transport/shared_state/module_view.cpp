/*
 * Turns a view and its controls into the JSON text that the shared state saves. Callers fill the
 * view through AddControl or GetControl, which find or create an entry by key, and ToJson later
 * reads each entry as it stands then. A control whose delayed placement has not run yet is
 * therefore written with its former rectangle.
 */
#include "carravel/transport/shared_state/module_view.h"

#include <nlohmann/json.hpp>

#include "carravel/transport/shared_state/control_def.h"
#include "carravel/transport/shared_state/share_data_names.h"
#include "vcl/controls/control.h"
#include "vcl/controls/win_control.h"

namespace carravel {

namespace {

using Json = nlohmann::ordered_json;

Json RectJson(int32_t x, int32_t y, int32_t width, int32_t height) {
  return Json{{"x", x}, {"y", y}, {"w", width}, {"h", height}};
}

Json ControlJson(common::IControlDefInf& control) {
  // A value entry has no window behind it, so it carries only its key and text.
  if (control.GetType() == kControlValue) {
    return Json{{"type", "value"}, {"name", control.GetCommand()}, {"value", control.GetCaption()}};
  }
  int32_t x = 0, y = 0, width = 0, height = 0;
  control.GetRect(x, y, width, height);
  return Json{{"type", ControlTypeName(control.GetType())},
              {"handle", control.GetHandle()},
              {"cmd", control.GetCommand()},
              {"name", control.GetCaption()},
              {"enable", control.GetEnabled() != 0},
              {"rect", RectJson(x, y, width, height)}};
}

}  // namespace

void TModuleView::Log(const std::string& text) const {
  if (log_) log_(text);
}

void TModuleView::SetRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  x_ = x;
  y_ = y;
  width_ = width;
  height_ = height;
}

std::string TModuleView::VisibleJson() {
  Log("View[" + name_ + "] ToJson begin");
  Json commands = Json::array();
  for (auto& [key, control] : controls_) commands.push_back(ControlJson(*control));
  Json view{{"handle", handle_},
            {"name", name_},
            {"rect", RectJson(x_, y_, width_, height_)},
            {"title", title_},
            {"commands", std::move(commands)}};
  // Kinds up to kViewModule go out without these three members, so content and return text set on
  // such a view do not show in its JSON.
  if (kind_ > common::kViewModule) {
    view["type"] = ViewKindName(kind_);
    view["return"] = return_;
    view["content"] = content_;
  }
  // Compact output; bytes that are not valid UTF-8 are replaced, where the library's default
  // handler would throw and lose the whole save.
  std::string text = view.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  Log("ToJson End size=" + std::to_string(text.size()));
  return text;
}

std::string TModuleView::ToJson() {
  Log("TModuleView.ToJson in");
  std::string text;
  // A new view starts invisible, so it gives "None" until SetVisible is called with a nonzero
  // value.
  if (visible_ == 0) {
    Log("View[" + name_ + "] 当前不可见，忽略");
    text = "None";
  } else {
    text = VisibleJson();
  }
  Log("TModuleView.ToJson out");
  return text;
}

// Never answers null: an unknown key gets a new definition at the end of the list, with the key as
// its command. Keys are compared exactly.
rtl::ComPtr<common::IControlDefInf> TModuleView::GetControl(const std::string& key) {
  for (auto& [name, control] : controls_) {
    if (name == key) return control;
  }
  rtl::ComPtr<common::IControlDefInf> control = rtl::MakeCom<TControlDef>(log_);
  control->SetCommand(key);
  controls_.emplace_back(key, control);
  return control;
}

void TModuleView::AddControl(const std::string& key, vcl::TControl* control, uint8_t type, const std::string& caption,
                             int32_t x, int32_t y, int32_t width, int32_t height,
                             rtl::ComPtr<common::IControlDefInf>& definition) {
  definition = GetControl(key);
  // A control without a window is described by the nearest windowed ancestor, offset by its place in it.
  while (control != nullptr && dynamic_cast<vcl::TWinControl*>(control) == nullptr) {
    // Each step adds the place within the parent: a label at 10,4 in a windowless panel at 20,30
    // turns offset 0,0 into 30,34. Handle and enabled state then come from the windowed ancestor.
    x += control->Left();
    y += control->Top();
    control = control->Parent();
  }
  // With no windowed ancestor the caller still receives the entry, but nothing is filled in and no
  // placement is started.
  if (control == nullptr) return;
  definition->Init(control, type, caption, x, y, width, height);
}

void TModuleView::SetRectFromControl(vcl::TControl* control) {
  SetRect(control->Left(), control->Top(), control->Width(), control->Height());
}

}  // namespace carravel
