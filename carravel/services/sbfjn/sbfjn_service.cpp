/*
 * Holds the frame the fee-payment operations share: the class reference under which the host knows
 * the service, its property table, the log tag, the two ways to post and the makers of its
 * records. An operation builds its body and calls one of the posts; a null request means that the
 * transport's error text is already set on the service, so the operation can simply return false.
 */
#include "carravel/services/sbfjn/sbfjn_service.h"

#include <nlohmann/json.hpp>

#include "carravel/core/gateway_request.h"
#include "carravel/services/sbfjn/sbfjn_records.h"
#include "carravel/services/service_guard.h"
#include "carravel/transport/business_call.h"

namespace carravel {

namespace {
constexpr char kSbfjnServiceClassName[] = "TSbfjnService";
}  // namespace

const host::ServiceClassRef kSbfjnServiceClass =
    host::MakeServiceClass<TSbfjnService, common::ISbfjnService>(kSbfjnServiceClassName);

// Defined here and not in the header, which sees only the forward declaration of the JSON type:
// destroying the unique_ptr to the agency cache needs the complete type.
TSbfjnService::TSbfjnService() = default;
TSbfjnService::~TSbfjnService() = default;

const common::BusinessPropertyTableBase& TSbfjnService::PublishedProperties() const {
  // Built on the first call and shared by all instances, with the base object's table passed in as
  // its parent.
  static const common::BusinessPropertyTable<TSbfjnService> table(kSbfjnServiceClassName, TBusinessObject::Table());
  return table;
}

std::string TSbfjnService::Tag(const std::string& operation) { return OperationTag(kSbfjnServiceClassName, operation); }

// For bodies already written out as text. It converts the whole text to the local code page, so
// callers pass it unconverted, and serialNo must be the "yblsh" they put into the body.
rtl::ComPtr<common::TRequest> TSbfjnService::Post(const std::string& taskId, const std::string& serialNo,
                                                  const std::string& body, host::IProgressView* progress,
                                                  int32_t step) {
  std::string failure;
  rtl::ComPtr<common::TRequest> request = PostTask({.taskId = taskId,
                                                    .body = LocalBytes(body),
                                                    .serialNo = serialNo,
                                                    .progress = progress,
                                                    .step = step,
                                                    .expected = common::http_post_result::kAnsweredLater},
                                                   failure);
  // Set on failure alone; a successful post leaves an earlier error text standing.
  if (request == nullptr) SetErrorMsg(failure);
  return request;
}

// For bodies given as a JSON object, sent with sorted members. The caller gives no serial number
// and gets none back, so use Post when the number or the member order matters.
rtl::ComPtr<common::TRequest> TSbfjnService::PostObject(const std::string& taskId, const nlohmann::json& body,
                                                        host::IProgressView* progress, int32_t step) {
  std::string failure;
  rtl::ComPtr<common::TRequest> request =
      PostSync({.taskId = taskId, .body = RequestBody::Sorted(body), .progress = progress, .range = step}, failure);
  if (request == nullptr) SetErrorMsg(failure);
  return request;
}

// Like the other makers below, replaces whatever the caller's pointer held with a new, empty
// object.
void TSbfjnService::NewShbxfjfrCkzhzhjbxxForm(rtl::ComPtr<common::IShbxfjfrCkzhzhjbxxForm>& form) {
  form = rtl::MakeCom<TshbxfjfrCkzhzhjbxxForm>();
}

void TSbfjnService::NewDJNsrckzhzhxxVO(rtl::ComPtr<common::IDJNsrckzhzhxxVO>& record) {
  record = rtl::MakeCom<TDJNsrckzhzhxxVO>();
}

void TSbfjnService::NewJfpzyxxCxjgItem(rtl::ComPtr<common::IJfpzyxxCxjgItem>& item) {
  item = rtl::MakeCom<TJfpzyxxCxjgItem>();
}

void TSbfjnService::NewJfpzyxxCxjgItems(rtl::ComPtr<common::IJfpzyxxCxjgItems>& items) {
  items = rtl::MakeCom<TJfpzyxxCxjgItems>();
}

}  // namespace carravel
