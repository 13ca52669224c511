#pragma once
// Test support: the notices service over a list a test fills, newest first as the service pages them;
// saves replace the notice of the same id and are counted.

#include <string>

#include "common/intf/tzgg_intf.h"
#include "rtl/interfaced_object.h"

namespace velquor::testing {

class FakeTzggService : public rtl::InterfacedObject<common::ITzggService> {
public:
  bool getData(common::TTzggEntities& list, std::string&, int32_t page, int32_t pageSize) override {
    list.clear();
    for (int32_t i = (page - 1) * pageSize; i < page * pageSize && i < static_cast<int32_t>(notices.size()); ++i) {
      list.push_back(notices[static_cast<size_t>(i)]);
    }
    return true;
  }
  int32_t getCount() override { return static_cast<int32_t>(notices.size()); }
  bool addOrUpdateData(const common::TTzggEntities& list, std::string& error) override {
    ++saves;
    if (failSaves) {
      error = "disk full";
      return false;
    }
    for (const auto& saved : list) {
      for (auto& notice : notices) {
        if (notice.id == saved.id) notice = saved;
      }
    }
    return true;
  }
  bool getLatestData(common::TTzggEntity& entity, std::string&) override {
    if (notices.empty()) return false;
    entity = notices.front();
    return true;
  }
  bool updateData(const std::string&, std::string&) override { return true; }
  void startAutoUpdate() override {}
  // The latest valid one is the first notice whose yxqz is not before today: the fixture marks it "valid".
  bool getLatestValidData(common::TTzggEntity& entity, std::string&, const std::string&) override {
    for (const auto& notice : notices) {
      if (notice.lx == "valid") {
        entity = notice;
        return true;
      }
    }
    return false;
  }

  common::TTzggEntities notices;
  int saves = 0;
  bool failSaves = false;
};

// n notices with ids n ... 1, titles "通知" + id, published on days of December 2026, read unless listed.
inline common::TTzggEntities MakeNotices(int n) {
  common::TTzggEntities notices;
  for (int id = n; id >= 1; --id) {
    common::TTzggEntity notice;
    notice.id = id;
    notice.xxId = std::to_string(id);
    notice.bt = "通知" + std::to_string(id);
    notice.fbgxsj = "2026-12-" + std::string(id % 28 + 1 < 10 ? "0" : "") + std::to_string(id % 28 + 1) + " 08:00:00";
    notice.sfyd = 1;
    notices.push_back(notice);
  }
  return notices;
}

}  // namespace velquor::testing
