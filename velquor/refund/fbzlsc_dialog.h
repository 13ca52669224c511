#pragma once
// TFrmFbzlsc ("附报资料上传"): the attachments of a refund or offset application, one row per attachment
// type. Edit mode hands the picked files back to the new application, upload mode sends them for a saved
// application at once, view mode only shows them.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmFbzlsc_members.h"
#include "velquor/refund/attachment_params.h"
#include "velquor/refund/attachment_upload.h"

namespace velquor {

class TFrameFbzl;

enum class AttachmentMode { kEdit, kUpload, kView };

class TFrmFbzlsc : public dialogs::Tfrm_CustomedDlg, public forms::FrmFbzlscMembers {
public:
  explicit TFrmFbzlsc(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Fixed before the dialog is shown.
  void Open(AttachmentMode mode, nlohmann::json attachments, nlohmann::json config, AttachmentUploadTarget target);
  const nlohmann::json& Attachments() const { return attachments_; }
  const std::vector<TFrameFbzl*>& Rows() const { return rows_; }
  TFrameFbzl* HeaderRow() const { return header_; }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  void btnCloseClick(vcl::TObject* sender);
  void pnl_BottomResize(vcl::TObject* sender);
  // "" when a file of this size still fits in one upload, else the refusal.
  std::string CheckTotalSize(int64_t size) const;
  void SyncNameWidth(int width);

protected:
  void LoadLayout() override;

private:
  void ShowHints();
  void BuildRows();
  void Upload();

  AttachmentMode mode_ = AttachmentMode::kEdit;
  nlohmann::json attachments_;
  nlohmann::json config_;
  AttachmentUploadTarget target_;
  AttachmentParams params_;
  std::string filter_;
  bool area31_ = false;
  int64_t limit_ = kDefaultAttachmentLimit;
  std::vector<TFrameFbzl*> rows_;
  TFrameFbzl* header_ = nullptr;
};

// Edit mode: on "保存" the attachments become the new choice (null when none) and the result is true.
bool EditFbzl(nlohmann::json& attachments, const nlohmann::json& config);
// Upload mode for a saved application (a row of the management view): true after a successful upload.
bool UploadFbzl(nlohmann::json& attachments, const nlohmann::json& application);
// View mode: "附报资料查看", only "确定".
void ViewFbzl(const nlohmann::json& attachments, const nlohmann::json& config);

}  // namespace velquor
