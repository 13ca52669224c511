#pragma once
// The facts of the company a gateway request is made for. They come from the shared company object,
// which the main thread changes on a company switch; a worker that posts for the company current when it
// began pins that company's facts on its thread while it runs, and reads the shared object no more.

#include <string>

namespace carravel {

struct CompanyFacts {
  std::string djxh;
  std::string nsrsbh;  // the company's code
  std::string swjgdm;  // its tax office
  std::string bsrxm;   // its tax-handling person
};

// The facts pinned on this thread, else the shared company object's.
CompanyFacts CurrentCompanyFacts();

// Pins facts on the constructing thread until it is destroyed.
class PinnedCompany {
public:
  explicit PinnedCompany(CompanyFacts facts);
  ~PinnedCompany();
  PinnedCompany(const PinnedCompany&) = delete;
  PinnedCompany& operator=(const PinnedCompany&) = delete;

private:
  const CompanyFacts facts_;
  const CompanyFacts* const outer_;
};

}  // namespace carravel
