/*
 * Keeps ordered key and value pairs together with a main, a module and a pop-up view, and writes
 * them as one payload to a shared-memory block. Changes stay in this object until Save, which
 * writes at once or restarts a 200 ms timer; both ways end in InnerSaveToShareMem. That opens and
 * locks the block, has SaveToStream render the views into their keys, and copies the result.
 * Loading goes the other way under the same lock, but fills only the pairs and leaves the views
 * alone.
 */
#include "carravel/transport/shared_state/share_data.h"

#include <cstring>
#include <mutex>

#include "common/ansi_text.h"
#include "carravel/transport/daily_log.h"
#include "carravel/transport/shared_state/module_view.h"
#include "carravel/transport/shared_state/share_data_names.h"
#include "common/service_accessors.h"
#include "host/base_funcs_intf.h"
#include "rtl/encoding.h"
#include "rtl/memory_stream.h"
#include "rtl/strings.h"
#include "vcl/controls/control.h"
#include "vcl/kernel/timer.h"
#include "vcl/controls/win_control.h"

namespace carravel {

namespace {

constexpr uint32_t kLockWaitMs = 20000;
constexpr uint32_t kTagLength = 23;
// The 23 tag characters and their 0 byte take offsets 0 to 23, so the length follows directly.
constexpr uint32_t kLengthOffset = 24;

void WriteShareLog(const std::string& text) {
  static DailyLog log("ShareData_", "Imp");
  log.Write(text);
}

// "TestDebug" of the host's static configuration, read once per process; "0" when it cannot be read.
const std::string& TestDebugSetting() {
  static std::once_flag once;
  static std::string value = "0";
  std::call_once(once, [] {
    try {
      if (auto funcs = common::GetIBaseFuncs()) {
        funcs->ReadSetting("AppComs\\Main\\JexStatic.cfg", "StaticInfo", "TestDebug", "0", value);
      }
    } catch (...) {
      value = "0";
    }
  });
  return value;
}

void WriteText(rtl::Stream& stream, const std::string& text) {
  const std::string bytes = common::AnsiText(text);
  // The length counts bytes after the conversion, not those of the UTF-8 text. "seqNo" takes 4 + 5
  // = 9 bytes, and an empty text only the 4 of its length.
  const auto length = static_cast<int32_t>(bytes.size());
  stream.WriteBuffer(&length, sizeof length);
  stream.WriteBuffer(bytes.data(), bytes.size());
}

// One text of a pair; false when its length does not fit what is left or its bytes are no GBK.
bool ReadText(rtl::Stream& stream, std::string& text) {
  int32_t length = 0;
  if (stream.Size() - stream.Position() < static_cast<int64_t>(sizeof length)) return false;
  stream.ReadBuffer(&length, sizeof length);
  // Checked before the buffer is made, so a damaged length can neither ask for a huge string nor
  // read past the end.
  if (length < 0 || length > stream.Size() - stream.Position()) return false;
  std::string bytes(static_cast<size_t>(length), '\0');
  stream.ReadBuffer(bytes.data(), bytes.size());
  try {
    text = rtl::GbkToUtf8(bytes);
  } catch (const rtl::EConvertError&) {
    return false;
  }
  return true;
}

bool HasTag(const uint8_t* memory) {
  return rtl::SameText(std::string(reinterpret_cast<const char*>(memory), kTagLength), kShareDataTag);
}

// Searches depth first and compares a control before its children, so the first match in that
// order wins. Names must match exactly.
vcl::TControl* FindDescendant(vcl::TWinControl& parent, const std::string& name) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    vcl::TControl* control = parent.Controls(i);
    if (control->Name() == name) return control;
    if (auto* windowed = dynamic_cast<vcl::TWinControl*>(control)) {
      if (vcl::TControl* found = FindDescendant(*windowed, name)) return found;
    }
  }
  return nullptr;
}

// Gives the block's lock back however the caller leaves.
class LockedBlock {
public:
  // To be made only once the lock is held, because the destructor unlocks without asking.
  explicit LockedBlock(TShareMem& block) : block_(block) {}
  ~LockedBlock() { block_.Unlock(); }
  LockedBlock(const LockedBlock&) = delete;
  LockedBlock& operator=(const LockedBlock&) = delete;

private:
  TShareMem& block_;
};

}  // namespace

