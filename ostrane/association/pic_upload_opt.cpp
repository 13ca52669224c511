/*
 * Fills, empties and closes up a row of file slots, and moves the upload panel to the first one
 * that is free. Whether a slot is in use is recorded only by its panel's visibility, which Show
 * and Empty set and the searches read. Whatever changes the slots must therefore go through those
 * two and then call PlaceUploadPanel, as the constructor, Clear, Place and Delete do.
 */
#include "ostrane/association/pic_upload_opt.h"

#include "ostrane/association/materials_store.h"
#include "ostrane/core/fit_text.h"
#include "rtl/exception.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/controls/win_control.h"
#include "vcl/graphics/bitmap.h"
#include "vcl/kernel/cursor.h"
#include "win/path.h"

namespace ostrane {

namespace {

vcl::TLabel* LabelTagged(vcl::TWinControl& panel, int tag) {
  // Only the panel's direct children are searched, and the first label with the tag wins. Throwing
  // instead of returning null lets the rest of the class use the label pointers unchecked.
  for (int i = 0; i < panel.ControlCount(); ++i) {
    auto* label = dynamic_cast<vcl::TLabel*>(panel.Controls(i));
    if (label != nullptr && label->Tag() == tag) return label;
  }
  throw rtl::Exception("系统异常，未找到目标控件！");
}

std::string FittedCaption(const vcl::TLabel& label, const std::string& text) {
  // The bitmap serves only as a canvas carrying the label's font, so that the text is measured as
  // the label draws it.
  vcl::TBitmap measure;
  measure.Canvas().Font().Assign(label.Font());
  return FitTextWithEllipsis(measure.Canvas(), text, label.Width(), false);
}

}  // namespace

TPicUploadOpt::TPicUploadOpt(vcl::TWinControl* uploadPanel, const std::array<vcl::TWinControl*, kSlots>& slotPanels)
    : uploadPanel_(uploadPanel) {
  if (uploadPanel_ == nullptr) throw rtl::Exception("系统异常，未找到目标控件！");
  for (size_t i = 0; i < kSlots; ++i) {
    if (slotPanels[i] == nullptr) throw rtl::Exception("系统异常，未找到目标控件！");
    TMaterialSlot& slot = slots_[i];
    slot.index = static_cast<int>(i);
    slot.panel = slotPanels[i];
    slot.nameLabel = LabelTagged(*slot.panel, 1);
    slot.sizeLabel = LabelTagged(*slot.panel, 2);
    slot.deleteLabel = LabelTagged(*slot.panel, 3);
    slot.nameLabel->SetCursor(vcl::crHandPoint);
    // The handlers hold this and the index, so the object must stay at its address while the
    // labels can be clicked. The path is looked up at the click, which keeps it right after files
    // have moved between slots.
    slot.nameLabel->OnClick = [this, i](vcl::TObject*) {
      if (OnView) OnView(slots_[i].path);
    };
    slot.deleteLabel->OnClick = [this, i](vcl::TObject*) { Delete(i); };
    // Hides the panel whatever its layout says, so that each slot starts out free.
    Empty(slot);
  }
  PlaceUploadPanel();
}

int TPicUploadOpt::Kind() const { return static_cast<int>(uploadPanel_->Tag()); }

void TPicUploadOpt::Clear() {
  for (TMaterialSlot& slot : slots_) Empty(slot);
  PlaceUploadPanel();
}

bool TPicUploadOpt::Place(const std::string& name, const std::string& folder) {
  const std::string trimmed = rtl::Trim(name);
  TMaterialSlot* slot = trimmed.empty() ? nullptr : FirstFree();
  if (slot == nullptr) return false;
  Show(*slot, trimmed, win::IncludeTrailingPathDelimiter(folder) + trimmed);
  PlaceUploadPanel();
  return true;
}

bool TPicUploadOpt::HasFreeSlot() const {
  for (const TMaterialSlot& slot : slots_) {
    if (!slot.panel->Visible()) return true;
  }
  return false;
}

bool TPicUploadOpt::Holds(const std::string& name) const {
  for (const TMaterialSlot* slot : SlotsInUse()) {
    if (rtl::SameText(slot->fileName, name)) return true;
  }
  return false;
}

void TPicUploadOpt::Delete(size_t index) {
  // at() throws for an index outside the slots before a file is touched.
  TMaterialSlot& gone = slots_.at(index);
  if (win::FileExists(gone.path)) win::DeleteFile(gone.path);
  Empty(gone);
  for (size_t later = index + 1; later < kSlots; ++later) {
    TMaterialSlot& moving = slots_[later];
    if (!moving.panel->Visible()) continue;
    // Copies are needed because Empty clears both strings before Show receives them.
    const std::string name = moving.fileName, path = moving.path;
    Empty(moving);
    // FirstFree cannot return null here, since the moving slot was just emptied. With slots 0, 1
    // and 2 in use, deleting 0 moves 1 to 0 and then 2 to 1, which leaves slot 2 free.
    Show(*FirstFree(), name, path);
  }
  PlaceUploadPanel();
}

std::vector<const TMaterialSlot*> TPicUploadOpt::SlotsInUse() const {
  std::vector<const TMaterialSlot*> used;
  for (const TMaterialSlot& slot : slots_) {
    // The pointers lead into slots_, so they show later changes and must not outlive the object.
    if (slot.panel->Visible()) used.push_back(&slot);
  }
  return used;
}

void TPicUploadOpt::PlaceUploadPanel() {
  TMaterialSlot* free = FirstFree();
  uploadPanel_->SetVisible(free != nullptr);
  if (free == nullptr) return;
  const vcl::TWinControl& panel = *free->panel;
  // A slot at 10 with width 200 and an upload panel of width 80 give 10 + 120 / 2 = 70.
  uploadPanel_->SetBounds(panel.Left() + (panel.Width() - uploadPanel_->Width()) / 2, panel.Top(),
                          uploadPanel_->Width(), uploadPanel_->Height());
}

void TPicUploadOpt::Show(TMaterialSlot& slot, const std::string& name, const std::string& path) {
  slot.fileName = name;
  slot.path = path;
  slot.nameLabel->SetCaption(FittedCaption(*slot.nameLabel, name));
  // The caption may be cut with an ellipsis, so the hint carries the full name.
  slot.nameLabel->SetHint(name);
  slot.nameLabel->SetShowHint(true);
  // The size is read from disk now, so a file not yet written would show "0Kb".
  slot.sizeLabel->SetCaption(FileSizeText(path));
  slot.panel->SetVisible(true);
}

void TPicUploadOpt::Empty(TMaterialSlot& slot) {
  slot.fileName.clear();
  slot.path.clear();
  slot.nameLabel->SetCaption("");
  slot.sizeLabel->SetCaption("");
  slot.panel->SetVisible(false);
}

TMaterialSlot* TPicUploadOpt::FirstFree() {
  for (TMaterialSlot& slot : slots_) {
    if (!slot.panel->Visible()) return &slot;
  }
  return nullptr;
}

}  // namespace ostrane
