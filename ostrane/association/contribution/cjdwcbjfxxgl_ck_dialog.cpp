/*
 * Copies one construction-project record into the edits of the detail form, looked up by name.
 * ShowCjdwDetail creates the form, sets the record and runs it modally; FormShow does the copying,
 * so the record has to be set before the show.
 */
#include "ostrane/association/contribution/cjdwcbjfxxgl_ck_dialog.h"

#include <memory>

#include "ostrane/association/contribution/contribution_texts.h"
#include "ostrane/core/mask_text.h"

namespace ostrane {

const vcl::TComponentClass& TfrmCjdwcbjfxxgl_ck::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmCjdwcbjfxxgl_ck>("TfrmCjdwcbjfxxgl_ck", &TCbjfglDetailDlg::StaticClass());
  return cls;
}

void TfrmCjdwcbjfxxgl_ck::FormShow(vcl::TObject* sender) {
  TCbjfglDetailDlg::FormShow(sender);
  // Without a record the form still opens, with its edits untouched.
  if (record == nullptr) return;
  SetField("edtSbjbjg", AgencyName(record->GetSbjbjgDm()));
  // The unit number, contact name and phone are masked before SetField, since it puts the same
  // text into the hint.
  SetField("edtDwbh", TCommonUtils::MaskTail(record->GetDwbh()));
  SetField("edtGcxmid", record->GetGcxmid());
  SetField("edtGcxmmc", record->GetGcxmmc());
  SetField("edtXmhtbh", record->GetXmhtbh());
  SetField("edtXmszdxzqh", record->GetXmszdxzqhMc());
  SetField("edtXmksrq", record->GetXmksrq());
  SetField("edtXmjsrq", record->GetXmjsrq());
  SetField("edtLxr", TCommonUtils::MaskSecondChar(record->GetLxrxm()));
  SetField("edtLxdh", TCommonUtils::MaskMiddle(record->GetLxdh()));
  SetField("edtLxdz", record->GetLxdz());
  SetField("edtXmdz", record->GetXmdz());
  SetField("edtJfbl", record->GetJfbl());
  SetField("edtGczzj", record->GetJsjfje());
  SetField("edtHtje", record->GetHtje());
}

void ShowCjdwDetail(common::IGcxmwgljcxxItem& record) {
  // The dialog has no owner, so the smart pointer frees it when the function returns.
  std::unique_ptr<TfrmCjdwcbjfxxgl_ck, vcl::Freer> dialog(vcl::Create<TfrmCjdwcbjfxxgl_ck>(nullptr));
  dialog->record = &record;
  dialog->ShowModal();
}

}  // namespace ostrane
