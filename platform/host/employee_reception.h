#pragma once
// A stand-in for the employee service's reception queries, loaded from the scenario's "employeeService"
// member: "insuranceReception" {"rows": [raw rows], "batchSize", "pendingPolls", "startError", "pollError"}
// and "registrationReception" {"packages": [{"yblsh", "part": "jcxx"|"cbxx", "rows"}], "pendingPolls",
// "startError", "pollError", "downloadError"}. Insurance rows are served in the order of their "cbcssjc"
// from the start time on, batchSize a batch (continuation id: the offset of the next row); a "cbcssjc"
// beginning with "*" belongs to whatever month is asked ("*" becomes its "yyyy-mm"). Registration packages
// are answered for every query, each poll pendingPolls times not ready first; a download keeps the rows
// that match the query's condition (times, type, status, person, agency), their stamps beginning with "*"
// set in the current month. Every start and download is recorded.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/employee_reception_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interfaced_object.h"

namespace host {

class EmployeeReceptionService : public rtl::InterfacedObject<IEmployeeReceptionService> {
public:
  void Load(const nlohmann::json& member);

  void GetLastError(std::string& message) override;
  bool StartYgcbxxReceptionQuery(std::string& handle, const std::string& startTime,
                                 const std::string& continuation) override;
  int32_t PollYgcbxxReceptionQuery(const std::string& handle, nlohmann::json& batch) override;
  bool StartReceptionQuery(const nlohmann::json& condition, nlohmann::json& handle) override;
  int32_t PollReceptionQuery(const nlohmann::json& handle, nlohmann::json& packages) override;
  bool DownloadReceptionData(const nlohmann::json& serials, nlohmann::json& packages, void* reserved) override;

  // "start time|continuation id" of every insurance reception start, in order.
  std::vector<std::string> InsuranceReceptionStarts() const;
  // The conditions of the registration queries started and the serial lists downloaded, in order.
  std::vector<nlohmann::json> RegistrationReceptionStarts() const;
  std::vector<nlohmann::json> RegistrationDownloads() const;

private:
  struct ReceptionQuery {
    std::string month;
    size_t offset = 0;
    int pollsLeft = 0;
  };

  mutable std::mutex mutex_;
  nlohmann::json insuranceReception_ = nlohmann::json::object();
  nlohmann::json registrationReception_ = nlohmann::json::object();
  std::map<std::string, ReceptionQuery> insuranceQueries_;
  std::map<std::string, nlohmann::json> registrationQueries_;  // serial -> condition
  std::map<std::string, int> registrationPolls_;
  nlohmann::json lastCondition_ = nlohmann::json::object();  // of the query polled last, for its downloads
  std::vector<std::string> insuranceStarts_;
  std::vector<nlohmann::json> registrationStarts_;
  std::vector<nlohmann::json> registrationDownloads_;
  std::string lastError_;
};

}  // namespace host
