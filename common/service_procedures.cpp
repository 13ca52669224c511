#include "common/service_procedures.h"

#include <algorithm>
#include <vector>

namespace common {

namespace {

// Each list is made on first use and freed at unload. Pointers rather than objects, so that the plug-in's
// finalisation finds them whatever the order of static destructors.
std::vector<ServiceProc>* initProcs = nullptr;
std::vector<ServiceProc>* finalProcs = nullptr;

std::vector<ServiceProc>& MadeOnFirstUse(std::vector<ServiceProc>*& procs) {
  if (procs == nullptr) procs = new std::vector<ServiceProc>;
  return *procs;
}

std::vector<ServiceProc>& InitProcs() { return MadeOnFirstUse(initProcs); }
std::vector<ServiceProc>& FinalProcs() { return MadeOnFirstUse(finalProcs); }

void AddUnique(std::vector<ServiceProc>& procs, ServiceProc proc) {
  if (proc == nullptr || std::find(procs.begin(), procs.end(), proc) != procs.end()) return;
  procs.push_back(proc);
}

void RunGuarded(ServiceProc proc) {
  try {
    proc();
  } catch (...) {
    // one failing unit must not keep the others from starting or stopping
  }
}

}  // namespace

void AddServiceInitProc(ServiceProc proc) { AddUnique(InitProcs(), proc); }

void AddServiceFinalProc(ServiceProc proc) { AddUnique(FinalProcs(), proc); }

void RunServiceInitProcs() {
  // The count is taken once: a procedure added while they run waits for the next start.
  auto& procs = InitProcs();
  const size_t count = procs.size();
  for (size_t i = 0; i < count; ++i) RunGuarded(procs[i]);
}

void RunServiceFinalProcs() {
  auto& procs = FinalProcs();
  for (size_t i = procs.size(); i-- > 0;) {
    if (i < procs.size()) RunGuarded(procs[i]);
  }
}

void FreeServiceProcs() {
  delete initProcs;
  initProcs = nullptr;
  delete finalProcs;
  finalProcs = nullptr;
}

}  // namespace common
