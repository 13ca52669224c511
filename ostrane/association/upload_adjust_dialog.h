#pragma once
// TfrmUploadAdjust ("上传关联登记审核材料"): the review materials of one association row, up to four
// pictures per kind, each stored as its Base64 text in the kind's folder. The row keeps only the names;
// UploadAssociationMaterials hands back the three "|"-joined lists when the dialog closes with OK.

#include <array>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "dialogs/custom_dlg_new.h"
#include "forms/frmUploadAdjust_members.h"
#include "ostrane/association/pic_upload_opt.h"

namespace ostrane {

class TfrmUploadAdjust : public dialogs::Tfrm_CustomDlgNew, public forms::frmUploadAdjustMembers {
public:
  explicit TfrmUploadAdjust(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void UploadClick(vcl::TObject* sender);
  void lblDownloadClick(vcl::TObject* sender);
  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

  // The association row (its djxh, dwbh and name lists); set before showing.
  nlohmann::json row;
  // The lists of kinds 1, 2 and 3 after "确定".
  std::array<std::string, 3> lists;

  TPicUploadOpt& Kind(int kind) { return *opts_.at(static_cast<size_t>(kind - 1)); }

protected:
  void LoadLayout() override;

private:
  std::string FolderOf(int kind);
  void AddPicked(TPicUploadOpt& opt, const std::string& path);
  bool HeldByAnyKind(const std::string& name) const;
  // Fills lists[kind] from the slots in use and adds their paths; false after telling what is wrong.
  bool BuildList(size_t kind, std::vector<std::string>& paths);

  std::array<std::unique_ptr<TPicUploadOpt>, 3> opts_;
};

// Shows the dialog for the row; true with the three lists when it closes with OK. A row whose numbers
// cannot name a folder is refused with an information box, and nothing is created.
bool UploadAssociationMaterials(const nlohmann::json& row, std::string& gldjsqb, std::string& yyzz, std::string& shbxdj);

}  // namespace ostrane