TShareData::TShareData(const std::string& blockName)
    : block_(blockName, false),
      mainView_(NewView(common::kViewMainForm)),
      moduleView_(NewView(common::kViewModule)),
      popupView_(NewView(common::kViewTip)),
      delayTimer_(vcl::Create<vcl::TTimer>(nullptr)) {
  // Fills only the pairs of this object; the block itself stays untouched until the first save.
  if (rtl::SameText(blockName, kDefaultShareBlock)) SaveDefaults();
  delayTimer_->SetEnabled(false);
  delayTimer_->SetInterval(200);
  delayTimer_->SetOnTimer([this](vcl::TObject*) {
    // The timer repeats by nature, so it is stopped first to give one save per request.
    delayTimer_->SetEnabled(false);
    try {
      InnerSaveToShareMem();
    } catch (...) {
    }
  });
}

// A delayed save still waiting is dropped here, since its timer goes with the object.
TShareData::~TShareData() = default;

rtl::ComPtr<common::IModuleViewDataInf> TShareData::NewView(uint8_t kind) {
  return rtl::MakeCom<TModuleView>(kind, WriteShareLog);
}

void TShareData::SaveDefaults() {
  // The first SetValue of a key fixes its place in the payload, so this order is also the order
  // written; later values replace the empty ones in place.
  SetValue("seqNo", "0");
  for (const char* key : {"app.name", "app.exeFileName", "app.path", "app.version", "app.appId", "app.area"}) {
    SetValue(key, "");
  }
  SetValue("app.state", "starting");
  for (const char* key : {"company.djxh", "company.nsrsbh", "business.sdyf", "business.bmbh", "view.main",
                          "view.current.module", "view.current.popup", "view.current.state"}) {
    SetValue(key, "");
  }
}

void TShareData::Clear() {
  values_.clear();
  keyOrder_.clear();
}

std::string TShareData::GetValue(const std::string& key) {
  auto found = values_.find(key);
  if (found != values_.end()) return found->second;
  // Reading an unknown key creates it, so it counts in Count() and goes out with the next save.
  SetValue(key, "");
  return "";
}

void TShareData::SetValue(const std::string& key, const std::string& value) {
  if (values_.find(key) == values_.end()) keyOrder_.push_back(key);
  values_[key] = value;
}

void TShareData::RemoveKey(const std::string& key) {
  if (values_.erase(key) == 0) return;
  for (auto it = keyOrder_.rbegin(); it != keyOrder_.rend(); ++it) {
    if (rtl::SameText(*it, key)) {
      // Turns the reverse iterator into the forward one that erase needs, pointing at the same
      // element.
      keyOrder_.erase(std::next(it).base());
      return;
    }
  }
}

int32_t TShareData::Count() { return static_cast<int32_t>(values_.size()); }

void TShareData::SaveToStream(rtl::Stream& stream) {
  RemoveKey(kShareDataEnd);
  SetValue(kShareDataEnd, kShareDataEnd);
  // Raised before use: the first save writes "1". The number also advances when the payload is
  // afterwards refused as too long.
  SetValue("seqNo", std::to_string(++saveCounter_));
  SetValue("view.main", mainView_->ToJson());
  SetValue("view.current.module", moduleView_->ToJson());
  SetValue("view.current.popup", popupView_->ToJson());
  SetValue("view.current.state", ViewStateName(moduleView_->GetState()));
  SetValue("app.state", ViewStateName(mainView_->GetState()));
  for (const std::string& key : keyOrder_) {
    auto found = values_.find(key);
    // The marker is held back here and written after the loop, because a reader stops at it and
    // would miss any pair behind it.
    if (key == kShareDataEnd || found == values_.end()) continue;
    WriteText(stream, key);
    WriteText(stream, found->second);
  }
  WriteText(stream, kShareDataEnd);
  WriteText(stream, kShareDataEnd);
  RemoveKey(kShareDataEnd);
}

// Replaces the pairs held before. Only a payload closed by the end marker gives true; on false,
// the pairs read up to that point remain.
bool TShareData::LoadFromStream(rtl::Stream& stream) {
  Clear();
  stream.SetPosition(0);
  while (stream.Size() - stream.Position() >= 2) {
    std::string key;
    std::string value;
    if (!ReadText(stream, key) || !ReadText(stream, value) || key.empty()) return false;
    if (rtl::SameText(key, kShareDataEnd)) return true;
    SetValue(key, value);
  }
  return false;
}

// The rule is on by default, so unless the host's setting is "1", Save and the pop-up and
// run-state operations do nothing. Loading does not ask this.
bool TShareData::IsSuppressed() { return testDebugRule_ && TestDebugSetting() != "1"; }

void TShareData::Log(const std::string& text) { WriteShareLog(text); }

