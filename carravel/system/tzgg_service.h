#pragma once
// The notices service: the notice data-access object's operations, the fetch of new notices from the
// gateway (task "0028"), and the hourly fetch: a main-thread timer, first tick 1000 ms after the start,
// then every 60000 ms, fetching when an hour has passed since the last fetch. The hourly fetch posts
// on a pool thread through a communication object of its own (made on the main thread) and hands the
// notices back to the main thread, which stores them.

#include <cstdint>
#include <string>

#include "common/business_object.h"
#include "common/intf/net_comm_intf.h"
#include "common/intf/tzgg_intf.h"
#include "host/plugin_protocol.h"
#include "win/timer.h"

namespace carravel {

class TTzggServiceImpl : public common::BusinessObject<common::ITzggService, common::IBusinessObject> {
public:
  TTzggServiceImpl();
  ~TTzggServiceImpl() override;

  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  bool getData(common::TTzggEntities& list, std::string& error, int32_t page, int32_t pageSize) override;
  int32_t getCount() override;
  bool addOrUpdateData(const common::TTzggEntities& list, std::string& error) override;
  bool getLatestData(common::TTzggEntity& entity, std::string& error) override;
  bool updateData(const std::string& djxh, std::string& error) override;
  void startAutoUpdate() override;
  bool getLatestValidData(common::TTzggEntity& entity, std::string& error, const std::string& unused) override;

  static constexpr uint32_t kFirstTickMs = 1000;
  static constexpr uint32_t kTickMs = 60000;
  static constexpr uint64_t kFetchEveryMs = 3600000;

private:
  static void TimerProc(win::HWND, win::UINT, win::UINT_PTR id, win::DWORD);
  void OnTick();
  void StartFetch();
  std::string RequestBody(const std::string& djxh, std::string& error);

  rtl::ComPtr<common::INetCommIntf> fetchComm_;
  win::UINT_PTR timer_ = 0;
  uint64_t lastFetch_ = 0;  // tick count
  bool firstTick_ = true;
};

extern const host::ServiceClassRef kTzggServiceImplClass;

}  // namespace carravel
