#pragma once
// TFrmBz ("备注"): the remark of a declaration item, edited (EditBz) or only read (ShowBz).

#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/FrmBz_members.h"

namespace velquor {

inline constexpr char kRemarkTooLong[] = "备注最长为85个中文字或255个数字、字母及符号，请检查";

class TFrmBz : public dialogs::Tfrm_CustomedDlg, public forms::FrmBzMembers {
public:
  explicit TFrmBz(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Given before showing: false shows the text read-only with 确定 alone.
  void SetEditable(bool editable) { editable_ = editable; }
  bool Editable() const { return editable_; }

  void FormShow(vcl::TObject* sender) override;
  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  void ShowReadOnly();

  bool editable_ = true;
};

// The editable dialog on the text; true, with the memo's text, when closed with 确定.
bool EditBz(std::string& remark);
// The read-only dialog on the text; nothing at all for an empty text.
void ShowBz(const std::string& remark);

}  // namespace velquor
