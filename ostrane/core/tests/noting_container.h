#pragma once
// Test support: the flow container of a page under test, which notes the pages asked for and its end.

#include <string>
#include <vector>

#include "common/my_data_vo.h"
#include "ostrane/core/flow_view.h"

namespace ostrane::testing {

class NotingContainer : public IFlowContainerView {
public:
  rtl::ComPtr<common::IDataVO> GetDataVO() override { return data; }
  void RegisterPage(const std::string&, const vcl::TComponentClass*) override {}
  void ShowPage(const std::string& pageId) override { shown.push_back(pageId); }
  void RefreshFrame() override {}
  void Finish() override { ++finished; }
  void SetCloseAllowed(bool) override {}
  vcl::TCustomForm* GetCurrentPage() override { return nullptr; }
  void HideContainer() override {}
  void ShowContainer() override {}

  rtl::ComPtr<common::IDataVO> data = common::NewDataVO();
  std::vector<std::string> shown;
  int finished = 0;
};

}  // namespace ostrane::testing
