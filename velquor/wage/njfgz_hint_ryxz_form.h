#pragma once
// TfrmNjfgzHint_ryxz ("提示"): asks whether the persons without a contribution wage are declared now,
// by person (1) or by insurance type (2), or not (3); Escape or closing otherwise gives 0.

#include "controls/base_form_ex.h"
#include "forms/frmNjfgzHint_ryxz_members.h"

namespace velquor {

class TfrmNjfgzHint_ryxz : public controls::TfrmBaseEx, public forms::frmNjfgzHint_ryxzMembers {
public:
  static constexpr int kByPerson = 1;
  static constexpr int kByType = 2;
  static constexpr int kNo = 3;

  explicit TfrmNjfgzHint_ryxz(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  int Result() const { return result_; }

  void FormCreate(vcl::TObject* sender) override;
  void btnByPersonClick(vcl::TObject* sender);
  void btnByTypeClick(vcl::TObject* sender);
  void btnNoClick(vcl::TObject* sender);
  void FormKeyDown(vcl::TObject* sender, uint16_t& key, vcl::TShiftState shift);

protected:
  void LoadLayout() override;
  void CreateParams(vcl::TCreateParams& params) override;

private:
  void Answer(int result, vcl::TModalResult modalResult);

  int result_ = 0;
};

// 1 "按人申报", 2 "按险种申报", 3 "否", 0 Escape.
int AskEmptyWageMode();

}  // namespace velquor
