/*
 * Shows the group tree in a pop-up, paints the names itself and lets the user search and choose by
 * keyboard while the focus stays in an edit placed outside the form. LoadTree fills the tree
 * recursively. Typed text goes through ApplyFilter into words_, and match_ holds the node the
 * search stands on; painting, stepping between matches and choosing all read these two. Return or
 * a left click ends in Choose, which raises OnChosen, and then in Hide, which reaches SetVisible
 * and raises OnHidden. match_ points into the tree, so it must be reset whenever the nodes are
 * rebuilt.
 */
#include "velquor/widgets/group_tree_form.h"

#include <algorithm>

#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/nuv_unicode_edit.h"
#include "grid/virtual_string_tree.h"
#include "rtl/update_scope.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/text_layout.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/virtual_keys.h"
#include "velquor/core/tree_level_indent.h"
#include "velquor/widgets/stored_groups.h"
#include "velquor/widgets/wide_text_fit.h"
#include "win/messages.h"
#include "win/window.h"

namespace velquor {

namespace {
constexpr char kGroupTreeLoadingHint[] = "正在加载分组信息...";
constexpr int kExpandZone = 26;
constexpr int kNameGap = 5;
constexpr int kGroupTreeNodeHeight = 26;
constexpr int kRowsAboveChosen = 6;
constexpr vcl::TColor kMatchBack = 16365875;

// Loading runs with the main form disabled, the tree in an update and the wait hint shown, and puts all
// three right whatever happens.
class LoadingScope {
public:
  // Members are set up in the order they are declared: form disabled, update begun, hint shown. On
  // leaving, the form is enabled first, then the hint goes and the update ends last.
  explicit LoadingScope(grid::TVirtualStringTree& tree)
      : mainForm_(DisabledMainForm()), update_(tree), hint_(kGroupTreeLoadingHint) {}
  ~LoadingScope() {
    if (mainForm_) mainForm_->SetEnabled(true);
  }
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;

private:
  static vcl::TCustomForm* DisabledMainForm() {
    vcl::TCustomForm* mainForm = vcl::Application->MainForm();
    if (mainForm) mainForm->SetEnabled(false);
    return mainForm;
  }

