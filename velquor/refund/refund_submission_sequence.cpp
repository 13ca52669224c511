/*
 * Takes a batch of refund applications through sending, local saving and attachment upload, one at
 * a time, and reports the outcome. SubmitRefundApplications loops over SubmitOne, which calls
 * Send, stores the record and then calls Upload. Both return an error text, where empty means
 * success; a non-empty one goes to GoOnAfter, whose answer decides whether the loop continues. The
 * application JSON is changed in place, and the outcome gathers the saved ids for Conclude, which
 * also runs when an exception breaks the loop.
 */
#include "velquor/refund/refund_submission_sequence.h"

#include <exception>

#include "common/service_accessors.h"
#include "rtl/format.h"
#include "common/intf/syspzxx_intf.h"
#include "common/log.h"
#include "common/wait_hint.h"
#include "velquor/core/velquor_settings.h"
#include "velquor/refund/attachment_upload.h"
#include "velquor/refund/tfsq_success32_dialog.h"
#include "velquor/refund/refund_handler_checks.h"
#include "velquor/refund/refund_accessors.h"
#include "velquor/core/refund_detail_row.h"

namespace velquor {

namespace {

constexpr char kSubmitting[] = "提交退费申请";

// Shows the error of application index (of count); true when the user goes on with the next one.
bool GoOnAfter(common::TWaitHint& hint, const std::string& error, const std::string& separator, size_t index,
               size_t count) {
  hint.Hide();
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  if (index + 1 == count) {
    ui->ShowWarning(error, 0);
    return false;
  }
  // With index 1 of 5 applications, 5 - 1 - 1 = 3 are still unsent and named in the question.
  const std::string question = error + separator + "剩余" + std::to_string(count - index - 1) +
                               "笔退费未提交申请，是否继续提交申请？";
  if (!ui->AskYesNo(question, 0)) return false;
  hint.Show(kSubmitting);
  return true;
}

// Sends one application; the error text when it was not saved.
std::string Send(nlohmann::json& application, const RefundSubmissionChoice& choice, std::string& lcslid) {
  // A reference into the caller's JSON: the keys and ids written below must be there when
  // SubmitOne stores the form.
  nlohmann::json& form = application["jbxxqForm"];
  for (const auto& [key, value] : choice.formKeys.items()) form[key] = value;
  std::string isProce = RefundPathText(form, "isProce");
  std::string czbz = RefundPathText(form, "czbz");
  std::string hdslid;
  rtl::ComPtr<common::ITfglServiceIntf> service = GetITfglServiceIntf();
  if (!service->synBcsbftfztxx(form, application["sbftfmxGrid"], application["gzltfInfo"],
                               choice.pendingAttachmentTypes, common::GetIKjywrInfo()->GetDjxh(), lcslid, hdslid,
                               isProce, czbz, nullptr, 0)) {
    // The fixed prefix keeps this text non-empty even when the service gives no message, so
    // SubmitOne cannot take the failure for success.
    return "退费申请失败：" + service->GetErrorMsg();
  }
  // An empty isProce after the call counts as a failure although the service returned true;
  // nothing is stored locally then.
  if (isProce.empty()) return "退费申请失败";
  form["lcslid"] = lcslid;
  form["hdslid"] = hdslid;
  return "";
}

// Must run after Send and the save: the target needs the lcslid that Send put into the form and
// the id of the stored record.
std::string Upload(const nlohmann::json& application, int32_t recordId, const RefundSubmissionChoice& choice) {
  if (choice.attachments.is_null()) return "";
  const nlohmann::json& form = application["jbxxqForm"];
  const nlohmann::json& rows = application["sbftfmxGrid"];
  AttachmentUploadTarget target{.id = recordId,
                                .lcslid = RefundPathText(form, "lcslid"),
                                .tdsfuuid = RefundPathText(form, "tdsfuuid"),
                                .jfrlxDm = RefundPathText(form, "jfrlxDm"),
                                .yzpzzlDm = rows.is_array() && !rows.empty() ? RefundPathText(rows[0], "yzpzzlDm") : "",
                                .tflx = form.value("tflx", nlohmann::json(0)).is_number_integer() ? form["tflx"].get<int32_t>()
                                                                                            : 0};
  std::string error;
  if (UploadAttachments(target, choice.attachments, error)) return "";
  return error.empty() ? "上传附报资料失败，可在【单位退费申请管理】重新上传"
                       : "上传附报资料失败：" + error + "，可在【单位退费申请管理】重新上传";
}

// With no success nothing is told here; GoOnAfter has already shown the errors it was given.
void Summarise(common::TWaitHint& hint, size_t count, size_t successes) {
  hint.Hide();
  if (successes == 0) return;
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  if (successes == count) {
    ui->ShowInfo(kAllRefundsSaved, 0);
    return;
  }
  // Failures are count minus successes, so applications never sent are included: 5 in all, 2
  // successful and a stop after the third gives 3 failed.
  ui->ShowInfo(rtl::Format("本次共%d笔退费申请，成功%d笔，失败%d笔",
                           {static_cast<int>(count), static_cast<int>(successes), static_cast<int>(count - successes)}) +
                   "\r\n退费申请成功的退费金额并非实时到账，可及时关注退费申请记录！",
               0);
}

// Where attachments go up on a web page: offer it for every saved application.
void OfferAttachmentPages(const std::vector<std::string>& successes) {
  if (successes.empty()) return;
  std::string address;
  common::GetISyspzxxIntf()->GetXtcs("FBZLSC_URL", "", address);
  // The system parameter wins; the local setting is read only when it is empty.
  if (address.empty()) address = ReadVelquorSetting("Refund", "AttachmentPage");
  if (!ShowTfsqSuccess32("您的退费申请已提交，是否需要上传附件，若不上传附件，可能会影响退费结果！")) return;
  if (!OpenAttachmentPages(address, successes)) common::LogError("附报资料上传页面地址不是https地址，未打开");
}

// One application sent, stored and its attachments uploaded; false when the sequence stops after it.
bool SubmitOne(common::TWaitHint& hint, nlohmann::json& application, size_t index, size_t count,
               const RefundSubmissionChoice& choice, RefundSubmissionOutcome& outcome) {
  std::string lcslid;
  const std::string error = Send(application, choice, lcslid);
  if (!error.empty()) return GoOnAfter(hint, error, "，", index, count);
  // Stored only after Send, so that the form carries the lcslid and hdslid written there.
  const int32_t recordId =
      GetIDwtfglDAOIntf()->SaveApplication(application["jbxxqForm"], application["sbftfmxGrid"], 0);
  // Set before the upload: if that fails, the id stays in savedIds but is missing from successes.
  outcome.saved = true;
  const std::string tdsfuuid = RefundPathText(application["jbxxqForm"], "tdsfuuid");
  outcome.savedIds.push_back(tdsfuuid);
  // Area "32" skips the upload, so an application there is a success as soon as it is saved.
  const std::string uploadError = choice.area == "32" ? "" : Upload(application, recordId, choice);
  if (uploadError.empty()) {
    outcome.successes.push_back(tdsfuuid);
    return true;
  }
  return GoOnAfter(hint, uploadError, "，\r\n", index, count);
}

void Conclude(common::TWaitHint& hint, const RefundSubmissionOutcome& outcome, size_t count, const std::string& area) {
  Summarise(hint, count, outcome.successes.size());
  if (area == "32") OfferAttachmentPages(outcome.successes);
}

}  // namespace

RefundSubmissionOutcome SubmitRefundApplications(nlohmann::json& applications, const RefundSubmissionChoice& choice) {
  RefundSubmissionOutcome outcome;
  if (!applications.is_array()) return outcome;
  const size_t count = applications.size();
  common::TWaitHint hint(kSubmitting);
  try {
    for (size_t i = 0; i < count; ++i) {
      if (!SubmitOne(hint, applications[i], i, count, choice, outcome)) break;
    }
  } catch (...) {
    // What was saved before the failure is still summed up and offered; then the failure goes on.
    Conclude(hint, outcome, count, choice.area);
    throw;
  }
  Conclude(hint, outcome, count, choice.area);
  return outcome;
}

}  // namespace velquor
