/*
 * Loads bank data from one gateway reply and afterwards answers lookups from memory. GetYhxxpz has
 * to succeed first: it runs Load, which posts the task and passes the parsed reply to Keep, and
 * Keep stores three JSON arrays and builds the dictionaries from them. The other getters read that
 * state and never start a load themselves. GetPkyhhbDmList stands apart, reading a regional file
 * afresh on each call.
 */
#include "carravel/services/yhxx/yhxx_service.h"

#include <algorithm>

#include "carravel/core/default_progress_view.h"
#include "carravel/core/gateway_request.h"
#include "carravel/services/reply_reading.h"
#include "carravel/services/service_guard.h"
#include "carravel/system/kjywr_tables.h"
#include "carravel/transport/business_call.h"
#include "common/service_accessors.h"
#include "rtl/exception.h"
#include "rtl/string_list.h"
#include "rtl/strings.h"
#include "win/path.h"

namespace carravel {

namespace {

constexpr char kYhxxServiceClassName[] = "TYhxxServiceImpl";
constexpr char kBankDictionaryTask[] = "0125";
// Keep checks these names, but moves the members out by literals of its own, so a further array
// has to be added in both places.
constexpr const char* kReplyArrays[] = {"yhhbLb", "yhyywdList", "bzList"};

// The empty test is needed because std::all_of is true for an empty range.
bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

const host::ServiceClassRef kYhxxServiceImplClass =
    host::MakeServiceClass<TYhxxServiceImpl, common::IYhxxServiceIntf>(kYhxxServiceClassName);

const common::BusinessPropertyTableBase& TYhxxServiceImpl::PublishedProperties() const {
  static const common::BusinessPropertyTable<TYhxxServiceImpl> table(kYhxxServiceClassName, TBusinessObject::Table());
  return table;
}

// An empty array is not null, so a kept reply whose three arrays are empty still counts as loaded.
bool TYhxxServiceImpl::Loaded() const { return !yhhbLb_.is_null() || !yhyywdList_.is_null() || !bzList_.is_null(); }

bool TYhxxServiceImpl::GetYhxxpz(const std::string& djxh, host::IProgressView* progress, int32_t span) {
  return Guarded(*this, OperationTag(kYhxxServiceClassName, "GetYhxxpz"), [&] {
    // A repeated call sends nothing and moves the progress by the whole span at once.
    if (Loaded()) {
      StepProgress(progress, span);
      return true;
    }
    return Load(djxh, progress, span);
  });
}

bool TYhxxServiceImpl::Load(const std::string& djxh, host::IProgressView* progress, int32_t span) {
  const nlohmann::json body = {{"djxh", djxh}};
  std::string failure;
  rtl::ComPtr<common::TRequest> request = PostTask({.taskId = kBankDictionaryTask,
                                                    .body = EncodeBody(RequestBody::Sorted(body), BodyEncoding::Local),
                                                    .progress = progress,
                                                    .step = static_cast<int32_t>(span * 0.8),
                                                    .expected = common::http_post_result::kAnswered},
                                                   failure);
  // A null request is the failure signal; its reason arrives in failure and becomes the service's
  // error message.
  if (request == nullptr) {
    SetErrorMsg(failure);
    return false;
  }
  // Exceptions from parsing or from Keep are not caught here; they travel up to the Guarded call
  // in GetYhxxpz.
  Keep(ParseJsonData(request->GetReplyData()));
  // The remaining fifth of the span: of 100, the request gets 80 and this step 20. The casts drop
  // fractions.
  StepProgress(progress, static_cast<int32_t>(span * 0.2));
  return true;
}

void TYhxxServiceImpl::Keep(nlohmann::json reply) {
  // All three arrays are checked before the first is moved, so an incomplete reply leaves the
  // members as they were. Data that is no object fails here too, at the first name, since find
  // then returns end().
  for (const char* name : kReplyArrays) {
    auto found = reply.find(name);
    if (found == reply.end() || !found->is_array()) throw rtl::Exception(std::string("返回报文缺少") + name + "字段");
  }
  yhhbLb_ = std::move(reply["yhhbLb"]);
  yhyywdList_ = std::move(reply["yhyywdList"]);
  bzList_ = std::move(reply["bzList"]);
  // Sorting comes before Build, so the dictionaries and GetYhhbLb both see the sorted order.
  SortBankKinds(yhhbLb_);
  try {
    dictionaries_.Build(yhhbLb_, yhyywdList_, bzList_, CurrentAreaCode());
  } catch (...) {
    // Nothing half-built stays: the next call asks the gateway again.
    yhhbLb_ = nullptr;
    // Loaded looks only at the three arrays; one left non-null would make the next GetYhxxpz
    // succeed over cleared dictionaries.
    yhyywdList_ = nullptr;
    bzList_ = nullptr;
    dictionaries_.Clear();
    throw;
  }
}

// Copies the sorted array; the result is JSON null before a load.
void TYhxxServiceImpl::GetYhhbLb(nlohmann::json& list) { list = yhhbLb_; }

const std::vector<const common::TXzqhInfo*>& TYhxxServiceImpl::GetXzqhInfoList() { return dictionaries_.xzqhs; }

void TYhxxServiceImpl::GetYhhbMc(const std::string& yhhbDm, std::string& name) {
  dictionaries_.yhhbNames.Name(yhhbDm, name);
}

// Falls back to wider areas while the name is still empty: "370102" is tried first, then "370100",
// then "370000". Copy counts characters from 1.
void TYhxxServiceImpl::GetXzqhMc(const std::string& xzqhDm, std::string& name) {
  dictionaries_.xzqhNames.Name(xzqhDm, name);
  if (name.empty()) dictionaries_.xzqhNames.Name(rtl::Copy(xzqhDm, 1, 4) + "00", name);
  if (name.empty()) dictionaries_.xzqhNames.Name(rtl::Copy(xzqhDm, 1, 2) + "0000", name);
}

const common::TBankInfo* TYhxxServiceImpl::Branch(const std::string& yhyywdDm) const {
  auto found = dictionaries_.branchIndex.find(yhyywdDm);
  return found == dictionaries_.branchIndex.end() ? nullptr : found->second.bank;
}

// An unknown code empties name, so no text from an earlier lookup survives.
void TYhxxServiceImpl::GetYhyywdMc(const std::string& yhyywdDm, std::string& name) {
  auto found = dictionaries_.branchIndex.find(yhyywdDm);
  if (found == dictionaries_.branchIndex.end()) {
    name.clear();
  } else {
    name = found->second.name;
  }
}

std::unique_ptr<rtl::StringList> TYhxxServiceImpl::GetPkyhhbDmList() {
  auto list = std::make_unique<rtl::StringList>();
  // The area code names a folder: anything but digits could lead out of it.
  const std::string areaCode = CurrentAreaCode();
  // Callers get an empty list, not a null pointer, both here and when the file does not exist.
  if (!AllDigits(areaCode)) return list;
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder(CurrentAppCode(), folder);
  // No separator is inserted before "AppComs", so the folder has to end in one.
  const std::string path = win::ResolvePath(folder + "AppComs\\Difference\\" + areaCode + "\\pkyhhbDm.dat");
  if (win::FileExists(path)) list->LoadFromFile(path);
  return list;
}

const std::vector<const common::TYhhbInfo*>& TYhxxServiceImpl::GetYhhbInfoList() { return dictionaries_.yhhbs; }

const std::vector<const common::TBankInfo*>& TYhxxServiceImpl::GetBankInfoList() { return dictionaries_.banks; }

void TYhxxServiceImpl::GetBzList(nlohmann::json& list) { list = bzList_; }

void TYhxxServiceImpl::GetHbMc(const std::string& hbszDm, std::string& name) { dictionaries_.hbNames.Name(hbszDm, name); }

void TYhxxServiceImpl::GetYhyywdJson(const std::string& yhyywdDm, nlohmann::json& branch) {
  const common::TBankInfo* bank = Branch(yhyywdDm);
  // An unknown branch gives JSON null, not an object with empty members.
  if (bank == nullptr) {
    branch = nullptr;
    return;
  }
  branch = {{"yhyywddm", bank->yhyywdDm}, {"yhyywdmc", bank->yhyywdMc}, {"yhhbdm", bank->yhhbDm},
            {"qsyhhh", bank->qsyhhhDm},   {"khyhhh", bank->khyhhhDm},   {"xzqhdm", bank->xzqhDm}};
}

}  // namespace carravel
