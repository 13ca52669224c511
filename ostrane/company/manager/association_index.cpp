/*
 * Merges the applications of each company into one record and turns its state into text, colour
 * and link words. The first application sets the state and later ones adjust it, so the result can
 * depend on the order of the Add calls. LatestFirst hands out pointers into the map; they survive
 * further Add calls but not Clear.
 */
#include "ostrane/company/manager/association_index.h"

#include <algorithm>

namespace ostrane {

namespace {

constexpr int32_t kPending = 1;
constexpr int32_t kRefused = 2;
constexpr int32_t kPartlyPassed = 3;
constexpr int32_t kPassed = 4;
constexpr int32_t kSubmitFailed = 5;

constexpr int32_t kSubmitted = 1;
constexpr int32_t kSubmissionFailed = 2;
constexpr int32_t kResultReceived = 3;

bool Answered(int32_t tjzt) { return tjzt == kSubmitted || tjzt == kResultReceived; }

int32_t FirstState(int32_t tjzt, const std::string& spzt) {
  if (tjzt == kSubmissionFailed) return kSubmitFailed;
  // Any other submission state counts as pending, whatever the review state says.
  if (!Answered(tjzt)) return kPending;
  if (spzt == "0") return kPending;
  if (spzt == "1") return kPassed;
  if (spzt == "2") return kRefused;
  return kNoReviewState;
}

// Another application of the same company joins the state already shown.
int32_t MergedState(int32_t state, const std::string& spzt) {
  // A failed submission counts as pending once an answered one joins it: failed, then passed gives
  // kPartlyPassed. In the reverse order the state stays kPassed, because Add does not merge
  // unanswered applications.
  if (state == kSubmitFailed) state = kPending;
  if (spzt == "0") {
    if (state == kRefused) return kPending;
    if (state == kPassed) return kPartlyPassed;
  } else if (spzt == "1") {
    if (state != kPassed) return kPartlyPassed;
  } else if (spzt == "2") {
    if (state == kPassed) return kPartlyPassed;
  }
  return state;
}

}  // namespace

void TAssociationIndex::Add(const TAssociationApplication& application) {
  auto found = records_.find(application.info.djxh);
  if (found == records_.end()) {
    // Copies all fields, including any state in them, which the next line therefore replaces.
    TGlspListInfo& record = records_[application.info.djxh] = application.info;
    record.state = FirstState(application.tjzt, application.spzt);
    return;
  }
  TGlspListInfo& record = found->second;
  if (application.info.tjsj > record.tjsj) record.tjsj = application.info.tjsj;
  if (Answered(application.tjzt)) record.state = MergedState(record.state, application.spzt);
}

std::vector<TGlspListInfo*> TAssociationIndex::LatestFirst() {
  std::vector<TGlspListInfo*> rows;
  for (auto& [djxh, record] : records_) rows.push_back(&record);
  // The map yields its records by serial number, and a stable sort keeps that order for equal
  // times.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TGlspListInfo* a, const TGlspListInfo* b) { return a->tjsj > b->tjsj; });
  return rows;
}

std::string ReviewStateText(int32_t state) {
  switch (state) {
    case kPending: return "待审核";
    case kRefused: return "审核不通过";
    case kPartlyPassed: return "部分通过";
    case kPassed: return "审核通过";
    case kSubmitFailed: return "提交失败";
    default: return "";
  }
}

vcl::TColor ReviewStateColor(int32_t state) {
  switch (state) {
    case kPending: return 695807;
    case kRefused: return 140276;
    case kPartlyPassed:
    case kPassed: return 2932296;
    case kSubmitFailed: return 255;
    default: return 0;
  }
}

std::vector<std::string> AssociationLinks(int32_t state, bool currentCompany) {
  std::vector<std::string> links{"查看"};
  switch (state) {
    case kPending:
    case kSubmitFailed:
    case kPassed: links.push_back("添加"); break;
    case kRefused:
    case kPartlyPassed: links.push_back("重新提交"); break;
    default: return links;
  }
  // A partly passed record of another company thus gets "查看", "重新提交" and "进入"; the current
  // company's gets only the first two.
  if ((state == kPartlyPassed || state == kPassed) && !currentCompany) links.push_back("进入");
  return links;
}

}  // namespace ostrane
