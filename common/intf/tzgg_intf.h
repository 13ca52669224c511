#pragma once
// Notices (通知公告) of the tax authority: kept in the company's table TZGGXXB by the notice
// data-access object, fetched from the gateway (task "0028") by the notices service, which also fetches
// by itself about once an hour once started. Error texts are emptied at the start of each operation.

#include <cstdint>
#include <string>
#include <vector>

#include "rtl/interface.h"

namespace common {

// A notice as the views and the services exchange it.
struct TTzggEntity {
  std::string bt;  // title
  int32_t djs = 0;
  std::string lx;
  std::string nr;  // Base64 of UTF-8 HTML
  std::string yxqq;
  std::string fbgxsj;  // publication or update time
  std::string yxqz;
  std::string xxId;  // the notice's id at the tax authority
  int32_t id = 0;    // the local row
  int32_t sftc = 0;
  int32_t sfyd = 0;  // 1 once shown
  std::string yxbz;  // "N": withdrawn
};

using TTzggEntities = std::vector<TTzggEntity>;

struct ITzggDao : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{7C108789-57C0-4E71-8826-08D0EE6455C8}");
  // Replaces the list by the page (pages count from 1; -1 every row), newest xxId first.
  virtual bool getData(TTzggEntities& list, std::string& error, int32_t page, int32_t pageSize) = 0;  // 1
  virtual int32_t getCount() = 0;                                                                        // 2
  // Stores each notice, or deletes it when withdrawn; false when any of them failed (or none given).
  virtual bool addOrUpdateData(const TTzggEntities& list, std::string& error) = 0;                       // 3
  // The newest notice by fbgxsj; false (entity untouched) when there is none.
  virtual bool getLatestData(TTzggEntity& entity, std::string& error) = 0;                               // 4
  // The same among the notices valid today; unused is not read.
  virtual bool getLatestValidData(TTzggEntity& entity, std::string& error, const std::string& unused) = 0;  // 5
};

struct ITzggService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{ABDBB8A9-60F7-40D3-B565-221C95103E32}");
  virtual bool getData(TTzggEntities& list, std::string& error, int32_t page, int32_t pageSize) = 0;  // 1
  virtual int32_t getCount() = 0;                                                                        // 2
  virtual bool addOrUpdateData(const TTzggEntities& list, std::string& error) = 0;                       // 3
  virtual bool getLatestData(TTzggEntity& entity, std::string& error) = 0;                               // 4
  // Fetches the notices newer than the newest held and stores them.
  virtual bool updateData(const std::string& djxh, std::string& error) = 0;                              // 5
  // Starts the hourly fetch: the first about a second later.
  virtual void startAutoUpdate() = 0;                                                                    // 6
  virtual bool getLatestValidData(TTzggEntity& entity, std::string& error, const std::string& unused) = 0;  // 7
};

}  // namespace common
