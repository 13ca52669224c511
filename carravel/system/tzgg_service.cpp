/*
 * Fetches notices from the gateway in two ways and stores them through the data-access object.
 * updateData posts on the caller's thread and reports errors to it. startAutoUpdate sets a timer
 * whose ticks pass from TimerProc to OnTick to StartFetch, which posts on a pool thread and stores
 * the result in a second callback. Both ways build the body from the newest stored notice, so a
 * request depends on what earlier fetches stored.
 */
#include "carravel/system/tzgg_service.h"

#include <exception>
#include <map>
#include <memory>
#include <mutex>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/gateway_request.h"
#include "carravel/system/tzgg_notices.h"
#include "common/async_calls.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "rtl/clock.h"
#include "rtl/strings.h"

namespace carravel {

const host::ServiceClassRef kTzggServiceImplClass =
    host::MakeServiceClass<TTzggServiceImpl, common::ITzggService>("TTzggServiceImpl");

namespace {

constexpr char kNoticeUpdateRoutine[] = "TTzggServiceImpl.updateData";

// The services by their timer, for the timer procedure; main thread only.
std::map<win::UINT_PTR, TTzggServiceImpl*>& Timers() {
  // SetTimer's procedure receives a timer id but no pointer of ours, so this map leads from the id
  // to the service.
  static std::map<win::UINT_PTR, TTzggServiceImpl*> timers;
  return timers;
}

uint64_t Ticks() { return rtl::CurrentClock().TickCount64(); }

std::string AppCode() {
  std::string code;
  common::GetIPlatformManager()->GetAppCode(code);
  return code;
}

// What a fetch on the pool thread hands back to the main thread.
struct FetchedNotices {
  bool read = false;
  common::TTzggEntities notices;
};

// Posts the request through the fetch's own communication object; the reply's notices when it
// brought them.
void FetchOnPool(const rtl::ComPtr<common::INetCommIntf>& comm, const std::string& body, FetchedNotices& fetched) {
  rtl::ComPtr<common::TRequest> request = NewTaskRequest(*comm, kNoticeTask, body);
  if (comm->HttpPost(request.Get(), nullptr, 0, {}) != common::http_post_result::kAnswered) return;
  if (rtl::SameText(request->GetReplyType(), "ERROR")) return;
  fetched.read = ReadNotices(request->GetReplyData(), fetched.notices);
}

}  // namespace

TTzggServiceImpl::TTzggServiceImpl() : lastFetch_(Ticks()) {
  // The communication object must be made on the main thread, where the service is made.
  try {
    // Without the object the service still works apart from the timed fetch: fetchComm_ stays null
    // and StartFetch raises on it.
    GetINetCommIntf()->NewNetComm(fetchComm_);
  } catch (const std::exception& e) {
    common::LogError("[TTzggServiceImpl.Create]异常：" + std::string(e.what()));
  }
}

TTzggServiceImpl::~TTzggServiceImpl() {
  if (timer_ != 0) {
    // Both steps are needed: a timer message already queued can still arrive after KillTimer, and
    // then finds no entry for the dead service.
    win::KillTimer(0, timer_);
    Timers().erase(timer_);
  }
}

const common::BusinessPropertyTableBase& TTzggServiceImpl::PublishedProperties() const {
  static const common::BusinessPropertyTable<TTzggServiceImpl> table("TTzggServiceImpl", TBusinessObject::Table());
  return table;
}

bool TTzggServiceImpl::getData(common::TTzggEntities& list, std::string& error, int32_t page, int32_t pageSize) {
  return GetITzggDao()->getData(list, error, page, pageSize);
}

int32_t TTzggServiceImpl::getCount() { return GetITzggDao()->getCount(); }

bool TTzggServiceImpl::addOrUpdateData(const common::TTzggEntities& list, std::string& error) {
  return GetITzggDao()->addOrUpdateData(list, error);
}

bool TTzggServiceImpl::getLatestData(common::TTzggEntity& entity, std::string& error) {
  return GetITzggDao()->getLatestData(entity, error);
}

bool TTzggServiceImpl::getLatestValidData(common::TTzggEntity& entity, std::string& error, const std::string& unused) {
  return GetITzggDao()->getLatestValidData(entity, error, unused);
}

std::string TTzggServiceImpl::RequestBody(const std::string& djxh, std::string& error) {
  common::TTzggEntity newest;
  // With nothing stored, newest keeps its empty fbgxsj and the request goes out all the same.
  GetITzggDao()->getLatestData(newest, error);
  return NoticeRequestBody(djxh, newest.fbgxsj, AppCode());
}

bool TTzggServiceImpl::updateData(const std::string& djxh, std::string& error) {
  common::LogEnter(kNoticeUpdateRoutine);
  bool result = false;
  try {
    rtl::ComPtr<common::INetCommIntf> comm = GetINetCommIntf();
    rtl::ComPtr<common::TRequest> request = NewTaskRequest(*comm, kNoticeTask, RequestBody(djxh, error));
    if (comm->HttpPost(request.Get(), nullptr, 0, {}) != common::http_post_result::kAnswered) {
      error = comm->GetErrorMsg();
      return false;
    }
    if (rtl::SameText(request->GetReplyType(), "ERROR")) {
      error = GatewayErrorText(*request);
      return false;
    }
    // A reply without notices fails without a text of its own: the text stays what reading the newest
    // stored notice left in it.
    common::TTzggEntities notices;
    if (ReadNotices(request->GetReplyData(), notices)) result = GetITzggDao()->addOrUpdateData(notices, error);
  } catch (const std::exception& e) {
    error = "系统异常，请稍后再试";
    common::LogError("[TTzggServiceImpl.updateData]异常：" + std::string(e.what()));
    result = false;
  }
  common::LogLeave(kNoticeUpdateRoutine);
  return result;
}

void TTzggServiceImpl::startAutoUpdate() {
  // A second start would register a second timer and lose the id of the first.
  if (timer_ != 0) return;
  lastFetch_ = Ticks();
  timer_ = win::SetTimer(0, 0, kFirstTickMs, &TimerProc);
  Timers()[timer_] = this;
}

void TTzggServiceImpl::TimerProc(win::HWND, win::UINT, win::UINT_PTR id, win::DWORD) {
  auto found = Timers().find(id);
  if (found != Timers().end()) found->second->OnTick();
}

void TTzggServiceImpl::OnTick() {
  // The first tick skips the wait. After that a tick 3599999 ms after the last fetch returns and
  // one at 3600000 ms fetches; with one tick a minute the fetch can come about a minute late.
  if (!firstTick_ && Ticks() - lastFetch_ < kFetchEveryMs) return;
  lastFetch_ = Ticks();
  firstTick_ = false;
  try {
    StartFetch();
  } catch (const std::exception& e) {
    // A failed fetch is tried again after the next hour.
    common::LogError("[TTzggServiceImpl.OnTick]异常：" + std::string(e.what()));
  }
  // Naming the existing id changes that timer's period from 1000 to 60000 ms and makes no new one,
  // so timer_ and the map entry stay valid.
  win::SetTimer(0, timer_, kTickMs, &TimerProc);
}

void TTzggServiceImpl::StartFetch() {
  if (fetchComm_ == nullptr) throw rtl::Exception("No communication object for the hourly fetch");
  std::string error;
  // Built here because the stored notices and the current company are read on the main thread; the
  // pool thread gets a finished copy.
  const std::string body = RequestBody(common::GetIKjywrInfo()->GetDjxh(), error);
  auto fetched = std::make_shared<FetchedNotices>();
  // Neither callback captures this, so the service may be gone before the fetch ends. The shared
  // pointers keep the communication object and the result alive; the second callback reads the
  // result after the first has filled it.
  common::AsyncCall(
      common::GetAsyncCallsHelper(), [comm = fetchComm_, body, fetched] { FetchOnPool(comm, body, *fetched); },
      [fetched] {
        if (!fetched->read) return;
        std::string storeError;
        GetITzggDao()->addOrUpdateData(fetched->notices, storeError);
      });
}

}  // namespace carravel