bool TShareData::Save(bool now) {
  if (IsSuppressed()) return false;
  if (now) {
    Log("立即保存");
    return InnerSaveToShareMem();
  }
  // Restarting merges requests less than 200 ms apart into one write. The true returned below
  // means scheduled; the outcome of the later write is not passed back.
  delayTimer_->SetEnabled(false);
  delayTimer_->SetEnabled(true);
  Log("延时保存");
  return true;
}

// The lock is tried only when the block is open, and the calling thread may wait up to 20 seconds
// for it.
bool TShareData::OpenAndLock() { return block_.Open() && block_.Lock(kLockWaitMs); }

bool TShareData::InnerSaveToShareMem() {
  Log("InnerSaveToShareMem in");
  if (!OpenAndLock()) return false;
  LockedBlock locked(block_);
  rtl::MemoryStream payload;
  SaveToStream(payload);
  // Cutting the payload would lose the end marker and the pairs after the cut: refuse it whole.
  if (payload.Size() > kMaxSharePayload) {
    Log("InnerSaveToShareMem 数据超长：" + std::to_string(payload.Size()));
    return false;
  }
  uint8_t* memory = block_.Memory();
  std::memcpy(memory + kSharePayloadOffset, payload.Memory(), static_cast<size_t>(payload.Size()));
  // One byte more than the tag, to include its closing 0.
  std::memcpy(memory, kShareDataTag, kTagLength + 1);
  const auto length = static_cast<int32_t>(payload.Size());
  std::memcpy(memory + kLengthOffset, &length, sizeof length);
  Log("InnerSaveToShareMem Out");
  return true;
}

bool TShareData::LoadFromShareMem() {
  if (!OpenAndLock()) {
    block_.Unlock();
    return false;
  }
  LockedBlock locked(block_);
  const uint8_t* memory = block_.Memory();
  if (!HasTag(memory)) return false;
  int32_t length = 0;
  std::memcpy(&length, memory + kLengthOffset, sizeof length);
  // Keeps the range read below inside the block, whatever length is stored there.
  if (length < 0 || static_cast<uint32_t>(length) > kMaxSharePayload) return false;
  rtl::MemoryStream payload(
      std::string_view(reinterpret_cast<const char*>(memory + kSharePayloadOffset), static_cast<size_t>(length)));
  return LoadFromStream(payload);
}

vcl::TControl* TShareData::FindControl(vcl::TWinControl* parent, const std::string& name) {
  if (parent == nullptr) return nullptr;
  // The parent's own children are not compared: only what lies inside its windowed children.
  for (int i = 0; i < parent->ControlCount(); ++i) {
    if (auto* windowed = dynamic_cast<vcl::TWinControl*>(parent->Controls(i))) {
      if (vcl::TControl* found = FindDescendant(*windowed, name)) return found;
    }
  }
  return nullptr;
}

void TShareData::SaveAfter(const std::string& operation) {
  // Uses the delayed save, so a pop-up closed and another opened in quick succession share one
  // write, and the failure logged here concerns the scheduling only.
  if (!Save(false)) Log(operation + " 失败!");
}

void TShareData::OpenedPopup(int32_t handle, const std::string& name, const std::string& title, uint8_t kind) {
  if (IsSuppressed()) return;
  popupView_->SetName(name);
  popupView_->SetHandle(handle);
  popupView_->SetTitle(title);
  popupView_->SetKind(kind);
  popupView_->SetVisible(1);
  SaveAfter("OpenedPopup");
}

void TShareData::ClosedPopup() {
  if (IsSuppressed()) return;
  // Being invisible makes the saved entry "None"; handle, title and kind stay until the next
  // OpenedPopup overwrites them.
  popupView_->SetVisible(0);
  popupView_->SetName("");
  SaveAfter("ClosedPopup");
}

void TShareData::BackupPopupView() {
  if (IsSuppressed()) return;
  // Works as a stack, so pop-ups can nest. The fresh view is invisible and saves as "None" until
  // OpenedPopup fills it.
  backupViews_.push_back(popupView_);
  popupView_ = NewView(common::kViewTip);
  SaveAfter("BackupPopupView");
}

void TShareData::RestorePopupView() {
  if (IsSuppressed()) return;
  if (backupViews_.empty()) {
    Log("RestorePopupView 失败,当前无备份视图!");
    return;
  }
  // The last view backed up returns with its fields and controls, and the current one is given up.
  popupView_ = backupViews_.back();
  backupViews_.pop_back();
  SaveAfter("RestorePopupView");
}

void TShareData::SetModuleRunState(uint8_t state) {
  if (IsSuppressed()) return;
  // Reaches the block as the text under "view.current.state", not within the module view's JSON.
  moduleView_->SetState(state);
  SaveAfter("SetModuleRunState");
}

}  // namespace carravel
