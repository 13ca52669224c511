/*
 * Declares a read-only account dialog whose labels are its own public pointer members. The caller
 * hands over the record with SetAccount before showing the dialog, and FormShow is the point where
 * the stored copy can be turned into captions.
 */
#pragma once
// TfrmViewDwckzh ("查看存款账户明细"): one deposit account, read-only; a text too wide for its label is
// shortened with "..." and shown whole as the label's hint.

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"

namespace controls {
class TNuvSpeedButton;
}

namespace velquor {

class TfrmViewDwckzh : public dialogs::Tfrm_CustomedDlg {
public:
  static constexpr int kTextWidth = 216;

  explicit TfrmViewDwckzh(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The control pointers start as null and must be bound to the layout's controls before use.
  vcl::TLabel* lblZhmc = nullptr;
  vcl::TLabel* lblYhzh = nullptr;
  vcl::TLabel* lblYhhb = nullptr;
  vcl::TLabel* lblYhyywd = nullptr;
  vcl::TLabel* lblXzqh = nullptr;
  vcl::TLabel* lblBz = nullptr;
  vcl::TLabel* lblKhrq = nullptr;
  vcl::TLabel* lblYhkhdjzh = nullptr;
  vcl::TLabel* lblYxq = nullptr;
  vcl::TLabel* lblZhxz = nullptr;
  vcl::TLabel* lblSxjfzhbz = nullptr;
  vcl::TLabel* lblTfzhbz = nullptr;
  vcl::TLabel* lblSbjbjg = nullptr;
  vcl::TLabel* lblSbbm = nullptr;
  controls::TNuvSpeedButton* btnOK = nullptr;

  void SetAccount(const nlohmann::json& account) { account_ = account; }
  void FormShow(vcl::TObject* sender) override;
  void btnOKClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  void labelCaption(vcl::TLabel& label, const std::string& text);

  // Held by value, so the caller's JSON may change or go away while the dialog is open. It starts
  // as an empty object rather than null.
  nlohmann::json account_ = nlohmann::json::object();
};

}  // namespace velquor
