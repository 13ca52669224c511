#include "host_actions.h"

#include <algorithm>

#include "rtl/clock.h"
#include "rtl/exception.h"
#include "vcl/application.h"
#include "vcl/canvas.h"
#include "vcl/find_control.h"
#include "vcl/surface.h"

namespace m7host {

namespace {

// The component of that name anywhere below owner.
vcl::TComponent* FindOwned(const vcl::TComponent& owner, const std::string& name) {
  if (vcl::TComponent* found = owner.FindComponent(name)) return found;
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    if (vcl::TComponent* found = FindOwned(*owner.Components(i), name)) return found;
  }
  return nullptr;
}

}  // namespace

vcl::TControl& HostActions::Find(const std::string& name) const {
  host::TMainFrame& frame = application_.MainFrame();
  std::vector<const vcl::TComponent*> roots;
  if (host::TViewHost* front = frame.FrontView()) {
    if (front->Form() != nullptr) roots.push_back(front->Form());
    if (vcl::TWinControl* view = vcl::FindControl(front->View())) roots.push_back(view);
  }
  roots.push_back(&frame);
  for (const vcl::TComponent* root : roots) {
    if (auto* control = dynamic_cast<vcl::TControl*>(FindOwned(*root, name))) return *control;
  }
  throw rtl::Exception("no control named " + name);
}

void HostActions::Click(const std::string& name) { Find(name).Click(); }

void HostActions::Type(const std::string& name, const std::string& text) { Find(name).SetText(text); }

void HostActions::Pick(const std::string& name, const std::string& item) {
  vcl::TControl& control = Find(name);
  control.Properties().SetText("Text", item);
}

void HostActions::Answer(int32_t answer) { application_.Services().ui->QueueAnswer(answer); }

void HostActions::Wait(int32_t ms) {
  uint64_t end = rtl::CurrentClock().TickCount64() + static_cast<uint64_t>(ms);
  for (;;) {
    vcl::Application->ProcessMessages();
    uint64_t now = rtl::CurrentClock().TickCount64();
    if (now >= end) break;
    rtl::Sleep(static_cast<uint32_t>(std::min<uint64_t>(end - now, 10)));
  }
}

void HostActions::Render(const std::string& path) {
  vcl::Application->ProcessMessages();
  RenderMainFrame(application_.MainFrame(), path);
}

void RenderMainFrame(host::TMainFrame& frame, const std::string& path) {
  vcl::Surface surface(frame.Width(), frame.Height());
  vcl::TCanvas canvas(surface);
  frame.PaintTo(canvas, 0, 0);
  surface.SavePng(path);
}

}  // namespace m7host
