#pragma once
// Test support for flow pages: a page made as its container makes it, over a container that records the
// pages asked for and the end of the flow; pages still open at the end of a test are closed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/my_data_vo.h"
#include "grid/virtual_string_tree.h"
#include "login_world.h"
#include "ostrane/core/flow_view.h"
#include "vcl/controls/form.h"
#include "vcl/testing/test_driver.h"

namespace startup_test {

class RecordingFlow : public ostrane::IFlowContainerView {
public:
  rtl::ComPtr<common::IDataVO> GetDataVO() override { return data; }
  void RegisterPage(const std::string&, const vcl::TComponentClass*) override {}
  void ShowPage(const std::string& pageId) override { shown.push_back(pageId); }
  void RefreshFrame() override {}
  void Finish() override { ++finished; }
  void SetCloseAllowed(bool) override {}
  vcl::TCustomForm* GetCurrentPage() override { return nullptr; }
  void HideContainer() override {}
  void ShowContainer() override { ++containerShown; }

  rtl::ComPtr<common::IDataVO> data = rtl::MakeCom<common::TMyDataVO>();
  std::vector<std::string> shown;
  int finished = 0;
  int containerShown = 0;
};

// Learns when the pages it watches are freed.
class PageWatch : public vcl::TComponent {
public:
  PageWatch() : vcl::TComponent(nullptr) {}
  ~PageWatch() override {
    for (vcl::TComponent* page : open) page->RemoveFreeNotification(this);
  }
  void Watch(vcl::TComponent* page) {
    page->FreeNotification(this);
    open.push_back(page);
  }
  std::vector<vcl::TComponent*> open;

protected:
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override {
    vcl::TComponent::Notification(component, operation);
    if (operation == vcl::opRemove) std::erase(open, component);
  }
};

class PageTest : public ::testing::Test {
protected:
  PageTest() { world_.Reset("Demo1234"); }
  ~PageTest() override {
    std::vector<vcl::TComponent*> left = watch_.open;
    for (vcl::TComponent* page : left) static_cast<vcl::TCustomForm*>(page)->Close();
    driver_.WaitUntil([this] { return watch_.open.empty(); }, 1000);
  }

  template <class Page>
  Page& NewPage() {
    auto* page = dynamic_cast<Page*>(Page::StaticClass().Create(nullptr));
    watch_.Watch(page);
    page->Init(&flow_);
    page->Show();
    return *page;
  }
  std::string Flow(const std::string& key) { return flow_.data->GetString(key, ""); }
  // The information boxes shown, without the one that says this world has no regional library (its
  // options read as unset).
  std::vector<std::string> Informed() const {
    std::vector<std::string> texts = world_.Shown(host::MessageKind::Information);
    std::erase(texts, std::string("未找到模块Kelvane.dll"));
    return texts;
  }

  static void MarkRow(grid::TVirtualStringTree& tree, int row) {
    grid::PVirtualNode node = tree.GetFirst();
    for (int i = 0; i < row; ++i) node = tree.GetNextSibling(node);
    tree.SetCheckState(node, grid::csCheckedNormal);
  }
  static int MarkedRow(const grid::TVirtualStringTree& tree) {
    int row = 0;
    for (grid::PVirtualNode node = tree.GetFirst(); node != nullptr; node = tree.GetNextSibling(node), ++row) {
      if (tree.CheckState(node) == grid::csCheckedNormal) return row;
    }
    return -1;
  }

  LoginWorld& world_ = LoginWorld::Instance();
  RecordingFlow flow_;
  PageWatch watch_;
  vcl::driver::TestDriver driver_;
};

}  // namespace startup_test
