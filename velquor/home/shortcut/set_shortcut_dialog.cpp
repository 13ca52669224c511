/*
 * Shows the menu tree with check images and saves the ticked entries. InitUI has the service
 * refresh its tree, builds a ShortcutChoice over it and fills the tree control with one node per
 * listed entry. A node stores only its index into the choice, so texts, images and clicks all go
 * through choice_ and a new choice needs new nodes. Failures inside the form's handlers are logged
 * and go no further.
 */
#include "velquor/home/shortcut/set_shortcut_dialog.h"

#include <exception>
#include <string>

#include "common/intf/syspzxx_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/frm_SetShortcut_bind.h"
#include "grid/image_list_glyphs.h"
#include "grid/virtual_string_tree.h"
#include "rtl/update_scope.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/image_list.h"
#include "velquor/core/form_classes.h"
#include "velquor/widgets/drawn_pictures.h"

namespace velquor {

namespace {

constexpr int kShortcutTreeNodeHeight = 24;
constexpr int kShortcutTreeHeaderHeight = 44;
constexpr int kColumnRoom = 40;  // the column is the tree's width less this
constexpr vcl::TColor kDisabledFill = 15132390;
constexpr vcl::TColor kDisabledFrame = 13421772;

void LogFailure(const char* where, const std::exception& e) {
  common::LogError(std::string("[Tfrm_SetShortcut.") + where + "]" + e.what());
}

// Picture 3: a greyed box, for an entry that cannot be ticked.
void AddDisabledPicture(vcl::TImageList& list) {
  AddDrawnPicture(list, [](vcl::TCanvas& canvas, int x, int y) {
    canvas.Pen().SetColor(kDisabledFrame);
    canvas.Brush().SetColor(kDisabledFill);
    // The box keeps one pixel free at the left and top of its picture: for a picture starting at x
    // = 16 its corners lie at 17 and 31.
    canvas.Rectangle(x + 1, y + 1, x + 15, y + 15);
  });
}

}  // namespace

Tfrm_SetShortcut::Tfrm_SetShortcut(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::Bindfrm_SetShortcut(*this);
}

Tfrm_SetShortcut::~Tfrm_SetShortcut() = default;

const vcl::TComponentClass& Tfrm_SetShortcut::StaticClass() {
  // Built at the first call and then kept, so the returned reference stays valid and is the same
  // one for every caller.
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<Tfrm_SetShortcut>("Tfrm_SetShortcut", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void Tfrm_SetShortcut::LoadLayout() { LoadVelquorLayout(*this); }

void Tfrm_SetShortcut::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  SetUpTree();
}

// Runs once from FormCreate, before any choice exists. The callbacks look their entry up when they
// are called, so they can be set this early and need no change when InitUI replaces the choice.
void Tfrm_SetShortcut::SetUpTree() {
  // The order of the pictures is fixed by ShortcutChoice::ImageIndex, which answers 0, 1 or 3; the
  // empty picture fills place 2 so that the greyed box lands on 3. A list that already has
  // pictures is left alone, as a second set would only be appended.
  if (ilGridCheck->Count() == 0) {
    AddCheckBoxPictures(*ilGridCheck);
    AddEmptyPicture(*ilGridCheck);
    AddDisabledPicture(*ilGridCheck);
  }
  // The tree is handed a bare pointer, so the form keeps the adapter alive for as long as the tree
  // draws with it.
  glyphs_ = std::make_unique<grid::ImageListGlyphs>(*ilGridCheck);
  vtMenuList->SetImages(glyphs_.get());
  vtMenuList->SetOptions({grid::toFullRowSelect, grid::toShowButtons, grid::toHideRootButtons});
  // With the selection in the background colour, a clicked row looks like the others and only the
  // check image shows a state.
  vtMenuList->SetSelectionColor(vtMenuList->Color());
  vtMenuList->SetDefaultNodeHeight(kShortcutTreeNodeHeight);
  // The header has no caption to show: its band is left out.
  vtMenuList->Header().SetHeight(kShortcutTreeHeaderHeight);
  vtMenuList->Header().SetOptions({});
  vtMenuList->Header().AddColumn();
  vtMenuList->OnGetText = [this](vcl::TObject*, grid::PVirtualNode node, int, grid::TVSTTextType,
                                 std::string& text) {
    try {
      // The node may have no entry, which gives an empty text. A DISPLAYNAME that is not a string
      // makes value() throw, and the handler then logs it and leaves the text as it was passed in.
      const ShortcutNode* shortcut = NodeOf(node);
      text = shortcut != nullptr ? shortcut->entry->value("DISPLAYNAME", std::string()) : std::string();
    } catch (const std::exception& e) {
      LogFailure("vtMenuListGetText", e);
    }
  };
  vtMenuList->OnGetImageIndex = [this](vcl::TObject*, grid::PVirtualNode node, grid::TVTImageKind, int, bool&,
                                       int& index) {
    try {
      const ShortcutNode* shortcut = NodeOf(node);
      // Without an entry the index stays as the tree passed it in.
      if (shortcut != nullptr) index = ShortcutChoice::ImageIndex(*shortcut->entry);
    } catch (const std::exception& e) {
      LogFailure("vtMenuListGetImageIndex", e);
    }
  };
  vtMenuList->OnMouseUp = [this](vcl::TObject*, vcl::TMouseButton button, vcl::TShiftState, int x, int y) {
    if (button == vcl::mbLeft) vtMenuListClick(x, y);
  };
}

void Tfrm_SetShortcut::FormShow(vcl::TObject* sender) {
  try {
    dialogs::Tfrm_CustomedDlg::FormShow(sender);
    // The width is taken here and not in SetUpTree, so it follows the tree's size at the time of
    // showing.
    vtMenuList->Header().Column(0).SetWidth(vtMenuList->Width() - kColumnRoom);
    InitUI(false);
  } catch (const std::exception& e) {
    LogFailure("FormShow", e);
  }
}

// The refresh must come before the choice is built, because ShortcutChoice counts the ticks in its
// constructor and keeps pointers into the tree. The nodes and counters follow last, as both read
// the new choice.
void Tfrm_SetShortcut::InitUI(bool useDefault) {
  try {
    auto service = common::GetISyspzxxIntf();
    const int limit = service->GetHomepageShortcutCount();
    service->RefreshAllMenuItems(useDefault);
    nlohmann::json* tree = nullptr;
    service->GetMenuTree(tree);
    // Stands in when the service gives no tree. An empty array yields no nodes, so no pointer into
    // this local is left behind when the function returns.
    nlohmann::json none = nlohmann::json::array();
    choice_ = std::make_unique<ShortcutChoice>(tree != nullptr ? *tree : none, limit);
    InitVst();
    UpdateCounters();
  } catch (const std::exception& e) {
    LogFailure("InitUI", e);
  }
}

// Every visible entry becomes a node holding its place in the choice, under the last node one level up;
// nodes with children are shown open.
void Tfrm_SetShortcut::InitVst() {
  try {
    rtl::UpdateScope update(*vtMenuList);
    vtMenuList->Clear();
    std::vector<grid::PVirtualNode> parents;
    const auto& nodes = choice_->Nodes();
    for (size_t index = 0; index < nodes.size(); ++index) {
      // Cutting the list to the entry's level leaves just its ancestors. For levels 0, 1, 1, 0 the
      // third entry cuts it back to the first one and becomes a sibling of the second, and the
      // fourth empties it and becomes a root. Parents come before children, so a level rises by at
      // most one and the resize never pads with null nodes.
      parents.resize(static_cast<size_t>(nodes[index].level));
      grid::PVirtualNode parent = parents.empty() ? nullptr : parents.back();
      // The index is stored as size_t, and GetNodeData must ask for that same type.
      grid::PVirtualNode node = vtMenuList->AddChild(parent, index);
      if (parent != nullptr) vtMenuList->SetExpanded(parent, true);
      parents.push_back(node);
    }
  } catch (const std::exception& e) {
    LogFailure("InitVst", e);
  }
}

void Tfrm_SetShortcut::UpdateCounters() {
  lblTotal->SetCaption(std::to_string(choice_ != nullptr ? choice_->Limit() : 0));
  lblGx->SetCaption(std::to_string(choice_ != nullptr ? choice_->Count() : 0));
}

int Tfrm_SetShortcut::NodeLevel(grid::PVirtualNode node) const { return vtMenuList->GetNodeLevel(node); }

// Null for a node without data, before the first InitUI, or for an index past the current list.
// The pointer is good only until choice_ is replaced.
const ShortcutNode* Tfrm_SetShortcut::NodeOf(grid::PVirtualNode node) const {
  const size_t* index = vtMenuList->GetNodeData<size_t>(node);
  if (index == nullptr || choice_ == nullptr || *index >= choice_->Nodes().size()) return nullptr;
  return &choice_->Nodes()[*index];
}

// The height y picks the node, while x is passed on to ClickAt, which decides whether it hit the
// check image.
void Tfrm_SetShortcut::vtMenuListClick(int x, int y) {
  try {
    grid::PVirtualNode node = vtMenuList->GetNodeAt(x, y);
    const size_t* index = vtMenuList->GetNodeData<size_t>(node);
    if (index == nullptr || choice_ == nullptr) return;
    const ShortcutChoice::Click click = choice_->ClickAt(*index, x);
    if (click == ShortcutChoice::Click::Ignored) return;
    // No return follows the message: the tick has already been taken back, and the repaint and
    // counters below then show that state.
    if (click == ShortcutChoice::Click::OverLimit) {
      common::GetIUIService()->ShowInfo(ShortcutChoice::LimitMessage(choice_->Limit()), 0);
    }
    vtMenuList->Invalidate();
    UpdateCounters();
  } catch (const std::exception& e) {
    LogFailure("vtMenuListClick", e);
  }
}

void Tfrm_SetShortcut::btnDefaultClick(vcl::TObject*) { InitUI(true); }

void Tfrm_SetShortcut::btnDownloadClick(vcl::TObject*) {
  try {
    if (choice_ == nullptr) return;
    // Clicks are not the only source of ticks: those that came with the tree are counted as they
    // are. Four loaded ticks under a limit of 3 therefore stop the save here.
    if (choice_->Count() > choice_->Limit()) {
      common::GetIUIService()->ShowInfo(ShortcutChoice::LimitMessage(choice_->Limit()), 0);
      return;
    }
    auto service = common::GetISyspzxxIntf();
    // The modal result is set only when the service accepts, so after a refusal the dialog stays
    // open with its ticks.
    if (service->SaveHomepageSetting(choice_->CheckedEntries())) {
      SetModalResult(vcl::mrOk);
      return;
    }
    rtl::ComPtr<common::IErrorInfo> error;
    service->GetErrorInfo(error);
    common::GetIUIService()->ShowInfo(error != nullptr ? error->GetMessage() : std::string(), 0);
  } catch (const std::exception& e) {
    LogFailure("btnDownloadClick", e);
  }
}

void Tfrm_SetShortcut::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

// An exception while creating or running the dialog is logged and gives false, so the caller sees
// it as if the user had cancelled.
bool ShowSetShortcut() {
  try {
    std::unique_ptr<Tfrm_SetShortcut, vcl::Freer> dialog(vcl::Create<Tfrm_SetShortcut>(nullptr));
    return dialog->ShowModal() == vcl::mrOk;
  } catch (const std::exception& e) {
    common::LogError("[ShowSetShortcut]" + std::string(e.what()));
    return false;
  }
}

}  // namespace velquor
