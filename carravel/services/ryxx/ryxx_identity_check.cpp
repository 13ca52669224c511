// The identity check of a list of persons ("0236"), answered later; the user may go on waiting.

#include <string>

#include <nlohmann/json.hpp>

#include "carravel/core/shown_progress.h"
#include "carravel/services/reply_reading.h"
#include "carravel/services/ryxx/ryxx_service.h"
#include "carravel/services/service_guard.h"
#include "carravel/transport/business_call.h"
#include "common/intf/request_intf.h"
#include "common/log.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"

namespace carravel {

namespace {

constexpr char kCheckTask[] = "0236";
constexpr char kIdentityCheckRoutine[] = "TRyxxServiceImpl.synGzrksfxxhc";

// {"id": the index as text, "xm", "zjhm"} for every person, in order.
nlohmann::json CheckedPersons(common::IGzrksfxxItems* list) {
  // Thrown inside the caller's guard, so a missing list ends the operation before anything is
  // posted.
  if (list == nullptr) throw rtl::Exception("核验人员列表不存在");
  nlohmann::json persons = nlohmann::json::array();
  for (int32_t i = 0; i < list->GetCount(); ++i) {
    rtl::ComPtr<common::IGzrksfxxItem> item = list->GetGzrksfxxItem(i);
    if (item == nullptr) throw rtl::Exception("核验人员列表的第" + std::to_string(i) + "项不是核验人员");
    // The id is the zero-based position, so the third person is sent as "2". ReadIdentityChecks
    // uses the same number to find the item again, so the list must keep its order while the call
    // runs.
    persons.push_back({{"id", std::to_string(i)}, {"xm", item->Get_xm()}, {"zjhm", item->Get_zjhm()}});
  }
  return persons;
}

// The answer's "id" as a number; 0 when it is none.
int32_t AnsweredIndex(const nlohmann::json& answer) { return rtl::StrToIntDef(rtl::JsonMemberText(answer, "id"), 0); }

}  // namespace

// Sends the persons of the list and writes each answered code and message back into the same
// items. The result tells whether the reply could be read, not whether the persons passed: their
// outcomes are in errorCode and errorMessage.
bool TRyxxServiceImpl::synGzrksfxxhc(common::IGzrksfxxItems* list, host::IProgressView* progress) {
  const std::string tag = OperationTag(kClassName, "synGzrksfxxhc");
  common::LogEnter(kIdentityCheckRoutine);
  // Created outside the guarded lambda because the progress view is still needed after the guard
  // has returned.
  ShownProgress shown(progress, "正在处理，请稍等");
  const bool checked = Guarded(*this, tag, [&] {
    const nlohmann::json body = {{"djxh", CurrentDjxh()}, {"data", CheckedPersons(list)}};
    rtl::ComPtr<common::TRequest> request = Post({.taskId = kCheckTask,
                                                  .body = RequestBody::Sorted(body),
                                                  .encoding = BodyEncoding::Utf8,
                                                  .progress = shown.Get(),
                                                  .range = 0,
                                                  .offerToGoOn = true});
    if (request == nullptr) return false;
    // Reading has its own guard, tag and prefix, which set a bad reply apart from a failed post.
    // Dereferencing list is allowed here because CheckedPersons has already thrown on null.
    const bool read = GuardedWithPrefix(*this, OperationTag(kClassName, "synGzrksfxxhc.parseResp"), "反馈报文异常：",
                                        [&] { return ReadIdentityChecks(request->GetReplyData(), *list); });
    common::LogLeave(kIdentityCheckRoutine);
    return read;
  });
  // Reached after failure as well as success, so the bar ends at 100 either way.
  shown.Get()->SetPosition(100);
  return checked;
}

// Matches answers to persons by id, not by position, so the reply may be in another order or leave
// persons out. Persons without an answer keep the code and message they had.
bool TRyxxServiceImpl::ReadIdentityChecks(const std::string& data, common::IGzrksfxxItems& list) {
  const nlohmann::json answers = ParseJsonData(data);
  // An object or a bare value is refused here, while an empty array is accepted and changes no
  // item.
  if (!answers.is_array()) {
    SetErrorMsg("解析反馈报文异常");
    return false;
  }
  for (const nlohmann::json& answer : answers) {
    // An id outside the list changes nothing.
    rtl::ComPtr<common::IGzrksfxxItem> item = list.GetGzrksfxxItem(AnsweredIndex(answer));
    if (item == nullptr) continue;
    item->Set_errorCode(rtl::JsonMemberText(answer, "errorCode"));
    item->Set_errorMessage(rtl::JsonMemberText(answer, "errorMessage"));
  }
  return true;
}

}  // namespace carravel
