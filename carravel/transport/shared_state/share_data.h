#pragma once
// The shared state (share_data_intf.h) over a named shared-memory block. Layout of the block: the tag
// "NUV_OPERATION_AREA_DATA" and a 0 byte, the payload length (int32) at 24, the payload at 100. The
// payload is the pairs (key and value, each an int32 length and GBK bytes) in the order the keys were
// first set, closed by the end marker pair. A payload that does not fit the block is refused.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "carravel/transport/shared_state/share_mem.h"
#include "common/intf/share_data_intf.h"
#include "rtl/interfaced_object.h"
#include "vcl/kernel/object.h"

namespace vcl {
class TTimer;
}

namespace carravel {

constexpr const char* kNavDataBlock = "NuvOpt_Nav_Data_SB";
constexpr const char* kDefaultShareBlock = "NuvOpt_Share_Data";
constexpr const char* kShareDataTag = "NUV_OPERATION_AREA_DATA";
constexpr const char* kShareDataEnd = "NUV_DATA_END";
constexpr uint32_t kSharePayloadOffset = 100;
constexpr uint32_t kMaxSharePayload = TShareMem::kSize - kSharePayloadOffset;  // 5,247,980 bytes

class TShareData : public rtl::InterfacedObject<common::IShareDataInf> {
public:
  explicit TShareData(const std::string& blockName);
  ~TShareData() override;

  void Clear() override;
  std::string GetValue(const std::string& key) override;
  void SetValue(const std::string& key, const std::string& value) override;
  void SaveToStream(rtl::Stream& stream) override;
  bool LoadFromStream(rtl::Stream& stream) override;
  bool Save(bool now) override;
  bool LoadFromShareMem() override;
  int32_t Count() override;
  rtl::ComPtr<common::IModuleViewDataInf> MainView() override { return mainView_; }
  rtl::ComPtr<common::IModuleViewDataInf> ModuleView() override { return moduleView_; }
  rtl::ComPtr<common::IModuleViewDataInf> PopupView() override { return popupView_; }
  vcl::TControl* FindControl(vcl::TWinControl* parent, const std::string& name) override;
  bool IsSuppressed() override;
  void Log(const std::string& text) override;
  void OpenedPopup(int32_t handle, const std::string& name, const std::string& title, uint8_t kind) override;
  void ClosedPopup() override;
  void BackupPopupView() override;
  void RestorePopupView() override;
  void SetModuleRunState(uint8_t state) override;
  void SetTestDebugRule(bool on) override { testDebugRule_ = on; }

private:
  rtl::ComPtr<common::IModuleViewDataInf> NewView(uint8_t kind);
  void RemoveKey(const std::string& key);
  void SaveDefaults();
  // Saves now; every pop-up operation ends with it, logging its name when it fails.
  void SaveAfter(const std::string& operation);
  bool InnerSaveToShareMem();
  bool OpenAndLock();

  std::map<std::string, std::string> values_;
  std::vector<std::string> keyOrder_;
  TShareMem block_;
  rtl::ComPtr<common::IModuleViewDataInf> mainView_;
  rtl::ComPtr<common::IModuleViewDataInf> moduleView_;
  rtl::ComPtr<common::IModuleViewDataInf> popupView_;
  std::vector<rtl::ComPtr<common::IModuleViewDataInf>> backupViews_;
  int32_t saveCounter_ = 0;
  bool testDebugRule_ = true;
  std::unique_ptr<vcl::TTimer, vcl::Freer> delayTimer_;
};

}  // namespace carravel