  vcl::TCustomForm* mainForm_;
  rtl::UpdateScope<grid::TVirtualStringTree> update_;
  common::TWaitHint hint_;
};

std::vector<std::string> SearchWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  // The added blank closes the last word, so no extra step is needed after the loop. Runs of
  // blanks yield no empty words: " ab  c" gives "ab" and "c", and blanks alone give none.
  for (char c : text + ' ') {
    if (c != ' ') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

}  // namespace

TFrmGroupTree::TFrmGroupTree(vcl::TComponent* owner) : vcl::TPopupForm(owner) {
  SetColor(vcl::clWhite);
  SetBounds(0, 0, 200, 260);
  Font().SetName("微软雅黑");
  Font().SetSize(11);
  vstGroup_ = vcl::Create<grid::TVirtualStringTree>(this);
  vstGroup_->SetName("vstGroup");
  vstGroup_->SetParent(this);
  vstGroup_->SetAlign(vcl::alClient);
  vstGroup_->SetColor(vcl::clWhite);
  vstGroup_->Header().AddColumn();
  vstGroup_->SetDefaultNodeHeight(kGroupTreeNodeHeight);
  vstGroup_->SetOptions({grid::toFullRowSelect, grid::toShowButtons});
  vstGroup_->SetSelectionColor(16771276);
  vstGroup_->Font().SetName("微软雅黑");
  vstGroup_->Font().SetSize(11);
  // The names are painted by the form itself, with the search highlight.
  vstGroup_->OnGetText = [](vcl::TObject*, grid::PVirtualNode, int, grid::TVSTTextType, std::string& text) {
    text.clear();
  };
  vstGroup_->OnAfterCellPaint = [this](vcl::TObject*, vcl::TCanvas& canvas, grid::PVirtualNode node, int,
                                       const vcl::TRect& cell) { PaintName(canvas, node, cell); };
  vstGroup_->OnMouseMove = [this](vcl::TObject*, vcl::TShiftState, int x, int y) {
    if (grid::PVirtualNode node = vstGroup_->GetNodeAt(x, y)) vstGroup_->SetSelected(node, true);
  };
  vstGroup_->OnMouseUp = [this](vcl::TObject*, vcl::TMouseButton button, vcl::TShiftState, int x, int y) {
    if (button == vcl::mbLeft) ClickAt(x, y);
  };
  // The size of the wheel delta is ignored: one message moves the tree by one node, whichever the
  // device.
  vstGroup_->OnMouseWheel = [this](vcl::TObject*, vcl::TShiftState, int wheelDelta, int, int, bool& handled) {
    ScrollByNode(wheelDelta > 0 ? -1 : 1);
    handled = true;
  };
  // Hands the focus back to the edit, so that typing still searches after a click into the tree.
  vstGroup_->OnEnter = [this](vcl::TObject*) {
    if (edtUserInput_->CanFocus()) edtUserInput_->SetFocus();
  };
  edtUserInput_ = vcl::Create<controls::TNuvUnicodeEdit>(this);
  edtUserInput_->SetName("EdtUserInput");
  edtUserInput_->SetParent(this);
  // Outside the form's client area, so the edit takes keys without being seen. It stays disabled
  // until SetVisible shows the form.
  edtUserInput_->SetBounds(-200, -200, 100, 24);
  edtUserInput_->SetEnabled(false);
  edtUserInput_->OnChange = [this](vcl::TObject*) {
    ApplyFilter(TypedText());
    if (OnTyped) OnTyped();
  };
  edtUserInput_->OnKeyDown = [this](vcl::TObject*, uint16_t& key, vcl::TShiftState) { EditKeyDown(key); };
  edtUserInput_->OnKeyPress = [this](vcl::TObject*, char32_t& key) {
    if (key != U'\n') return;
    key = 0;
    ChooseCurrent();
  };
}

TFrmGroupTree::~TFrmGroupTree() = default;

const vcl::TComponentClass& TFrmGroupTree::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmGroupTree>("TFrmGroupTree", &vcl::TPopupForm::StaticClass());
  return cls;
}

void TFrmGroupTree::LoadTree() {
  widest_ = 0;
  TLoadRefresh refresh(kGroupTreeLoadingHint);
  vstGroup_->Clear();
  LoadingScope loading(*vstGroup_);
  // The old nodes are gone, so a match kept from an earlier search would point at a deleted node.
  ClearSearch();
  TGroupInfo none;
  none.Name = nullCaption_;
  // Added before the groups, so it is the first row of the tree.
  vstGroup_->AddChild(nullptr, none);
  LoadChildren(nullptr, -1, refresh);
}

// Adds the children of one group and calls itself for each of them. Groups at MaxGroupLevel are
// added but their children are not read: with a limit of 2, levels 0, 1 and 2 appear. The first
// call passes no parent node and id -1 for the top level.
void TFrmGroupTree::LoadChildren(grid::PVirtualNode parent, int parentId, TLoadRefresh& refresh) {
  refresh.Tick();
  ForEachChildGroup(parentId, [&](const TGroupInfo& group) {
    // The painted name starts one indent further in than its level, so a group of level 2 needs
    // three indents plus its text. SetVisible sizes the form by the widest result.
    const int width = vcl::MeasureText(Font(), group.Name).cx + kTreeLevelIndent * group.Level + kTreeLevelIndent;
    if (width > widest_) widest_ = width;
    grid::PVirtualNode node = vstGroup_->AddChild(parent, group);
    if (group.Level < MaxGroupLevel) LoadChildren(node, group.Id, refresh);
    vstGroup_->SetExpanded(node, true);
  });
}

// The caption is stored for the next LoadTree and also written into the entry already in the tree,
// so it may be called before or after loading.
void TFrmGroupTree::SetNullCaption(const std::string& caption) {
  nullCaption_ = caption;
  for (grid::PVirtualNode node = vstGroup_->GetFirst(); node; node = vstGroup_->GetNext(node)) {
    TGroupInfo* group = vstGroup_->GetNodeData<TGroupInfo>(node);
    if (group && !group->IsGroup && group->Id < 0) group->Name = caption;
  }
  vstGroup_->Invalidate();
}

const TGroupInfo* TFrmGroupTree::NodeGroup(grid::PVirtualNode node) const {
  return node ? vstGroup_->GetNodeData<TGroupInfo>(node) : nullptr;
}

std::vector<grid::PVirtualNode> TFrmGroupTree::ShownNodes() const {
  std::vector<grid::PVirtualNode> nodes;
  for (grid::PVirtualNode node = vstGroup_->GetFirstVisible(); node; node = vstGroup_->GetNextVisible(node)) {
    nodes.push_back(node);
  }
  return nodes;
}

int TFrmGroupTree::RowsShown() const {
  const grid::TVTHeader& header = vstGroup_->Header();
  const int room = vstGroup_->ClientHeight() - (header.Shown() ? header.Height() : 0);
  // A client height of 260 without a header holds 260 / 26 = 10 rows. At least 1 is returned, so a
  // very low tree still scrolls.
  return std::max(1, room / kGroupTreeNodeHeight);
}

void TFrmGroupTree::ScrollToRow(const std::vector<grid::PVirtualNode>& shown, int top) {
  if (shown.empty()) return;
  // With 30 nodes shown and room for 10, the last allowed top is 20, so a request for 25 ends at
  // 20 and leaves no blank space below.
  const int lastTop = std::max(0, static_cast<int>(shown.size()) - RowsShown());
  vstGroup_->SetTopNode(shown[static_cast<size_t>(std::clamp(top, 0, lastTop))]);
}

void TFrmGroupTree::ScrollToCentre(grid::PVirtualNode node) {
  const std::vector<grid::PVirtualNode> shown = ShownNodes();
  const auto at = std::find(shown.begin(), shown.end(), node);
  if (at == shown.end()) return;
  // For a node at index 15 and 10 rows, the top becomes 15 - 9 / 2 = 11, which puts the node in
  // the fifth row.
  ScrollToRow(shown, static_cast<int>(at - shown.begin()) - (RowsShown() - 1) / 2);
}

void TFrmGroupTree::ScrollByNode(int step) {
  const std::vector<grid::PVirtualNode> shown = ShownNodes();
  const auto top = std::find(shown.begin(), shown.end(), vstGroup_->TopNode());
  if (top == shown.end()) return;
  ScrollToRow(shown, static_cast<int>(top - shown.begin()) + step);
}

std::vector<grid::PVirtualNode> TFrmGroupTree::NodesInOrder() const {
  std::vector<grid::PVirtualNode> nodes;
  for (grid::PVirtualNode node = vstGroup_->GetFirst(); node; node = vstGroup_->GetNext(node)) nodes.push_back(node);
  return nodes;
}

// The first node with the id wins. Up to six visible rows are kept above it, fewer near the top of
// the tree. OnChosen is raised as for a click, but the form is not hidden and match_ is left
// alone.
void TFrmGroupTree::SelectById(int id) {
  for (grid::PVirtualNode node : NodesInOrder()) {
    if (NodeGroup(node)->Id != id) continue;
    grid::PVirtualNode top = node;
    for (int i = 0; i < kRowsAboveChosen; ++i) {
      grid::PVirtualNode above = vstGroup_->GetPreviousVisible(top);
      if (!above) break;
      top = above;
    }
    vstGroup_->SetTopNode(top);
    vstGroup_->SetSelected(node, true);
    Choose(node);
    return;
  }
}

// Words may stand anywhere in the name and in any order, and letter case counts. Without words
// nothing matches, and neither does an entry with a negative id.
bool TFrmGroupTree::Matches(grid::PVirtualNode node) const {
  const TGroupInfo* group = NodeGroup(node);
  if (words_.empty() || !group || group->Id < 0) return false;
  for (const std::string& word : words_) {
    if (group->Name.find(word) == std::string::npos) return false;
  }
  return true;
}

void TFrmGroupTree::ApplyFilter(const std::string& text) {
  words_ = SearchWords(text);
  match_ = nullptr;
  for (grid::PVirtualNode node : NodesInOrder()) {
    if (Matches(node)) {
      MakeCurrent(node);
      break;
    }
  }
  // Repaints even when nothing matched, since highlights of the previous words may still be on
  // screen.
  vstGroup_->Invalidate();
}

void TFrmGroupTree::MakeCurrent(grid::PVirtualNode node) {
  match_ = node;
  vstGroup_->SetSelected(node, true);
  // Has to come before ScrollToCentre, which looks only among the shown nodes and does nothing for
  // one inside a closed branch.
  vstGroup_->ScrollIntoView(node);  // opens its parents
  ScrollToCentre(node);
  vstGroup_->Invalidate();
}

// Searches from the node after the current match to the end without wrapping round; on the last
// match nothing changes.
void TFrmGroupTree::NextMatch() {
  if (!match_) return;
  for (grid::PVirtualNode node = vstGroup_->GetNext(match_); node; node = vstGroup_->GetNext(node)) {
    if (Matches(node)) return MakeCurrent(node);
  }
}

void TFrmGroupTree::PrevMatch() {
  if (!match_) return;
  // Walks from the top and remembers the latest match before the current one, so on the first
  // match nothing is found and the position stays.
  grid::PVirtualNode found = nullptr;
  for (grid::PVirtualNode node : NodesInOrder()) {
    if (node == match_) break;
    if (Matches(node)) found = node;
  }
  if (found) MakeCurrent(found);
}

bool TFrmGroupTree::ChooseCurrent() {
  grid::PVirtualNode chosen = match_;
  if (!chosen) {
    for (grid::PVirtualNode node : NodesInOrder()) {
      // The id test passes over the "none" entry, which can therefore be chosen by a click but not
      // by Return.
      if (vstGroup_->Selected(node) && NodeGroup(node)->Id >= 0) {
        chosen = node;
        break;
      }
    }
  }
  if (!chosen) return false;
  Choose(chosen);
  Hide();
  return true;
}

// On a node with children, the strip holding the expand button is left to the tree. For a
// top-level branch with cell.Left 0, x up to 26 does not choose and 27 does; a node without
// children can be clicked across the whole column.
void TFrmGroupTree::ClickAt(int x, int y) {
  const grid::PVirtualNode node = vstGroup_->GetNodeAt(x, y);
  if (!node) return;
  const vcl::TRect cell = vstGroup_->ColumnRect(0);
  if (x < cell.Left || x >= cell.Right) return;
  const int expandZone = cell.Left + kTreeLevelIndent * vstGroup_->GetNodeLevel(node) + kExpandZone;
  if (vstGroup_->HasChildren(node) && x <= expandZone) return;
  Choose(node);
  Hide();
}

// Builds the id path from the root down by putting each ancestor's id in front: group 12 under 7
// under 3 gives ",3,7,12,". The path is stored in the node's own record before OnChosen is raised,
// so the receiver gets it with the group.
void TFrmGroupTree::Choose(grid::PVirtualNode node) {
  TGroupInfo* group = vstGroup_->GetNodeData<TGroupInfo>(node);
  if (!group) return;
  std::string path = ",";
  std::vector<int> ids;
  for (grid::PVirtualNode p = node; p; p = p->Parent) {
    if (const TGroupInfo* g = NodeGroup(p)) ids.insert(ids.begin(), g->Id);
  }
  for (int id : ids) path += std::to_string(id) + ",";
  group->IdPath = path;
  if (OnChosen) OnChosen(*group);
}

std::string TFrmGroupTree::TypedText() const { return edtUserInput_->WideText(); }

// Leaves the text in the edit as it is; SetVisible empties that separately.
void TFrmGroupTree::ClearSearch() {
  match_ = nullptr;
  words_.clear();
}

// Return is handled whatever has been typed. The other keys act only while the form is visible and
// text is present, so arrows then step through matches instead of moving the caret. Setting key to
// 0 consumes it; unlisted keys return early and reach the edit.
void TFrmGroupTree::EditKeyDown(uint16_t& key) {
  if (key == win::VK_RETURN) {
    key = 0;
    ChooseCurrent();
    return;
  }
  if (!Visible() || TypedText().empty()) return;
  switch (key) {
    case win::VK_ESCAPE:
    case vcl::VK_DELETE:
      edtUserInput_->SetWideText("");
      break;
    case vcl::VK_LEFT:
    case vcl::VK_UP:
      PrevMatch();
      break;
    case vcl::VK_RIGHT:
    case vcl::VK_DOWN:
      NextMatch();
      break;
    default:
      return;
  }
  key = 0;
}

void TFrmGroupTree::PlaceBelow(const vcl::TControl& control) {
  const vcl::TPoint corner = control.ClientToScreen({0, control.Height()});
  SetBounds(corner.X, corner.Y, control.Width() + 20, Height());
}

// The search is reset and the width settled only on the change from hidden to shown; a repeated
// show just takes the focus again. On hiding, the edit is emptied and disabled before OnHidden is
// raised, and hiding an already hidden form raises nothing.
void TFrmGroupTree::SetVisible(bool visible) {
  const bool wasVisible = Visible();
  if (visible && !wasVisible) {
    ClearSearch();
    edtUserInput_->SetWideText("");
    // With a widest name of 200 and a form 200 wide, 200 < 220 holds, so the form becomes 248 wide
    // and the column 224.
    if (Width() < widest_ + 20) SetBounds(Left(), Top(), widest_ + 48, Height());
    vstGroup_->Header().Column(0).SetWidth(Width() - 24);
  }
  vcl::TPopupForm::SetVisible(visible);
  // The edit is enabled after the form is shown, because a control in a hidden form cannot take
  // the focus.
  if (visible) {
    edtUserInput_->SetEnabled(true);
    if (edtUserInput_->CanFocus()) edtUserInput_->SetFocus();
  } else if (wasVisible) {
    edtUserInput_->SetWideText("");
    edtUserInput_->SetEnabled(false);
    if (OnHidden) OnHidden();
  }
}

// The tree's own text is always empty, so this is where a name gets drawn. The background is
// filled only from the name's indent on, which leaves the area of the expand button untouched.
void TFrmGroupTree::PaintName(vcl::TCanvas& canvas, grid::PVirtualNode node, const vcl::TRect& cell) {
  const TGroupInfo* group = NodeGroup(node);
  if (!group) return;
  const int left = cell.Left + kTreeLevelIndent * vstGroup_->GetNodeLevel(node) + kTreeLevelIndent;
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
  canvas.Brush().SetColor(vstGroup_->Selected(node) ? vstGroup_->SelectionColor() : vstGroup_->Color());
  canvas.FillRect({left, cell.Top, cell.Right, cell.Bottom});
  canvas.Font().Assign(vstGroup_->Font());
  const int x = left + kNameGap;
  const int y = cell.Top + (cell.Bottom - cell.Top - canvas.TextHeight("A")) / 2;
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  canvas.TextOut(x, y, group->Name);
  // Other matching nodes are highlighted too, not only the current one, but none while no match is
  // set.
  if (!match_ || !Matches(node)) return;
  for (const std::string& word : words_) {
    // Matches has just found every word in this name, so the position is valid. Only the first
    // occurrence of each word is marked, at the width of the text before it: in "abcb" the word
    // "b" is drawn after "a".
    const size_t at = group->Name.find(word);
    const int wordX = x + canvas.TextWidth(group->Name.substr(0, at));
    canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
    canvas.Brush().SetColor(kMatchBack);
    canvas.Font().SetColor(vcl::clWhite);
    canvas.TextOut(wordX, y, word);
    canvas.Font().SetColor(vstGroup_->Font().Color());
  }
}

}  // namespace velquor
