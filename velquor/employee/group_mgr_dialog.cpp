/*
 * Edits the group tree in a modal dialog while the group store is inside a transaction.
 * ShowGroupMgr opens the transaction; naming, deleting and importing write to the store at once,
 * and Commit makes the changes lasting and starts the next transaction. Whatever is left open at
 * the end is rolled back. A node with id -1 is known only to the tree, and gets its id from
 * StoreNode once it and its parents are named. One edit box, edtName_, floats over the row being
 * renamed, and the enabled state of btnSave serves as the mark of unsaved changes.
 */
#include "velquor/employee/group_mgr_dialog.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "common/intf/group_service_intf.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "common/str_order_list.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "controls/pop_menu_control.h"
#include "forms/FrmGroupMgr_bind.h"
#include "grid/virtual_string_tree.h"
#include "office/workbook.h"
#include "rtl/strings.h"
#include "vcl/controls/menu_item.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/controls/popup_menu.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/application.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/tree_level_indent.h"
#include "velquor/widgets/group_levels.h"
#include "velquor/widgets/stored_groups.h"
#include "common/wait_hint.h"
#include "win/path.h"

namespace velquor {

namespace {
constexpr int kGroupMgrNodeHeight = 44;
constexpr int kNameEditOffset = 26;
constexpr int kNameEditWidth = 304;
constexpr int kNameEditHeight = 28;
constexpr int kFrameWidth = 320;
constexpr int kFiveLevelExtra = 40;
constexpr char kGroupMgrLoadingHint[] = "加载中，请稍候...";
constexpr vcl::TColor kUnsavedColor = 10066329;
constexpr vcl::TColor kSaveTimeColor = 6710886;
constexpr vcl::TColor kBarColor = 2763306;
constexpr vcl::TColor kActionColor = 16024898;
constexpr vcl::TColor kFrameColor = 14210001;
constexpr char kGroupImportTemplate[] = "Templates\\Import\\分组数据导入模板.xlsx";
constexpr char kTemplateName[] = "分组数据导入模板.xlsx";
constexpr char kXlsx[] = ".xlsx";

const char* const kPlaceholderNames[] = {"添加一级分组", "添加二级分组", "添加三级分组", "添加四级分组", "添加五级分组"};

struct ColumnSpec {
  int width;
  vcl::TAlignment align;
};
// The position here is the column index: CreateTree adds the columns in this order and FormCreate
// reads the width by gmcName, so the order must agree with the gmc constants.
constexpr ColumnSpec kGroupMgrColumns[] = {
    {380, vcl::taLeftJustify}, {220, vcl::taCenter}, {130, vcl::taRightJustify}, {18, vcl::taCenter},
    {60, vcl::taLeftJustify}};

// The form is disabled and the hint shown for the scope; both put right whatever happens.
class BusyScope {
public:
  BusyScope(vcl::TForm& form, const char* hint) : form_(form), hint_(hint) { form_.SetEnabled(false); }
  ~BusyScope() { form_.SetEnabled(true); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

private:
  vcl::TForm& form_;
  common::TWaitHint hint_;
};

std::string RunningAppFolder() {
  auto platform = common::GetIPlatformManager();
  std::string appCode, folder;
  platform->GetAppCode(appCode);
  platform->GetSubAppFolder(appCode, folder);
  return folder;
}

// The extension is added, not replaced: a.XLSX stays as it is, a.xls becomes a.xls.xlsx.
std::string WithXlsx(const std::string& name) {
  return rtl::SameText(win::ExtractFileExt(name), kXlsx) ? name : name + kXlsx;
}

// Keeps the progress view open for its lifetime and closes it also when an import throws. The
// functions from Steps hold this object's address, so they must not outlive it.
class ProgressScope {
public:
  ProgressScope() {
    common::GetIUIService()->GetProgress(progress_);
    progress_->ShowProgress("导入中", 100, "进度");
  }
  ~ProgressScope() {
    progress_->SetPosition(100);
    progress_->CloseProgress();
  }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;
  TGroupImportProgress Steps() {
    return {[this](const std::string& caption, int maximum) {
              progress_->SetCaption(caption);
              progress_->SetMax(maximum);
              progress_->SetPosition(0);
            },
            [this] { progress_->StepIt(); }};
  }

private:
  rtl::ComPtr<host::IProgressView> progress_;
};
}  // namespace

TFrmGroupMgr::TFrmGroupMgr(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmGroupMgr(*this);
}

const vcl::TComponentClass& TFrmGroupMgr::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmGroupMgr>("TFrmGroupMgr", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmGroupMgr::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmGroupMgr::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  fiveLevels_ = RunningWithFiveLevelGroups();
  maxGroupLevel_ = fiveLevels_ ? kFiveLevelMaxGroupLevel : kDefaultMaxGroupLevel;
  CreateTree();
  CreateImportMenu();
  // The window, the label and the name column grow by the same amount, the column from 380 to 420.
  // This has to follow CreateTree, which makes the column.
  if (fiveLevels_) {
    SetBounds(Left(), Top(), Width() + kFiveLevelExtra, Height());
    lblName->SetWidth(lblName->Width() + kFiveLevelExtra);
    vstGroup_->Header().Column(gmcName).SetWidth(kGroupMgrColumns[gmcName].width + kFiveLevelExtra);
  }
}

void TFrmGroupMgr::CreateTree() {
  vstGroup_ = vcl::Create<grid::TVirtualStringTree>(this);
  vstGroup_->SetName("vstGroup");
  vstGroup_->SetParent(pnlTree);
  vstGroup_->SetAlign(vcl::alClient);
  vstGroup_->SetColor(vcl::clWhite);
  vstGroup_->SetDefaultNodeHeight(kGroupMgrNodeHeight);
  vstGroup_->SetOptions({grid::toShowButtons});
  vstGroup_->Font().SetName("微软雅黑");
  vstGroup_->Font().SetHeight(-14);
  for (const ColumnSpec& spec : kGroupMgrColumns) {
    auto& column = vstGroup_->Header().AddColumn();
    column.SetWidth(spec.width);
    column.SetAlignment(spec.align);
  }
  vstGroup_->OnGetText = [this](vcl::TObject*, grid::PVirtualNode node, int column, grid::TVSTTextType,
                                std::string& text) { text = CellText(node, column); };
  vstGroup_->OnPaintText = [this](vcl::TObject*, vcl::TCanvas& canvas, grid::PVirtualNode node, int column,
                                  grid::TVSTTextType) {
    const TGroupInfo* group = NodeGroup(node);
    if (column == gmcName && group && group->Id == -1) canvas.Font().SetColor(kUnsavedColor);
    if (column == gmcSaveTime) canvas.Font().SetColor(kSaveTimeColor);
    if (column == gmcBar) canvas.Font().SetColor(kBarColor);
    if (column == gmcAddChild || column == gmcDelete) canvas.Font().SetColor(kActionColor);
  };
  vstGroup_->OnAfterCellPaint = [this](vcl::TObject*, vcl::TCanvas& canvas, grid::PVirtualNode node, int column,
                                       const vcl::TRect& cell) { PaintCell(canvas, node, column, cell); };
  vstGroup_->OnMouseUp = [this](vcl::TObject*, vcl::TMouseButton button, vcl::TShiftState, int x, int y) {
    if (button != vcl::mbLeft) return;
    const grid::THitInfo hit = vstGroup_->GetHitTestInfoAt(x, y);
    if (hit.HitNode) CellClicked(hit.HitNode, hit.HitColumn, x);
  };
  vstGroup_->OnMouseMove = [this](vcl::TObject*, vcl::TShiftState, int x, int y) {
    const grid::THitInfo hit = vstGroup_->GetHitTestInfoAt(x, y);
    const TGroupInfo* group = NodeGroup(hit.HitNode);
    // The hand marks the two action cells under the same level limit as CellClicked; on the
    // deepest level the add cell is empty and a click there does nothing.
    const bool action = group && (hit.HitColumn == gmcDelete ||
                                  (hit.HitColumn == gmcAddChild && group->Level != maxGroupLevel_));
    vstGroup_->SetCursor(action ? vcl::crHandPoint : vcl::crDefault);
  };
  // The box sits at coordinates worked out when it was opened, so a resize closes it and takes
  // over its text.
  vstGroup_->OnResize = [this](vcl::TObject*) { CommitNameEdit(); };
  edtName_ = vcl::Create<controls::TNuvUnicodeEdit>(this);
  edtName_->SetName("edtName");
  edtName_->SetParent(vstGroup_);
  edtName_->SetMaxLength(kGroupNameMaxChars);
  edtName_->SetVisible(false);
  edtName_->OnExit = [this](vcl::TObject*) { CommitNameEdit(); };
}

void TFrmGroupMgr::CreateImportMenu() {
  pmImport_ = vcl::Create<vcl::TPopupMenu>(this);
  const std::pair<const char*, const char*> entries[] = {{"miImportFile", "导入文件"}, {"miTemplate", "模板下载"}};
  for (const auto& [name, caption] : entries) {
    auto* item = vcl::Create<vcl::TMenuItem>(this);
    item->SetName(name);
    item->SetCaption(caption);
    const bool importing = std::string(name) == "miImportFile";
    item->OnClick = [this, importing](vcl::TObject*) { importing ? ImportFile() : DownloadTemplate(); };
    pmImport_->Items().Add(item);
  }
  ppImport_ = vcl::Create<controls::TPopControl>(this);
  ppImport_->SetName("ppImport");
  ppImport_->SetParent(pnlTools);
  ppImport_->SetBounds(btnNew->Left() + btnNew->Width() + 10, btnNew->Top(), 110, btnNew->Height());
  ppImport_->SetText("批量导入");
  FillPopListFromMenu(importList_, *pmImport_, *ppImport_);
  ppImport_->OnPopSelect = [this](vcl::TObject*, const controls::TPopRec* entry) { ClickMenuItemByName(*this, entry); };
}

void TFrmGroupMgr::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  LoadTree();
}

TGroupInfo* TFrmGroupMgr::NodeGroup(grid::PVirtualNode node) const {
  return node ? vstGroup_->GetNodeData<TGroupInfo>(node) : nullptr;
}

// Rebuilds the tree from the store. The edited node is forgotten before its box is hidden and the
// tree cleared, so a focus change on hiding finds no node to write to, and text still in the box
// is dropped; callers that want it must run CommitNameEdit first.
void TFrmGroupMgr::LoadTree() {
  editNode_ = nullptr;
  edtName_->SetVisible(false);
  vstGroup_->Clear();
  BusyScope busy(*this, kGroupMgrLoadingHint);
  TLoadRefresh refresh(kGroupMgrLoadingHint);
  LoadChildren(nullptr, -1, refresh);
  if (vstGroup_->RootNodeCount() == 0) {
    // An empty tree starts with one chain of prompts, each under the one before, down to the
    // default depth even in five-level mode.
    grid::PVirtualNode node = AddPlaceholder(nullptr, 0);
    for (int level = 1; level <= kDefaultMaxGroupLevel; ++level) node = AddPlaceholder(node, level);
  }
}

void TFrmGroupMgr::LoadChildren(grid::PVirtualNode parent, int parentId, TLoadRefresh& refresh) {
  refresh.Tick();
  ForEachChildGroup(parentId, [&](TGroupInfo group) {
    group.FullName.clear();  // renames change it: the import computes it from the tree
    grid::PVirtualNode node = vstGroup_->AddChild(parent, group);
    if (group.Level < maxGroupLevel_) LoadChildren(node, group.Id, refresh);
    vstGroup_->SetExpanded(node, true);
  });
}

// The prompt text stands in as the name. The node keeps id -1 and stays out of the store until
// CommitNameEdit gives it a real name and sets IsGroup.
grid::PVirtualNode TFrmGroupMgr::AddPlaceholder(grid::PVirtualNode parent, int level) {
  TGroupInfo placeholder;
  placeholder.Name = kPlaceholderNames[level];
  placeholder.Level = level;
  grid::PVirtualNode node = vstGroup_->AddChild(parent, placeholder);
  if (parent) vstGroup_->SetExpanded(parent, true);
  return node;
}

std::string TFrmGroupMgr::CellText(grid::PVirtualNode node, int column) const {
  const TGroupInfo* group = NodeGroup(node);
  if (!group) return {};
  switch (column) {
    case gmcName:
      return group->Name;
    case gmcSaveTime:
      return group->SaveTime;
    case gmcAddChild:
      return group->Level != maxGroupLevel_ ? "添加子分组" : "";
    case gmcBar:
      return group->Level != maxGroupLevel_ ? "|" : "";
    case gmcDelete:
      return "删除";
    default:
      return {};
  }
}

void TFrmGroupMgr::PaintCell(vcl::TCanvas& canvas, grid::PVirtualNode node, int column, const vcl::TRect& cell) {
  if (column != gmcName || !NodeGroup(node)) return;
  const int left = cell.Left + kTreeLevelIndent * NodeGroup(node)->Level + kTreeLevelIndent;
  // The cell's text is already drawn at this point, so the clear brush keeps the frame from
  // covering it. Insets of 4 on both sides make the frame 312 wide out of 320.
  canvas.Pen().SetColor(kFrameColor);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  canvas.RoundRect(left + 4, cell.Top + 4, left + kFrameWidth - 4, cell.Bottom - 4, 5, 5);
}

void TFrmGroupMgr::CellClicked(grid::PVirtualNode node, int column, int x) {
  // Text from the previous edit is stored before the click acts, since the box is about to move or
  // its node may be deleted.
  CommitNameEdit();
  TGroupInfo* group = NodeGroup(node);
  if (!group) return;
  if (column == gmcName) {
    PlaceNameEdit(node, x);
  } else if (column == gmcAddChild && group->Level < maxGroupLevel_) {
    AddPlaceholder(node, group->Level + 1);
    vstGroup_->SetExpanded(node, true);
  } else if (column == gmcDelete && common::GetIUIService()->AskYesNo("确定要删除该分组吗？", 0)) {
    DeleteNode(node);
  }
}

void TFrmGroupMgr::PlaceNameEdit(grid::PVirtualNode node, int x) {
  const vcl::TRect cell = vstGroup_->ColumnRect(gmcName);
  const vcl::TRect row = vstGroup_->GetDisplayRect(node);
  const int left = cell.Left + kTreeLevelIndent * NodeGroup(node)->Level + kNameEditOffset;
  edtName_->SetBounds(left, row.Top + (row.Bottom - row.Top - kNameEditHeight) / 2, kNameEditWidth, kNameEditHeight);
  // A click beside the box opens nothing. At level 0 with the cell at 0 the box starts at 26, so x
  // from 22 to 338 counts.
  if (x < left - 4 || x > left + kNameEditWidth + 8) return;
  editNode_ = node;
  edtName_->SetWideText(NodeGroup(node)->Name);
  edtName_->SetVisible(true);
  edtName_->SelectAll();
  if (edtName_->CanFocus()) edtName_->SetFocus();
}

// Compares only within one parent and ignores letter case; the same name under another parent is
// accepted because the full names differ. Unnamed siblings count with their prompt text.
bool TFrmGroupMgr::SiblingHasName(grid::PVirtualNode node, const std::string& name) const {
  for (grid::PVirtualNode p = vstGroup_->GetPreviousSibling(node); p; p = vstGroup_->GetPreviousSibling(p)) {
    if (rtl::SameText(NodeGroup(p)->Name, name)) return true;
  }
  for (grid::PVirtualNode n = vstGroup_->GetNextSibling(node); n; n = vstGroup_->GetNextSibling(n)) {
    if (rtl::SameText(NodeGroup(n)->Name, name)) return true;
  }
  return false;
}

// Walks up to the root and puts each parent in front: C, B-C, A-B-C. The separator must stay the
// same as in SheetReader, or the import keys of stored groups would no longer match the sheet.
std::string TFrmGroupMgr::FullNameOf(grid::PVirtualNode node) const {
  std::string fullName;
  for (grid::PVirtualNode p = node; p; p = p->Parent) {
    fullName = fullName.empty() ? NodeGroup(p)->Name : NodeGroup(p)->Name + "-" + fullName;
  }
  return fullName;
}

void TFrmGroupMgr::CommitNameEdit() {
  // The null test covers a resize before CreateTree has made the box. Hiding the box before the
  // rest keeps a focus change, such as the one a warning causes, from running this a second time.
  if (!edtName_ || !edtName_->Visible()) return;
  edtName_->SetVisible(false);
  grid::PVirtualNode node = editNode_;
  editNode_ = nullptr;
  TGroupInfo* group = NodeGroup(node);
  const std::string name = rtl::Trim(edtName_->WideText());
  // An unchanged prompt counts as no name, so the node stays unnamed. A change of letter case
  // alone also counts as unchanged.
  if (!group || name.empty() || rtl::SameText(name, group->Name)) return;
  if (SiblingHasName(node, name)) {
    common::GetIUIService()->ShowWarning("已存在相同的分组名称。", 0);
    return;
  }
  group->IsGroup = true;
  group->Name = name;
  // Set before the store is touched, so that a name waiting for an unsaved parent also marks the
  // dialog as changed.
  btnSave->SetEnabled(true);
  if (node->Parent) {
    const TGroupInfo* parent = NodeGroup(node->Parent);
    if (parent->Id == -1) return;  // stored with its parent later
    group->ParentId = parent->Id;
  }
  StoreNode(node);
  vstGroup_->Invalidate();
}

// Id -1 means add, anything else update. AddGroup returns the new id in the record, and only then
// can children that were named earlier be stored: naming A over a waiting B adds A, then B with
// A's id.
void TFrmGroupMgr::StoreNode(grid::PVirtualNode node) {
  TGroupInfo* group = NodeGroup(node);
  auto store = common::GetIGroupService();
  nlohmann::json record{{"id", group->Id},
                        {"name", group->Name},
                        {"level", group->Level},
                        {"parentid", group->ParentId},
                        {"fullname", FullNameOf(node)}};
  if (group->Id != -1) {
    if (!store->UpdateGroup(record)) throw rtl::Exception(store->GetErrorMsg());
    return;
  }
  if (!store->AddGroup(record)) throw rtl::Exception(store->GetErrorMsg());
  group->Id = record.value("id", -1);
  StoreNamedChildren(node);
}

void TFrmGroupMgr::StoreNamedChildren(grid::PVirtualNode node) {
  const int parentId = NodeGroup(node)->Id;
  for (grid::PVirtualNode child = vstGroup_->GetFirstChild(node); child; child = vstGroup_->GetNextSibling(child)) {
    TGroupInfo* group = NodeGroup(child);
    // Prompts and stored groups are passed over. A named group under an unnamed child is not
    // reached here and is left for CanSave to report.
    if (!group->IsGroup || group->Id != -1) continue;
    group->ParentId = parentId;
    StoreNode(child);
  }
}

void TFrmGroupMgr::DeleteNode(grid::PVirtualNode node) {
  if (editNode_ && (editNode_ == node)) editNode_ = nullptr;
  const int id = NodeGroup(node)->Id;
  if (id != -1) {
    auto store = common::GetIGroupService();
    // The store goes first: if it refuses, the exception leaves the node in the tree. A node that
    // was never stored leaves the tree without marking a change.
    if (!store->DeleteGroup(id)) throw rtl::Exception(store->GetErrorMsg());
    btnSave->SetEnabled(true);
  }
  vstGroup_->DeleteNode(node);
}

// A named group still without an id has an unnamed group above it. Prompts without a name do not
// stop a save and are dropped when the tree is reloaded.
bool TFrmGroupMgr::CanSave() {
  for (grid::PVirtualNode node = vstGroup_->GetFirst(); node; node = vstGroup_->GetNext(node)) {
    const TGroupInfo* group = NodeGroup(node);
    if (group->IsGroup && group->Id == -1) {
      common::GetIUIService()->ShowWarning("存在上级分组为空的子分组，不能保存。", 0);
      return false;
    }
  }
  return true;
}

// Both ways out begin a new transaction, because later edits write to the store at once. saved_ is
// set before the reload, so a failing reload does not hide that the data was stored.
void TFrmGroupMgr::Commit() {
  auto store = common::GetIGroupService();
  try {
    common::TWaitHint hint("正在保存请稍候...");
    if (!store->EndTransaction(true)) throw rtl::Exception(store->GetErrorMsg());
    saved_ = true;
    LoadTree();
  } catch (...) {
    btnSave->SetEnabled(false);
    store->BeginTransaction();
    throw;
  }
  btnSave->SetEnabled(false);
  store->BeginTransaction();
  common::GetIUIService()->ShowInfo("保存成功。", 0);
}

void TFrmGroupMgr::btnSaveClick(vcl::TObject*) {
  CommitNameEdit();
  if (CanSave()) Commit();
}

void TFrmGroupMgr::btnNewClick(vcl::TObject*) {
  CommitNameEdit();
  grid::PVirtualNode node = AddPlaceholder(nullptr, 0);
  vstGroup_->SetFocusedNode(node);
}

bool TFrmGroupMgr::CloseQuery() {
  CommitNameEdit();
  // Answering no closes the dialog, and ShowGroupMgr then rolls the changes back. A yes that
  // CanSave turns down keeps it open.
  if (btnSave->Enabled()) {
    const int32_t answer = common::GetIUIService()->AskYesNoCancel("分组信息已修改，是否保存", 0);
    if (answer == host::kAnswerCancel) return false;
    if (answer == host::kAnswerYes) {
      if (!CanSave()) return false;
      Commit();
    }
  }
  return dialogs::Tfrm_CustomedDlg::CloseQuery();
}

void TFrmGroupMgr::DownloadTemplate() {
  auto ui = common::GetIUIService();
  const std::string source = win::ResolvePathFrom(kGroupImportTemplate, RunningAppFolder());
  if (!win::FileExists(source)) {
    ui->ShowWarning("分组数据导入模板下载失败：模板文件不存在。", 0);
    return;
  }
  std::unique_ptr<vcl::TSaveDialog, vcl::Freer> dialog(vcl::Create<vcl::TSaveDialog>(nullptr));
  dialog->SetFilter("*.xlsx|*.xlsx");
  dialog->SetFileName(kTemplateName);
  if (!dialog->Execute()) return;
  const std::string target = WithXlsx(dialog->FileName());
  if (win::FileExists(target)) {
    ui->ShowWarning("\"" + target + "\"已经存在。", 0);
    return;
  }
  try {
    if (!common::CopyToNewFile(source, target)) {
      ui->ShowWarning("\"" + target + "\"已经存在。", 0);
      return;
    }
    std::string error;
    auto book = office::OpenWorkbook(target, error);
    if (!book) throw rtl::Exception(error);
    if (book->SheetCount() > 3) {
      // Delete the later one first, so that the earlier index still holds.
      if (fiveLevels_) {
        // With four sheets this leaves 1 and 3, the other branch 0 and 2. The first one left is
        // the sheet ImportGroups reads back.
        book->DeleteSheet(2);
        book->DeleteSheet(0);
      } else {
        book->DeleteSheet(3);
        book->DeleteSheet(1);
      }
      if (!book->SaveAs(target, error)) throw rtl::Exception(error);
    }
  } catch (const std::exception&) {
    ui->ShowInfo("模板下载失败。", 0);
    return;
  }
  ui->ShowInfo("模板下载成功。", 0);
}

void TFrmGroupMgr::ImportFile() {
  std::unique_ptr<vcl::TOpenDialog, vcl::Freer> dialog(vcl::Create<vcl::TOpenDialog>(nullptr));
  dialog->SetFilter("Excel文件(*.xlsx)|*.xlsx|Excel文件(*.xls)|*.xls");
  if (!dialog->Execute()) return;
  SetEnabled(false);
  const std::string reason = ImportGroups(dialog->FileName());
  // Reached after a failed import too, since ImportGroups returns a reason for the exceptions it
  // catches.
  SetEnabled(true);
  auto ui = common::GetIUIService();
  if (!reason.empty()) {
    ui->ShowWarning("导入失败：" + reason, 0);
    return;
  }
  LoadTree();
  ui->ShowInfo("分组数据成功导入。", 0);
}

std::string TFrmGroupMgr::ImportGroups(const std::string& path) {
  importNodes_.clear();
  ProgressScope progress;
  try {
    std::string error;
    auto book = office::OpenWorkbook(path, error);
    if (!book || book->SheetCount() == 0) throw rtl::Exception(error.empty() ? "文件中没有工作表" : error);
    importNodes_ = ReadGroupSheet(*book->GetSheet(0), fiveLevels_, progress.Steps());
    common::TStrOrderList index;
    IndexStoredGroups(index);
    const int fresh = MatchStoredGroups(importNodes_, index);
    // With none new, every node was matched and there is nothing to insert. Inserted groups are
    // still inside the open transaction, so the user has to save them.
    if (fresh > 0) {
      TGroupImportProgress steps = progress.Steps();
      steps.Start("数据入库中", fresh);
      if (InsertNewGroups(importNodes_, steps) > 0) btnSave->SetEnabled(true);
    }
    return {};
  } catch (const EGroupImport& e) {
    // These messages name a fault in the sheet and are returned as they are; other exceptions get
    // a prefix. The narrower handler has to come first, or the general one would take both.
    return e.Message();
  } catch (const std::exception& e) {
    return std::string("导入异常：") + e.what();
  }
}

void TFrmGroupMgr::IndexStoredGroups(common::TStrOrderList& index) {
  for (grid::PVirtualNode node = vstGroup_->GetFirst(); node; node = vstGroup_->GetNext(node)) {
    TGroupInfo* group = NodeGroup(node);
    // Prompts and unsaved groups have no place in the index. The list keeps pointers to the tree's
    // own data, so the tree must not change until matching is done.
    if (group->Id <= 0) continue;
    if (group->FullName.empty()) group->FullName = FullNameOf(node);
    index.Add(GroupImportKey(group->FullName), group);
  }
}

bool ShowGroupMgr() {
  auto store = common::GetIGroupService();
  store->BeginTransaction();
  // What was not saved is discarded, also when the editor fails.
  struct Discard {
    common::IGroupService& store;
    ~Discard() {
      if (store.InTransaction()) store.EndTransaction(false);
    }
  } discard{*store};
  // Declared after discard, so the form is gone before the rollback runs.
  std::unique_ptr<TFrmGroupMgr, vcl::Freer> form(vcl::Create<TFrmGroupMgr>(nullptr));
  form->ShowModal();
  // True once any save succeeded, even if later edits were discarded.
  return form->Saved();
}

}  // namespace velquor
