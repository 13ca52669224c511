#pragma once
// Named texts and a description of what the user sees (main form, module view, pop-up window and their
// controls), published in a named shared-memory block where another process reads them.

#include <cstdint>
#include <string>

#include "common/intf/module_view_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace rtl {
class Stream;
}

namespace vcl {
class TControl;
class TWinControl;
}  // namespace vcl

namespace common {

struct IShareDataInf : rtl::IInterface {
  // Callers never ask an object for this interface; the identifier only lets implementations answer
  // QueryInterface like every other interface of the system.
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{D6337C68-05E2-4045-95C3-405A7E86D36B}");

  virtual void Clear() = 0;                                                              // 1
  // The value; a key that does not exist is created with an empty value.
  virtual std::string GetValue(const std::string& key) = 0;                              // 2
  // Replaces the text of the named entry, creating it when missing; nothing reaches shared memory yet.
  virtual void SetValue(const std::string& key, const std::string& value) = 0;           // 3
  virtual void SaveToStream(rtl::Stream& stream) = 0;                                    // 4
  // False for a payload without the end marker or with a bad pair; nothing is read past the stream.
  virtual bool LoadFromStream(rtl::Stream& stream) = 0;                                  // 5
  // now: writes every entry to the block under its lock (waiting up to 20000 ms) and answers whether
  // that worked; otherwise restarts the delayed save and answers true. False while suppressed.
  virtual bool Save(bool now) = 0;                                                       // 6
  virtual bool LoadFromShareMem() = 0;                                                   // 7
  virtual int32_t Count() = 0;                                                           // 8
  virtual rtl::ComPtr<IModuleViewDataInf> MainView() = 0;                                // 9
  virtual rtl::ComPtr<IModuleViewDataInf> ModuleView() = 0;                              // 10
  virtual rtl::ComPtr<IModuleViewDataInf> PopupView() = 0;                               // 11
  // The first descendant of the parent's windowed children named so (case-sensitive), depth first.
  virtual vcl::TControl* FindControl(vcl::TWinControl* parent, const std::string& name) = 0;  // 12
  virtual bool IsSuppressed() = 0;                                                       // 13
  virtual void Log(const std::string& text) = 0;                                         // 14
  virtual void OpenedPopup(int32_t handle, const std::string& name, const std::string& title, uint8_t kind) = 0;  // 15
  virtual void ClosedPopup() = 0;                                                        // 16
  virtual void BackupPopupView() = 0;                                                    // 17
  virtual void RestorePopupView() = 0;                                                   // 18
  virtual void SetModuleRunState(uint8_t state) = 0;                                     // 19
  // The company-account service turns the rule off right after creating the object.
  virtual void SetTestDebugRule(bool on) = 0;                                            // 20
};

}  // namespace common
