#pragma once
// The page model of the login, password-reset and registration flows: a container shows one page at a
// time, shares one data object with its pages, and ends with a result. Pages are form classes filed by
// page id ("ostrane_pwd_login" ...) in the class repository.

#include <cstdint>
#include <string>

#include "common/intf/data_vo_intf.h"
#include "rtl/com_ptr.h"
#include "vcl/kernel/component.h"

namespace vcl {
class TCustomForm;
}

namespace ostrane {

// How a page wants its flow container dressed while it is shown.
struct TFlowModuleInfo {
  std::string Caption = "流程向导";
  int32_t Height = 500;
  std::string NextCaption = "下一步";
  bool NextEnabled = true;
  bool NextVisible = true;
  std::string PrevCaption = "上一步";
  bool PrevEnabled = false;
  bool PrevVisible = false;
  bool TitleVisible = true;      // applied by the registration container only
  bool ButtonBarVisible = true;  // applied by the registration container only
  int32_t Width = 580;
};

// The login container.
class IContainerView {
public:
  virtual ~IContainerView() = default;
  virtual rtl::ComPtr<common::IDataVO> GetDataVO() = 0;
  virtual void RegisterPage(const std::string& pageId, const vcl::TComponentClass* pageClass) = 0;
  virtual void ShowPage(const std::string& pageId) = 0;
  virtual void Finish() = 0;
};

// The flow containers with next and previous buttons.
class IFlowContainerView {
public:
  virtual ~IFlowContainerView() = default;
  virtual rtl::ComPtr<common::IDataVO> GetDataVO() = 0;
  virtual void RegisterPage(const std::string& pageId, const vcl::TComponentClass* pageClass) = 0;
  virtual void ShowPage(const std::string& pageId) = 0;
  virtual void RefreshFrame() = 0;
  virtual void Finish() = 0;
  virtual void SetCloseAllowed(bool allowed) = 0;
  virtual vcl::TCustomForm* GetCurrentPage() = 0;
  virtual void HideContainer() = 0;
  virtual void ShowContainer() = 0;
};

// A page of the login container that takes the container.
class ILoginPageView {
public:
  virtual ~ILoginPageView() = default;
  virtual void SetContainer(IContainerView* container) = 0;
};

// A page of a flow container.
class IFlowPageView {
public:
  virtual ~IFlowPageView() = default;
  virtual const TFlowModuleInfo& GetModuleInfo() = 0;
  virtual void Init(IFlowContainerView* container) = 0;
  virtual void DoPrev() = 0;
  virtual void DoNext() = 0;
};

// The shared flow keys.
inline constexpr char kModalResultKey[] = "ModalResult";
inline constexpr char kFlowTypeKey[] = "flow_type";
inline constexpr char kLoginTypeKey[] = "login_type";
// The declaration password as typed, for the next page only: never logged, cleared when the flow ends.
inline constexpr char kSbmmKey[] = "sbmm";

// The modal result a container ends with: mrOk when the data object's "ModalResult" is "1" (ASCII case
// ignored), else mrCancel.
int FlowModalResult(common::IDataVO& data);
// The page class filed under the id; null when none or not a component class.
const vcl::TComponentClass* FindPageClass(const std::string& pageId);

}  // namespace ostrane
