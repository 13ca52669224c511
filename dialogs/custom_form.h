#pragma once
// Tfrm_Custom: the base of the module forms the host embeds in its window. It reads the host's
// environment when created, applies the host's skin, answers the main frame's messages (1280 close,
// 1303 skin, 1334 notification, 1335 owner record), forwards F1 (1296), keeps the host's title bar
// active and reports its destruction (WM_COPYDATA 1302: function code, "|", the id the main frame issued
// for the form). Creation, modal showing and freeing from another thread run on the main thread
// (vcl::Create, ShowModal, Free).

#include <cstdint>
#include <string>

#include "dialogs/main_thread_call.h"
#include "forms/frm_Custom_members.h"
#include "host/module_owner_record.h"
#include "host/sub_app_registry.h"
#include "vcl/controls/form.h"
#include "vcl/controls/shape.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/image_list.h"
#include "vcl/layout/layout_bindings.h"
#include "win/types.h"

namespace dialogs {

class Tfrm_Custom : public vcl::TForm, public vcl::TLayoutBindings, public forms::frm_CustomMembers {
public:
  explicit Tfrm_Custom(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  vcl::TModalResult ShowModal() override;
  // Creation (layout, OnCreate, window) and destruction run on the main thread; off it without a main
  // frame, creation raises EMainThreadCallError.
  void AfterConstruction() override;
  void BeforeDestruction() override;
  void WndProc(vcl::TMessage& message) override;

  // Applies the host's skin values to the form and its controls.
  virtual void ApplySkin();
  // The host's notification (1334); nothing in the base.
  virtual void HostNotify() {}

  // The platform kit has no tool bar class: a top-aligned panel carries the buttons.

  virtual void FormCreate(vcl::TObject* sender);
  virtual void FormClose(vcl::TObject* sender, vcl::TCloseAction& action);
  virtual void FormDestroy(vcl::TObject* sender);
  virtual void FormKeyDown(vcl::TObject* sender, uint16_t& key, vcl::TShiftState shift);

  host::ModuleOwnerRecord* OwnerRecord() const { return ownerRecord_; }
  const std::string& FuncCode() const { return funcCode_; }
  win::HWND AppHandle() const { return appHandle_; }
  win::HWND MainFrameHandle() const { return mainFrameHandle_; }
  const std::string& AppPath() const { return appPath_; }
  const std::string& SubAppPath() const { return subAppPath_; }
  const std::string& SubAppCode() const { return subAppCode_; }
  const host::SubAppRecord* SubAppInfo() const { return subAppInfo_; }
  int32_t SubAppValue() const { return subAppValue_; }
  void* UserInfo() const { return userInfo_; }
  void* CompanyInfo() const { return companyInfo_; }
  void* CurParentForm() const { return curParentForm_; }
  void* MainFrameParentForm() const { return mainFrameParentForm_; }
  // The id the main frame issued for this form; 0 when none was issued.
  uint64_t FrameId() const { return frameId_; }

private:
  void ReadEnvironment();
  void ReportDestruction();
  void ForgetOwnerRecord();

  host::ModuleOwnerRecord* ownerRecord_ = nullptr;
  std::string funcCodeCopy_;
  win::HWND appHandle_ = 0;
  win::HWND mainFrameHandle_ = 0;
  std::string appPath_;
  std::string subAppPath_;
  std::string subAppCode_;
  std::string funcCode_;
  const host::SubAppRecord* subAppInfo_ = nullptr;
  int32_t subAppValue_ = 0;
  void* userInfo_ = nullptr;
  void* companyInfo_ = nullptr;
  void* curParentForm_ = nullptr;
  void* mainFrameParentForm_ = nullptr;
  uint64_t frameId_ = 0;
};

}  // namespace dialogs
