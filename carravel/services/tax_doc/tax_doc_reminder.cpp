// The reminder of delivered documents not yet downloaded: the query runs on the call pool through
// a communication object of its own, for the company current when it began; the to-do text comes back to
// the main thread, which runs the stop test (current company and enabled function, both read there) and
// sends it to the home page.
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/company_facts.h"
#include "carravel/services/tax_doc/tax_doc_items.h"
#include "carravel/services/tax_doc/tax_doc_service.h"
#include "carravel/transport/business_call.h"
#include "common/async_calls.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "rtl/encoding.h"
#include "win/message_queue.h"

namespace carravel {

namespace {

constexpr char kReminderRoutine[] = "TTaxDoc_wxzwsxxThread.Execute";

// True when the company is no longer current or the function is off; a failure to tell stops the work
// as well, without reaching the caller.
bool StopReminder(const std::string& djxh) {
  try {
    return common::GetIKjywrInfo()->GetDjxh() != djxh ||
           !GetISyspzxxIntf()->IsFunctionEnabled(TTaxDocService::kDocsFunction);
  } catch (const std::exception&) {
    return true;
  }
}

// The worker's own communication object; null when none can be had.
rtl::ComPtr<common::INetCommIntf> WorkerNetComm() {
  try {
    rtl::ComPtr<common::INetCommIntf> own;
    GetINetCommIntf()->NewNetComm(own);
    return own;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// The earliest and latest entry date, cut to the date; "" pair when no document.
std::optional<std::pair<std::string, std::string>> EntryDateRange(common::ITaxDocContentItems& docs) {
  if (docs.GetCount() == 0) return std::nullopt;
  std::u16string first, last;
  for (int32_t i = 0; i < docs.GetCount(); ++i) {
    const std::u16string lrrq = rtl::Utf8ToUtf16(docs.GetDocItem(i)->GetLRRQ());
    if (i == 0 || lrrq < first) first = lrrq;
    if (i == 0 || lrrq > last) last = lrrq;
  }
  return std::pair{rtl::Utf16ToUtf8(first.substr(0, 10)), rtl::Utf16ToUtf8(last.substr(0, 10))};
}

// {"funccode": ..., "funcparam": ..., "message": ..., "action": "add"}: one blank after each colon.
std::string TodoText(const std::string& from, const std::string& to) {
  return RequestBody::InOrder({{"funccode", nlohmann::json(TTaxDocService::kDocsFunction)},
                               {"funcparam", nlohmann::json("sdrqq=" + from + ";sdrqz=" + to + ";")},
                               {"message", nlohmann::json("单位存在送达成功的电子文书，请及时下载查看。")},
                               {"action", nlohmann::json("add")}},
                              BodyBlanks::AfterColon)
      .Text();
}

// The worker's part: the query of documents not downloaded, and the to-do text when there are some.
std::optional<std::string> FindNewDocs(rtl::ComPtr<common::INetCommIntf> comm, const std::string& djxh) {
  auto service = rtl::MakeCom<TTaxDocService>(std::move(comm), djxh);
  rtl::ComPtr<common::ITaxDoc_qc> condition;
  service->NewDocQuery(condition);
  condition->Setxzzt("0");
  rtl::ComPtr<common::ITaxDocContentItems> docs;
  service->QueryDocs(condition.Get(), docs, nullptr);
  if (docs == nullptr) return std::nullopt;
  auto range = EntryDateRange(*docs);
  if (!range) return std::nullopt;
  return TodoText(range->first, range->second);
}

}  // namespace

void TTaxDocService::RemindNewDocs(win::HWND window) {
  const CompanyFacts company = CurrentCompanyFacts();
  const std::string djxh = company.djxh;
  const rtl::ComPtr<common::INetCommIntf> own = StopReminder(djxh) ? nullptr : WorkerNetComm();
  if (own == nullptr) {
    // The work ends before its query, its enter and leave lines written all the same.
    common::LogEnter(kReminderRoutine);
    common::LogLeave(kReminderRoutine);
    return;
  }
  auto todo = std::make_shared<std::optional<std::string>>();
  common::AsyncCall(
      common::GetAsyncCallsHelper(),
      [own, company, todo] {
        // The main thread may switch company meanwhile: the query goes out for this one.
        const PinnedCompany pinned(company);
        common::LogEnter(kReminderRoutine);
        try {
          *todo = FindNewDocs(own, company.djxh);
        } catch (const std::exception&) {
          // The query keeps its own failures; nothing goes to the home page.
        }
        common::LogLeave(kReminderRoutine);
      },
      [window, djxh, todo] {
        if (!*todo || StopReminder(djxh)) return;
        // Sent, not posted: the text outlives the home page's handler, which copies it.
        win::SendMessage(window, kTodoMessage, 0, reinterpret_cast<win::LPARAM>((*todo)->c_str()));
      });
}

}  // namespace carravel
