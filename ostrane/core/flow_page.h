#pragma once
// TFlowPage: the common part of the flow pages: the page description, the container handed over by Init,
// and next/previous steps guarded against re-entry (a second "下一步" while the first one works does
// nothing). A page that moves the flow on asks for its successor and then closes itself.

#include "ostrane/core/flow_view.h"
#include "vcl/controls/form.h"
#include "vcl/layout/layout_bindings.h"

namespace ostrane {

class TFlowPage : public vcl::TForm, public vcl::TLayoutBindings, public IFlowPageView {
public:
  explicit TFlowPage(vcl::TComponent* owner);

  const TFlowModuleInfo& GetModuleInfo() override { return info_; }
  void Init(IFlowContainerView* container) override;
  void DoPrev() override {}
  void DoNext() override;

protected:
  void LoadLayout() override;
  // A page frees itself when it closes.
  void DoClose(vcl::TCloseAction& action) override;
  // The page's own next step; runs only when no other one is running.
  virtual void Next() = 0;
  // What Init adds for the page.
  virtual void Prepare() {}
  // Asks the container for the page and closes this one (freed by its close).
  void MoveTo(const std::string& pageId);
  std::string FlowValue(const std::string& key, const std::string& defaultValue = "");

  TFlowModuleInfo info_;
  IFlowContainerView* container_ = nullptr;

private:
  bool running_ = false;
};

}  // namespace ostrane
