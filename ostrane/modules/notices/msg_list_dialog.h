#pragma once
// TfrmMsgList ("通知公告"): the notices kept locally, five a page on up to five pages, newest first. A
// click on a title opens the notice and, when it was unread, stores it as read.

#include <array>
#include <functional>

#include "common/intf/tzgg_intf.h"
#include "dialogs/custom_dlg_new.h"
#include "forms/frmMsgList_members.h"

namespace ostrane {

class TfrmMsgList : public dialogs::Tfrm_CustomDlgNew, public forms::frmMsgListMembers {
public:
  static constexpr int kPageSize = 5;
  static constexpr int kPageCount = 5;

  explicit TfrmMsgList(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The layout's numbered rows and page buttons, gathered once it is loaded so the code walks them by index.
  std::array<vcl::TLabel*, kPageSize> lblNO{};
  std::array<vcl::TLabel*, kPageSize> lblTitle{};
  std::array<vcl::TLabel*, kPageSize> lblDate{};
  std::array<controls::TNuvSpeedButton*, kPageCount> btnPage{};

  // Opens a notice's content: the notice window unless a test puts its own here.
  std::function<void(const common::TTzggEntity&)> openNotice;

  int CurrentPage() const { return page_; }
  const common::TTzggEntities& PageNotices() const { return notices_; }

  void FormShow(vcl::TObject* sender) override;
  void btnPageClick(vcl::TObject* sender);
  void lblTitleMouseEnter(vcl::TObject* sender);
  void lblTitleMouseLeave(vcl::TObject* sender);
  void lblTitleClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  int page_ = 1;
  common::TTzggEntities notices_;

  void ClearRows();
  void LoadPage(int page);
  void ShowNotice(int row, const common::TTzggEntity& notice);
  int TargetPage(const vcl::TObject* button) const;
  void RestylePageButtons();
  void MarkRead(vcl::TLabel& title, common::TTzggEntity& notice);
};

}  // namespace ostrane
