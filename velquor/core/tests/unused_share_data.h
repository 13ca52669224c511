/*
 * Every operation throws at once an exception that names it, built by one shared helper. A call
 * the test did not plan for therefore fails where it happens, instead of going on with an invented
 * default value. A derived test double replaces single operations and leaves the rest raising.
 */
#pragma once
// Test support: shared data whose every operation raises as not used by the test; tests derive from it
// and override the operations they use.

#include <string>

#include "common/intf/share_data_intf.h"
#include "rtl/exception.h"
#include "rtl/interfaced_object.h"

namespace common::testing {

class UnusedShareData : public rtl::InterfacedObject<IShareDataInf> {
public:
  void Clear() override { throw Unused("Clear"); }
  // The throw ends the only path, so the overrides that have a result need no return value.
  std::string GetValue(const std::string& key) override { throw Unused("GetValue"); }
  void SetValue(const std::string& key, const std::string& value) override { throw Unused("SetValue"); }
  void SaveToStream(rtl::Stream& stream) override { throw Unused("SaveToStream"); }
  bool LoadFromStream(rtl::Stream& stream) override { throw Unused("LoadFromStream"); }
  bool Save(bool now) override { throw Unused("Save"); }
  bool LoadFromShareMem() override { throw Unused("LoadFromShareMem"); }
  int32_t Count() override { throw Unused("Count"); }
  rtl::ComPtr<IModuleViewDataInf> MainView() override { throw Unused("MainView"); }
  rtl::ComPtr<IModuleViewDataInf> ModuleView() override { throw Unused("ModuleView"); }
  rtl::ComPtr<IModuleViewDataInf> PopupView() override { throw Unused("PopupView"); }
  vcl::TControl* FindControl(vcl::TWinControl* parent, const std::string& name) override { throw Unused("FindControl"); }
  bool IsSuppressed() override { throw Unused("IsSuppressed"); }
  void Log(const std::string& text) override { throw Unused("Log"); }
  void OpenedPopup(int32_t handle, const std::string& name, const std::string& title, uint8_t kind) override { throw Unused("OpenedPopup"); }
  void ClosedPopup() override { throw Unused("ClosedPopup"); }
  void BackupPopupView() override { throw Unused("BackupPopupView"); }
  void RestorePopupView() override { throw Unused("RestorePopupView"); }
  void SetModuleRunState(uint8_t state) override { throw Unused("SetModuleRunState"); }
  void SetTestDebugRule(bool on) override { throw Unused("SetTestDebugRule"); }

protected:
  // Returns the exception and leaves the throw to the caller, so that each override visibly ends
  // in a throw. GetValue, for example, gives "IShareDataInf.GetValue is not used by this test".
  // The first literal must become a std::string, since two character pointers cannot be added.
  static rtl::Exception Unused(const char* operation) {
    return rtl::Exception(std::string("IShareDataInf.") + operation + " is not used by this test");
  }
};

}  // namespace common::testing
