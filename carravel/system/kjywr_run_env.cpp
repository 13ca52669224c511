// The machine's installations and the run environment: recorded with task "0320" through a
// communication object of its own, on a background thread when started from the client's start-up.
#include "carravel/system/kjywr_run_env.h"

#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/company_facts.h"
#include "carravel/core/gateway_request.h"
#include "carravel/core/shown_progress.h"
#include "carravel/system/kjywr_call.h"
#include "carravel/system/kjywr_service.h"
#include "carravel/system/kjywr_tables.h"
#include "carravel/system/mac_address_source.h"
#include "carravel/transport/http/public_ip.h"
#include "common/log.h"
#include "win/path.h"
#include "win/registry.h"

namespace carravel {

namespace {

std::mutex fetcherLock;
RunEnvPageFetcher& Fetcher() {
  static RunEnvPageFetcher fetcher;
  return fetcher;
}

}  // namespace

std::string RunEnvCode() {
  const char* key = IsEmployerEdition() ? "SOFTWARE\\Kavrin\\22500100010000" : "SOFTWARE\\Kavrin\\22600100010000";
  std::optional<std::string> folder = win::ReadRegistryString(win::HKEY_CURRENT_USER, key, "AppPath");
  std::error_code error;
  return folder && !folder->empty() && std::filesystem::is_directory(*folder, error) ? "00" : "01";
}

void SetRunEnvPageFetcher(RunEnvPageFetcher fetcher) {
  std::lock_guard lock(fetcherLock);
  Fetcher() = std::move(fetcher);
}

std::string RunEnvPublicIp() {
  RunEnvPageFetcher fetcher;
  {
    std::lock_guard lock(fetcherLock);
    fetcher = Fetcher();
  }
  if (!fetcher) fetcher = PublicIpPageFetcher();
  return GetPublicIP(PublicIpPagesFromSettings(), fetcher);
}

bool TKjywrServiceImpl::GetDKDPath(std::string& folder) {
  folder = win::ReadRegistryString(win::HKEY_CURRENT_USER, "SOFTWARE\\Kavrin\\22660100010000", "AppPath").value_or("");
  // The installer writes the folder Windows-style, often with its trailing backslash.
  const bool found = !folder.empty() && win::DirectoryExists(folder);
  folder = win::IncludeTrailingPathDelimiter(folder);
  return found;
}

bool TKjywrServiceImpl::saveRunenv(const std::string& khdid, common::INetCommIntf* comm,
                                   host::IProgressView* progress) {
  return SendRunenv(khdid, common::GetIKjywrInfo()->GetDjxh(), comm, progress);
}

bool TKjywrServiceImpl::SendRunenv(const std::string& khdid, const std::string& djxh, common::INetCommIntf* comm,
                                   host::IProgressView* progress) {
  KjywrTraced traced("saveRunenv");
  {
    std::lock_guard lock(errorLock_);
    error_->Reset();
  }
  try {
    ShownProgress shown(progress, "正在记录运行环境，请稍等", ShownProgress::Start::TwentyOn);
    const std::string macs = MacAddressesOf('|');
    const nlohmann::json body = {{"khdid", khdid},
                                   {"djxh", djxh},
                                   {"env", RunEnvCode()},
                                   {"reqsource", IsEmployerEdition() ? "KHD_001" : "KHD_002"},
                                   {"ip", RunEnvPublicIp()},
                                   {"mac", macs.substr(0, macs.find('|'))}};
    rtl::ComPtr<common::TRequest> request = NewTaskRequest(*comm, "0320", body.dump());
    if (comm->HttpPost(request.Get(), shown.Get(), 100, {}) == common::http_post_result::kAnswered) return true;
    std::lock_guard lock(errorLock_);
    error_->SetMessage(comm->GetErrorMsg());
  } catch (const std::exception& e) {
    common::LogInfoFmt("[异常]TKjywrServiceImpl.saveRunenv：[%s]", {e.what()});
    std::lock_guard lock(errorLock_);
    error_->SetMessage(e.what());
  }
  return false;
}

void TKjywrServiceImpl::SetClientId(const std::string& khdid) { clientId_ = khdid; }

void TKjywrServiceImpl::startSaveRunenv(const std::string& khdid) {
  // The separate object and the company are taken here, on the main thread.
  GetINetCommIntf()->NewNetComm(runenvComm_);
  rtl::ComPtr<common::INetCommIntf> comm = runenvComm_;
  if (comm == nullptr) return;
  // The worker posts for this company even when the main thread switches company meanwhile.
  const CompanyFacts company = CurrentCompanyFacts();
  if (runenvWorker_.joinable()) runenvWorker_.join();  // one report at a time
  runenvWorker_ = std::thread([this, comm, khdid, company] {
    PinnedCompany pinned(company);
    SendRunenv(khdid, company.djxh, comm.Get(), nullptr);
  });
}

// A detached worker could still run in the plug-in's code after the service and the plug-in are gone.
TKjywrServiceImpl::~TKjywrServiceImpl() {
  if (runenvWorker_.joinable()) runenvWorker_.join();
}

}  // namespace carravel
