#pragma once
// Tfrm_SetShortcut ("快捷按钮设置"): the sub-application's menu as a tree in which the user ticks the
// functions that the home page shows as tiles, up to the service's limit. "保存" writes the user's
// home-page layout through the system-configuration service; "加载默认" only shows the default ticks.
// Part of the home page (menu code 01-01-01-00).

#include <memory>

#include "dialogs/customed_dlg.h"
#include "forms/frm_SetShortcut_members.h"
#include "grid/virtual_node.h"
#include "velquor/home/shortcut/shortcut_choice.h"

namespace grid {
class ImageListGlyphs;
}  // namespace grid

namespace velquor {

class Tfrm_SetShortcut : public dialogs::Tfrm_CustomedDlg, public forms::frm_SetShortcutMembers {
public:
  explicit Tfrm_SetShortcut(vcl::TComponent* owner);
  ~Tfrm_SetShortcut() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void btnDefaultClick(vcl::TObject* sender);
  void btnDownloadClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  // A left click at (x, y) of the tree: ticks or unticks the entry when x lies on its check image.
  void vtMenuListClick(int x, int y);

  // Asks the service for the limit and the ticks (of the user's layout, or of the default one) and
  // shows the tree again.
  void InitUI(bool useDefault);
  void InitVst();
  void UpdateCounters();
  int NodeLevel(grid::PVirtualNode node) const;
  const ShortcutChoice* Choice() const { return choice_.get(); }

protected:
  void LoadLayout() override;

private:
  void SetUpTree();
  const ShortcutNode* NodeOf(grid::PVirtualNode node) const;

  std::unique_ptr<ShortcutChoice> choice_;
  std::unique_ptr<grid::ImageListGlyphs> glyphs_;
};

// Shows the dialog modally; true when it was closed by a successful save.
bool ShowSetShortcut();

}  // namespace velquor
