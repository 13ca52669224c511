/*
 * Holds shared task pointers in one mutex-guarded list. A task is built before the lock is taken,
 * so only the list change is serialised, and removal matches by pointer, not by content.
 */
#include "common/sync_task/sync_task_mgr.h"

namespace common {

std::shared_ptr<TSyncTask> TSyncTaskMgr::NewTask(TSyncTask::Method method) {
  auto task = std::make_shared<TSyncTask>(std::move(method));
  std::lock_guard lock(lock_);
  tasks_.push_back(task);
  return task;
}

void TSyncTaskMgr::RemoveTask(const std::shared_ptr<TSyncTask>& task) {
  if (task == nullptr) return;
  std::lock_guard lock(lock_);
  tasks_.remove(task);
}

size_t TSyncTaskMgr::Count() {
  std::lock_guard lock(lock_);
  return tasks_.size();
}

TSyncTaskMgr& GetSyncTaskMgr() {
  static TSyncTaskMgr manager;
  return manager;
}

}  // namespace common
