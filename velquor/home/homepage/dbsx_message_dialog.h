#pragma once
// Tfrm_dbsxMessage ("消息中心"): every exception reminder and to-do item of the home page in one modal
// window, one row each with its kind, message and time. A click on a row's text closes the window and
// opens the item as the home page's lists do.

#include <functional>
#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/frm_dbsxMessage_members.h"

namespace vcl {
class TApplicationEvents;
class TLabel;
}  // namespace vcl

namespace velquor {

inline constexpr int kExceptionRowKind = 1;
inline constexpr int kTodoRowKind = 2;

class Tfrm_dbsxMessage : public dialogs::Tfrm_CustomedDlg, public forms::frm_dbsxMessageMembers {
public:
  using ItemHandler = std::function<void(vcl::TObject* label)>;

  explicit Tfrm_dbsxMessage(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;

  void SetItemHandler(ItemHandler handler) { itemHandler_ = std::move(handler); }
  void SetRedPointPath(const std::string& path) { redPointPath_ = path; }
  void AddRow(int kind, const std::string& kindText, bool isNew, const std::string& itemJson,
              const std::string& time, const std::string& message);
  // The rows in the list, the one being added included while it is made.
  int RowCount() const;
  void RowClick(vcl::TObject* label);
  // Moves the rows by the wheel's turn: 10 pixels a notch, down for a negative delta.
  void WheelTurned(int delta);

protected:
  void LoadLayout() override;

private:
  vcl::TLabel* AddRowLabel(vcl::TWinControl& row, int kind, const std::string& itemJson, const std::string& caption);
  void ScrollTo(int position);
  void MoveRows(int offset);
  int RowsBottom() const;

  ItemHandler itemHandler_;
  std::string redPointPath_;
  vcl::TApplicationEvents* events_ = nullptr;
};

// Shows the home page's items in the pop-up (empty without a home page).
void ShowBsxxmessages();

}  // namespace velquor
