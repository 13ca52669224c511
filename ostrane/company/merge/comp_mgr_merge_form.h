#pragma once
// TfrmCompMgrMerge ("社保费管理"): the company manager shared by the two editions, each in its own process.
// The first tab shows the own companies; the second starts the other edition's program, whose manager
// asks to be embedded here (9446), tells its first company by copy-data (asked with 9456) and, when a
// company is logged in there, takes over (9448, 9447) so that this process ends. Without the other
// edition the second tab installs it silently. Started as the other edition ("RunWithMerge=" on the
// command line), the manager embeds itself in the hosting window and takes over from it after a login.

#include <string>

#include "forms/frmCompMgrMerge_members.h"
#include "ostrane/company/manager/comp_mgr_dialog.h"
#include "ostrane/company/merge/other_company_text.h"
#include "win/types.h"

namespace ostrane {

class TfrmProgress;

class TfrmCompMgrMerge : public TfrmCompMgr, public forms::frmCompMgrMergeMembers {
public:
  explicit TfrmCompMgrMerge(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  TfrmProgress* prProgress = nullptr;

  bool RunOpened() override;
  void InitView() override;
  bool LoadCompanies(std::string& error) override;
  void BeforeActivate() override;

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormCloseMerge(vcl::TObject* sender, vcl::TCloseAction& action);
  void WndProc(vcl::TMessage& message) override;
  void btnSoftClick(vcl::TObject* sender);
  void lblAppendClick(vcl::TObject* sender);
  void btnBeginSetupClick(vcl::TObject* sender);
  void btnBlowPathClick(vcl::TObject* sender);
  void btnZxzxClick(vcl::TObject* sender);
  void btnNetConfigClick(vcl::TObject* sender);

  // The other edition's manager shown here; 0 when none.
  win::HWND EmbeddedWindow() const { return embedded_; }
  // The other edition's first company as last received.
  const OtherCompany& ReceivedCompany() const { return other_; }
  const std::string& ConsultationAddress() const { return zxzxHost_; }

protected:
  void LoadLayout() override;

private:
  // Embedded in another edition's window.
  void PrepareForEmbedding();
  void UndoEmbedding();
  bool RunEmbedded(win::HWND host);
  void SendOwnCompany(win::HWND to);
  // Hosting the other edition.
  void ShowOwnTab();
  void ShowOtherTab();
  void StartOrShowOther();
  bool FromStartedEdition() const;
  void Embed(vcl::TMessage& message);
  void TakeOver(vcl::TMessage& message);
  void ReceiveCompany(vcl::TMessage& message);
  void CloseEmbedded();
  // Installing the other edition.
  void SetPathChoiceState();
  void SetInstallingState();
  void ShowSetupProgress(win::WPARAM percent);
  void PlaceEmptyHint();
  void SelectTab(vcl::TLabel* tab);

  win::HWND embedded_ = 0;
  std::string savedCaption_;
  std::string zxzxHost_;
  OtherCompany other_;
  bool takeOverAnswered_ = false;
  win::WPARAM setupPercent_ = 0;
  // The channel key last told to the tax-service centre.
  std::string sentChannel_;
};

}  // namespace ostrane
