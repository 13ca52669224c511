/*
 * Keeps the files of one attachment type in row_ and shows each as a clickable chip in sbFiles, or
 * dresses the frame as a header row. AfterConstruction wires the click and splitter handlers, and
 * Init must follow it because the header case takes the click handlers away again. A picked file
 * goes from pnlCzClick through AddFile's checks into row_, and the index row_ returns is handed to
 * AddChip. That index ties a row_ entry to its slot in chips_, and the delete picture passes it to
 * RemoveChip.
 */
#include "velquor/refund/frame_fbzl.h"

#include <memory>

#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "forms/FrameFbzl_bind.h"
#include "rtl/regular_file.h"
#include "rtl/strings.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/scroll_box.h"
#include "vcl/controls/splitter.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_look.h"
#include "velquor/widgets/delete_picture.h"
#include "win/shell.h"
#include "win/window.h"

namespace velquor {

namespace {

constexpr int kChipPictureSize = kDeletePictureSize;
constexpr int kChipGap = 6;

}  // namespace

// Hyphens are stripped because the result becomes part of component names, where VCL accepts
// letters, digits and underscores.
std::string AttachmentUniqueName() {
  std::string name;
  common::GetIBaseFuncs()->NewUniqueId(name);
  return rtl::StringReplace(name, "-", "", rtl::ReplaceAll);
}

TFrameFbzl::TFrameFbzl(vcl::TComponent* owner) : TFrame(owner) {
  forms::BindFrameFbzl(*this);
}

const vcl::TComponentClass& TFrameFbzl::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TFrameFbzl>("TFrameFbzl", &vcl::TFrame::StaticClass());
  return cls;
}

void TFrameFbzl::AfterConstruction() {
  vcl::TWinControl::AfterConstruction();  // the layout comes from Velquor's classes
  LoadVelquorLayout(*this);
  lblCz->OnClick = [this](vcl::TObject* sender) { pnlCzClick(sender); };
  pnlCz->OnClick = lblCz->OnClick;
  spl->OnMoved = [this](vcl::TObject* sender) { splResizeMoved(sender); };
}

void TFrameFbzl::Init(const nlohmann::json& type, int number, bool readOnly) {
  // Set before the chips are built, since AddChip reads it to decide on the delete picture.
  readOnly_ = readOnly;
  // The header case returns early, so row_ stays an empty object and no chip is made.
  if (type.is_null()) {
    SetColor(kHouseHeaderColor);
    pnlName->SetColor(kHouseHeaderColor);
    sbFiles->SetColor(kHouseHeaderColor);
    pnlCz->SetColor(kHouseHeaderColor);
    lblXh->SetCaption("序号");
    lblMc->SetCaption("名称");
    auto* files = vcl::Create<vcl::TLabel>(this);
    files->SetParent(sbFiles);
    files->Font().SetName(lblMc->Font().Name());
    files->Font().SetHeight(lblMc->Font().Height());
    files->Font().SetColor(lblMc->Font().Color());
    files->SetCaption("上传文件");
    files->SetLeft(8);
    files->SetTop(lblMc->Top());
    lblCz->SetCaption("操作");
    lblCz->Font().SetColor(lblMc->Font().Color());
    lblCz->SetCursor(vcl::crDefault);
    lblCz->OnClick = nullptr;
    pnlCz->OnClick = nullptr;
    spl->SetVisible(true);
    return;
  }
  row_ = AttachmentRow(type);
  lblXh->SetCaption(std::to_string(number));
  lblMc->SetCaption(type.value("flzlmc", std::string()));
  lblMc->SetHint(lblMc->Caption());
  lblCz->SetVisible(!readOnly);
  // Files already recorded in type get their chips here without passing AddFile's checks.
  for (size_t i = 0; i < row_.Entries().size(); ++i) AddChip(i);
}

bool TFrameFbzl::AddFile(const std::string& path) {
  // Only the user's own plain file: a link into another account's data is refused like a missing file.
  const int64_t size = rtl::OwnRegularFileSize(path);
  if (size < 0) {
    common::Warn("文件[" + path + "]不存在");
    return false;
  }
  if (row_.HasFile(path)) {
    common::Warn("已添加相同附报资料文件。");
    return false;
  }
  // The callback receives the size of the new file alone, so adding it to the files already held
  // is the callback's task. With no callback set, any size is accepted.
  const std::string refusal = CheckTotalSize ? CheckTotalSize(size) : "";
  if (!refusal.empty()) {
    common::Warn(refusal);
    return false;
  }
  AddChip(row_.AddFile(path, size));
  return true;
}

