#pragma once
// TFrmTjdjyzg ("添加待减员职工"): the employee who left the unit whose contributions are claimed back:
// name, ID type and number, the contribution months and (hidden) the insurance type.

#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/FrmTjdjyzg_members.h"

namespace velquor {

// The employee asked for; texts in and out.
struct DjyzgInput {
  std::string name;
  std::string sfzjhm;
  std::string sfzjlxDm;
  std::string start;  // "yyyy-mm-01" out
  std::string end;    // the last day of the end month out
  std::string xzlxDm;
};

class TFrmTjdjyzg : public dialogs::Tfrm_CustomedDlg, public forms::FrmTjdjyzgMembers {
public:
  explicit TFrmTjdjyzg(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void btnOKClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

  void Prefill(const DjyzgInput& input);
  // What the boxes hold, as ShowTjdjyzg writes it back.
  DjyzgInput Chosen() const;

protected:
  void LoadLayout() override;
};

// True when "下一步" was pressed; the input then holds the chosen values.
bool ShowTjdjyzg(DjyzgInput& input);

}  // namespace velquor
