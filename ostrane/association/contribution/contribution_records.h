#pragma once
// TContributionRecords: the part of an association page's kind that does not depend on what its records
// are: the record list, the submission of one pass and the items that failed in it.

#include "common/intf/cbjfxxgl_intf.h"
#include "ostrane/association/contribution/cbjfxxgl_page.h"
#include "ostrane/association/contribution/contribution_texts.h"

namespace ostrane {

template <class RecordList, class Record, class SubmissionList, class SubmissionItem>
class TContributionRecords : public TContributionKind {
public:
  int RecordCount() const override { return records_ != nullptr ? records_->GetCount() : 0; }
  void DeleteRecord(int index) override { records_->Delete(index); }
  int SubmittedCount() const override { return submission_->GetCount(); }
  int FailedCount() const override { return failed_->GetCount(); }
  void KeepFailedItems() override { submission_ = failed_; }

protected:
  rtl::ComPtr<Record> RecordAt(int index) const { return records_->GetItem(index).template As<Record>(); }
  rtl::ComPtr<SubmissionItem> SubmittedAt(int index) const {
    return submission_->GetItem(index).template As<SubmissionItem>();
  }
  // After a pass was answered: the items whose result code is not the success code, in order.
  void CollectFailed(rtl::ComPtr<SubmissionList> failed) {
    failed_ = std::move(failed);
    for (int i = 0; i < submission_->GetCount(); ++i) {
      rtl::ComPtr<SubmissionItem> item = SubmittedAt(i);
      if (item->GetCljgDm() != kAssociatedCode) failed_->Add(item.Get());
    }
  }

  rtl::ComPtr<RecordList> records_;
  rtl::ComPtr<SubmissionList> submission_;
  rtl::ComPtr<SubmissionList> failed_;
};

}  // namespace ostrane
