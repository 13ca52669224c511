#pragma once
// TFrmGroupMgr ("分组管理"): the company's group tree to build, rename, delete and import, inside one edit
// transaction of the group store that "保存" commits. ShowGroupMgr runs it and discards what was not saved.

#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/FrmGroupMgr_members.h"
#include "grid/virtual_node.h"
#include "velquor/employee/group_import.h"
#include "velquor/core/group_info.h"
#include "velquor/widgets/pop_list.h"

namespace grid {
class TVirtualStringTree;
}  // namespace grid
namespace controls {
class TNuvUnicodeEdit;
class TPopControl;
}  // namespace controls
namespace vcl {
class TPopupMenu;
}  // namespace vcl
namespace common {
class TStrOrderList;
}  // namespace common

namespace velquor {

class TLoadRefresh;

// The tree's columns.
enum TGroupMgrColumn { gmcName = 0, gmcSaveTime = 1, gmcAddChild = 2, gmcBar = 3, gmcDelete = 4 };

class TFrmGroupMgr : public dialogs::Tfrm_CustomedDlg, public forms::FrmGroupMgrMembers {
public:
  explicit TFrmGroupMgr(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  grid::TVirtualStringTree& vstGroup() { return *vstGroup_; }
  controls::TNuvUnicodeEdit& edtName() { return *edtName_; }
  controls::TPopControl& ppImport() { return *ppImport_; }
  int MaxGroupLevel() const { return maxGroupLevel_; }
  bool FiveLevels() const { return fiveLevels_; }
  // True once the user committed.
  bool Saved() const { return saved_; }

  void LoadTree();
  TGroupInfo* NodeGroup(grid::PVirtualNode node) const;
  std::string CellText(grid::PVirtualNode node, int column) const;
  // A click on the node's cell of the column at x (tree coordinates).
  void CellClicked(grid::PVirtualNode node, int column, int x);
  void CommitNameEdit();
  void btnNewClick(vcl::TObject* sender);
  void btnSaveClick(vcl::TObject* sender);
  void DownloadTemplate();
  void ImportFile();
  // The import of one file; "" on success, else the reason shown after "导入失败：".
  std::string ImportGroups(const std::string& path);

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  bool CloseQuery() override;

protected:
  void LoadLayout() override;

private:
  void CreateTree();
  void CreateImportMenu();
  void LoadChildren(grid::PVirtualNode parent, int parentId, TLoadRefresh& refresh);
  grid::PVirtualNode AddPlaceholder(grid::PVirtualNode parent, int level);
  void PlaceNameEdit(grid::PVirtualNode node, int x);
  bool SiblingHasName(grid::PVirtualNode node, const std::string& name) const;
  std::string FullNameOf(grid::PVirtualNode node) const;
  void StoreNode(grid::PVirtualNode node);
  void StoreNamedChildren(grid::PVirtualNode node);
  void DeleteNode(grid::PVirtualNode node);
  bool CanSave();
  void Commit();
  void IndexStoredGroups(common::TStrOrderList& index);
  void PaintCell(vcl::TCanvas& canvas, grid::PVirtualNode node, int column, const vcl::TRect& cell);

  grid::TVirtualStringTree* vstGroup_ = nullptr;
  controls::TNuvUnicodeEdit* edtName_ = nullptr;
  controls::TPopControl* ppImport_ = nullptr;
  vcl::TPopupMenu* pmImport_ = nullptr;
  TPopList importList_;
  grid::PVirtualNode editNode_ = nullptr;
  int maxGroupLevel_ = 2;
  bool fiveLevels_ = false;
  bool saved_ = false;
  TGroupImportNodes importNodes_;
};

// Opens the editor inside a store transaction and rolls back what was not saved; true when the user saved.
bool ShowGroupMgr();

}  // namespace velquor