void TFrameFbzl::AddChip(size_t index) {
  const nlohmann::json& entry = row_.Entries()[index];
  const std::string unique = AttachmentUniqueName();
  auto* chip = vcl::Create<vcl::TPanel>(this);
  chip->SetName("pnl_" + unique);
  chip->SetParent(sbFiles);
  chip->SetCaption("");
  chip->SetBevelOuter(vcl::bvNone);
  chip->SetParentBackground(false);
  chip->SetColor(vcl::clWhite);
  // Index 0 becomes tag 1, which keeps the first chip apart from a control whose Tag still has its
  // default of 0.
  chip->SetTag(static_cast<intptr_t>(index) + 1);
  auto* label = vcl::Create<vcl::TLabel>(this);
  label->SetName("lab_" + unique);
  label->SetParent(chip);
  label->Font().SetName("微软雅黑");
  label->Font().SetSize(9);
  label->Font().SetColor(common::kGridLinkColor);
  label->SetTransparent(true);
  label->SetCaption(entry.value("caption", std::string()));
  const std::string path = entry.value("path", std::string());
  label->SetHint(path);
  label->SetShowHint(true);
  label->SetCursor(vcl::crHandPoint);
  label->SetLeft(4);
  // The path is captured by value because the handler outlives the entry reference. The file is
  // checked again at the click, as it may have gone since it was added.
  label->OnClick = [path](vcl::TObject*) {
    if (rtl::OwnRegularFileSize(path) < 0) common::Warn("文件[" + path + "]不存在");
    else win::ShellExecute(0, "open", path, "", "", win::SW_SHOWNORMAL);
  };
  // The 8 pixels are margins of 4 on either side. A label 100 wide gives a chip of 108; with the
  // picture, which starts at 106, the chip grows by the picture size plus 2 and again ends 4
  // pixels after its content.
  int width = label->Width() + 8;
  int height = label->Height();
  if (!readOnly_) {
    auto* image = vcl::Create<vcl::TImage>(this);
    image->SetName("img_" + unique);
    image->SetParent(chip);
    image->SetBounds(label->Left() + label->Width() + 2, 0, kChipPictureSize, kChipPictureSize);
    image->SetCursor(vcl::crHandPoint);
    DrawDeletePicture(*image);
    image->OnClick = [this, index](vcl::TObject*) { RemoveChip(index); };
    width += kChipPictureSize + 2;
    height = std::max(height, kChipPictureSize);
  }
  // The new chip goes after the rightmost visible one. Chips at 6 (width 100) and 112 (width 80)
  // put the next at 198; if the second is hidden, its place at 112 is used again.
  int left = kChipGap;
  for (const vcl::TPanel* other : chips_) {
    if (other->Visible()) left = std::max(left, other->Left() + other->Width() + kChipGap);
  }
  chip->SetBounds(left, (sbFiles->ClientHeight() - height - 8) / 2, width, height + 8);
  // Children centred vertically whatever the chip's height.
  chip->OnResize = [chip](vcl::TObject*) {
    for (int i = 0; i < chip->ControlCount(); ++i) {
      vcl::TControl* child = chip->Controls(i);
      child->SetTop((chip->Height() - child->Height()) / 2);
    }
  };
  // Called by hand because SetBounds ran before the handler was assigned, so the children have not
  // been centred yet.
  chip->OnResize(chip);
  // Skipped indexes are filled with null, which RemoveChip tests for.
  if (chips_.size() <= index) chips_.resize(index + 1, nullptr);
  chips_[index] = chip;
}

void TFrameFbzl::RemoveChip(size_t index) {
  if (index >= chips_.size() || chips_[index] == nullptr) return;
  row_.RemoveFile(index);
  // The chip is hidden, not freed, because this runs inside the click handler of the chip's own
  // picture. The frame owns the chip and frees it later.
  chips_[index]->SetVisible(false);
}

void TFrameFbzl::SetNameWidth(int width) { pnlName->SetWidth(width); }

void TFrameFbzl::pnlCzClick(vcl::TObject*) {
  std::unique_ptr<vcl::TOpenDialog, vcl::Freer> dialog(vcl::Create<vcl::TOpenDialog>(nullptr));
  dialog->SetFilter(fileFilter);
  if (!dialog->Execute()) return;
  // The result can be ignored, since AddFile has already told the user about a refusal.
  AddFile(dialog->FileName());
}

void TFrameFbzl::splResizeMoved(vcl::TObject*) {
  if (OnNameWidth) OnNameWidth(pnlName->Width());
}

}  // namespace velquor
