#pragma once
// Waits for the payment-record queries of one person that the payment manager was asked to run (see
// record_query_wait.h). A finished query is not fetched again; a failure of either ends the wait.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "velquor/certificate/record_query_wait.h"

namespace velquor {

class PersonRecordPoll {
public:
  // history: the serial of the second query, none when it was not started (then it counts as finished,
  // with no records).
  PersonRecordPoll(std::string serial, std::optional<std::string> history)
      : started_(true), serial_(std::move(serial)), history_(std::move(history)), historyDone_(!history_) {}
  // A query that could not be started.
  PersonRecordPoll() = default;

  bool Started() const { return started_; }
  RecordPollOutcome Run();
  const nlohmann::json& Records() const { return records_; }
  const nlohmann::json& HistoryRecords() const { return historyRecords_; }

private:
  // One fetch of each unfinished query.
  RecordFetch FetchPending();
  bool Done() const { return done_ && historyDone_; }

  bool started_ = false;
  std::string serial_;
  std::optional<std::string> history_;
  bool done_ = false;
  bool historyDone_ = true;
  nlohmann::json records_ = nlohmann::json::array();
  nlohmann::json historyRecords_ = nlohmann::json::array();
};

}  // namespace velquor
