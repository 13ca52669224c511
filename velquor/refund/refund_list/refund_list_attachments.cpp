// The attachment operations of a refund application row.

#include <exception>

#include "common/service_accessors.h"
#include "velquor/refund/fbzlsc_dialog.h"
#include "velquor/refund/refund_list/refund_list_view.h"
#include "velquor/refund/refund_row_attachments.h"

namespace velquor {

void TfrmDwtfsqgl::UploadAttachments(int gridRow) {
  // A reference into rows_, so the changes below stay with the view and no reload is needed.
  nlohmann::json& row = rows_[gridRow - 1];
  nlohmann::json attachments = nlohmann::json::object();
  try {
    attachments = AttachmentsForUpload(row, caches_.attachmentConfig);
  } catch (const std::exception& e) {
    // After the warning the upload still opens, with an empty set of attachments.
    common::GetIUIService()->ShowWarning(e.what(), 0);
  }
  // A refused or cancelled upload leaves the row and its grid line untouched.
  if (!UploadFbzl(attachments, row)) return;
  row["fbzlscbz"] = "Y";
  row["fbzl"] = StoredAttachmentsText(attachments);
  // Redraws the line because its operation words are worked out from the row just changed.
  FillRow(row, gridRow);
}

void TfrmDwtfsqgl::ViewAttachments(int gridRow) {
  const nlohmann::json attachments = StoredAttachments(rows_[gridRow - 1]);
  ViewFbzl(attachments, attachments);
}

}  // namespace velquor
