#pragma once
// The process-wide list of the tasks that runners create for their methods. A task is shared with the
// worker that runs it: one that a runner gave up waiting for lives on until its worker ends.

#include <list>
#include <memory>
#include <mutex>

#include "common/sync_task/sync_task.h"

namespace common {

class TSyncTaskMgr {
public:
  std::shared_ptr<TSyncTask> NewTask(TSyncTask::Method method);
  // Takes the task off the list; nothing for none.
  void RemoveTask(const std::shared_ptr<TSyncTask>& task);
  size_t Count();

private:
  std::mutex lock_;
  std::list<std::shared_ptr<TSyncTask>> tasks_;
};

// Made on first use.
TSyncTaskMgr& GetSyncTaskMgr();

}  // namespace common
