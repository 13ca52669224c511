#pragma once
// TFrameFbzl: one attachment type of the attachments dialog (number, name, the picked files as chips and
// the "上传" link), or the dialog's header row with the column captions.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrameFbzl_members.h"
#include "vcl/controls/form.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/refund/attachment_rows.h"

namespace vcl {
class TPanel;
}  // namespace vcl

namespace velquor {

// A fresh name part for the rows and chips created at run time.
std::string AttachmentUniqueName();

// Asked before a file is added: "" accepts it, else the text of the refusal.
using TAttachmentSizeCheck = std::function<std::string(int64_t)>;

class TFrameFbzl : public vcl::TFrame, public vcl::TLayoutBindings, public forms::FrameFbzlMembers {
public:
  explicit TFrameFbzl(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  void AfterConstruction() override;

  // The header row (type null) or a type row numbered number; readOnly hides the link and the pictures.
  void Init(const nlohmann::json& type, int number, bool readOnly);
  // The chosen file: refused when the row has it or the size check refuses; a warning tells why.
  bool AddFile(const std::string& path);
  int64_t TotalSize() const { return row_.TotalSize(); }
  nlohmann::json GetResult() const { return row_.GetResult(); }
  const AttachmentRow& Row() const { return row_; }
  void SetNameWidth(int width);
  void RemoveChip(size_t index);

  void pnlCzClick(vcl::TObject* sender);
  void splResizeMoved(vcl::TObject* sender);

  std::string fileFilter;
  TAttachmentSizeCheck CheckTotalSize;
  std::function<void(int)> OnNameWidth;

private:
  void AddChip(size_t index);

  AttachmentRow row_{nlohmann::json::object()};
  bool readOnly_ = false;
  std::vector<vcl::TPanel*> chips_;
};

}  // namespace velquor
