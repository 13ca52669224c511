#pragma once
// TfrmMsgList ("通知公告"): the notices kept locally, five a page on up to five pages, newest first. A
// click on a title opens the notice and, when it was unread, stores it as read.

#include <array>
#include <functional>

#include "common/intf/tzgg_intf.h"
#include "dialogs/custom_dlg_new.h"

namespace vcl {
class TImage;
}
namespace controls {
class TNuvSpeedButton;
}

namespace ostrane {

class TfrmMsgList : public dialogs::Tfrm_CustomDlgNew {
public:
  static constexpr int kPageSize = 5;
  static constexpr int kPageCount = 5;

  explicit TfrmMsgList(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  std::array<vcl::TLabel*, kPageSize> lblNO{};
  std::array<vcl::TLabel*, kPageSize> lblTitle{};
  std::array<vcl::TLabel*, kPageSize> lblDate{};
  controls::TBrelPanel* pnlList = nullptr;
  vcl::TImage* imgDefault = nullptr;
  controls::TNuvSpeedButton* btnPrev = nullptr;
  std::array<controls::TNuvSpeedButton*, kPageCount> btnPage{};
  controls::TNuvSpeedButton* btnNext = nullptr;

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
