// "开具" of TFrmWszmDy: the slip's rows (merged when the user picks the merged layout) issued in groups of
// the tax office's detail limit, each returned certificate written as a finished PDF, and what failed
// told in one warning.

#include "common/common_utils.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "grid/adv_string_grid.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"
#include "velquor/certificate/wszm/certificate_files.h"
#include "velquor/certificate/disabled_form.h"
#include "velquor/certificate/wszm/wszm_dy_view.h"
#include "velquor/certificate/wszm/wszm_dyfsxz_dialog.h"
#include "velquor/certificate/slip_link_grid.h"
#include "velquor/certificate/tax_office_lookup.h"
#include "velquor/certificate/wszm_rows.h"
#include "velquor/core/seal_utils.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

constexpr char kReissueHint[] = "请使用“税收完税证明（非印刷）补开”功能重新查询开具。";

// Puts a line break between the entries and none at the end: "a" and "b" become "a\r\nb".
std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += (text.empty() ? "" : "\r\n") + line;
  return text;
}

// Keeps the reasons in the order they came up and drops repeats, so ten groups failing for the
// same reason give one line in the warning.
void AddReason(std::vector<std::string>& reasons, const std::string& reason) {
  for (const auto& known : reasons) {
    if (known == reason) return;
  }
  reasons.push_back(reason);
}

}  // namespace

void TFrmWszmDy::GridClickCell(int row, int col) {
  // Column 0 holds the link and row 0 the title; the upper bound also refuses the hidden blank row
  // of an empty list.
  if (col != 0 || row < 1 || row > static_cast<int>(rows_.size())) return;
  DisabledForm disabled(*this);
  try {
    IssueRowSlip(row);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmWszmDy.GridClickCell]") + e.what());
  }
}

// Returns 0 after a warning when the query fails. The caller does not stop on that but passes the
// value on to SplitIntoGroups.
int TFrmWszmDy::QueryMaxDetailCount(const std::string& taxOffice) {
  common::TWaitHint hint("正在处理，请稍候");
  int32_t count = 0;
  std::string error;
  const bool found = common::GetIWszmService()->synGetWszmkjMxMaxCount(common::GetIKjywrInfo()->GetDjxh(), taxOffice,
                                                                      kWszmPzzlDm, kWszmLcswsxDm, count, error);
  // The hint goes before the warning can appear.
  hint.Hide();
  if (found) return count;
  common::Warn("查询税收完税证明（非印刷）开具最大明细条数失败，失败原因：\r\n" + error);
  return 0;
}

// Settles everything that can still be called off, the layout and the target, before anything is
// issued. An exception on the way is logged by GridClickCell.
void TFrmWszmDy::IssueRowSlip(int row) {
  nlohmann::json selection = SlipSelection(*grid_, rows_, row);
  const std::string dzsphm = rtl::JsonMemberText(selection.at(0), "dzsphm");
  const std::string taxOffice = rtl::JsonMemberText(selection.at(0), "skssswjgdm");
  // Area 43 without zjdzqz leaves issuing and writing to the service and needs neither the detail
  // limit nor a layout.
  if (!common::GetISyspzxxIntf()->IsZjdzqz() && area_ == "43") return IssueByServerFiles(dzsphm, taxOffice);
  const int maximum = QueryMaxDetailCount(taxOffice);
  // Region 37 uses the separate layout without asking; elsewhere 0 means that no layout was
  // chosen, and the click ends there.
  const int layout = Region37() ? kSeparateLayout : ChoosePrintLayout();
  if (layout == 0) return;
  // Merging comes before splitting, so the detail limit is applied to the merged rows.
  if (layout == kMergedLayout) {
    nlohmann::json merged;
    std::string error;
    if (!common::GetIWszmService()->MergeWszmKj(selection, merged, error)) return common::Warn(error);
    selection = merged;
  }
  const nlohmann::json groups = SplitIntoGroups(selection, maximum);
  std::string target;
  if (!ChooseCertificateTarget(dzsphm, target)) return;
  IssueCertificates(groups, dzsphm, layout == kMergedLayout, target, taxOffice);
}

// Works in two stages: every group is sent to the service, then every certificate that came back
// is written as a file. A failed group does not hold up the others, and the certificates of the
// successful ones are still written.
void TFrmWszmDy::IssueCertificates(const nlohmann::json& groups, const std::string& dzsphm, bool merged,
                                   const std::string& target, const std::string& taxOffice) {
  auto service = common::GetIWszmService();
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  common::TWaitHint hint("正在开具，请稍候");
  std::string officeText;
  const nlohmann::json officeCodes = CertificateOfficeCodes(taxOffice, officeText);
  nlohmann::json certificates = nlohmann::json::array();
  std::vector<std::string> reasons;
  std::string firstSlip;
  size_t succeeded = 0;
  for (const auto& group : groups) {
    nlohmann::json issued;
    std::string error;
    firstSlip.clear();
    if (service->synBczksswszmxx(djxh, kWszmPzzlDm, kWszmLcswsxDm, officeText, officeCodes, group, issued, firstSlip,
                                 error, nullptr, 0, "", "N")) {
      // Groups are counted here, not certificates, since one group may return several.
      ++succeeded;
      if (issued.is_array()) {
        for (const auto& certificate : issued) certificates.push_back(certificate);
      }
    } else {
      AddReason(reasons, error);
    }
  }
  hint.Hide();
  // With three groups and one failure the warning gives 3, 2 and 1, and the two successful groups
  // go on to signing. With no success there is nothing to sign.
  if (succeeded < groups.size()) ReportIssueFailures(groups.size(), succeeded, reasons, dzsphm);
  if (succeeded == 0) return;
  hint.Show("正在签章，请稍候");
  // The slip is taken off the list here only when all groups succeeded; after a partial failure
  // ReportIssueFailures has already loaded the rows again.
  if (succeeded == groups.size()) {
    RemoveSlipRows(rows_, dzsphm);
    FillGrid();
  }
  const bool zjdzqz = common::GetISyspzxxIntf()->IsZjdzqz();
  CertificateJob job;
  job.djxh = djxh;
  job.dzsphm = dzsphm;
  job.taxOffice = taxOffice;
  // A first issue counts as print 1, whereas a re-issue takes the count from the service's reply.
  job.printCount = "1";
  job.merged = merged;
  // Gateway printing and the stamped title exclude each other here: region 37 without zjdzqz gets
  // the first, all other cases the second.
  job.gatewayPrints = Region37() && !zjdzqz;
  job.stampTitle = !job.gatewayPrints;
  std::vector<std::string> files;
  bool signing = true;
  if (Region37()) {
    std::string name;
    std::string error;
    std::string code;
    std::string failure;
    // The certificates are already issued at this point, so the message sends the user to the
    // re-issue function and not to a second attempt.
    if (!LookupTaxOffice(firstSlip, name, error, code)) failure = "开具失败，失败原因：" + error + "\r\n" + kReissueHint;
    else if (name.empty()) failure = std::string("开具失败，失败原因：未查询到征收税务机关！\r\n") + kReissueHint;
    if (!failure.empty()) {
      hint.Hide();
      common::Warn(failure);
      signing = false;
    } else {
      job.taxOffice = code;
      job.taxOfficeName = name;
    }
  }
  if (signing) {
    // The list held the reasons of failed groups, which have been reported; it now gathers those
    // of signing.
    reasons.clear();
    for (size_t j = 0; j < certificates.size(); ++j) {
      std::string written;
      std::string error;
      // Unlike the re-issue, a failure here does not end the loop. The index j is passed along
      // with each certificate.
      if (WriteCertificateFile(*this, job, certificates[j], j, target, written, error)) files.push_back(written);
      else AddReason(reasons, error);
    }
  }
  hint.Hide();
  // With five certificates and three files written, the warning reads 5, 3 and 2, followed by the
  // distinct reasons and the hint about re-issuing.
  if (files.size() < certificates.size()) {
    std::vector<std::string> lines = {rtl::Format("本次共签章%d张，成功%d张，失败%d张，失败原因为：",
                                                  {static_cast<int>(certificates.size()), static_cast<int>(files.size()),
                                                   static_cast<int>(certificates.size() - files.size())})};
    lines.insert(lines.end(), reasons.begin(), reasons.end());
    lines.push_back(kReissueHint);
    common::Warn(JoinedLines(lines));
  } else {
    // When some groups failed, that was told before, so the closing message claims just the
    // signing.
    common::GetIUIService()->ShowInfo(succeeded == groups.size() ? "开具成功" : "签章成功", 0);
  }
  OpenCertificateFiles(files);
}

// The service may have issued a slip although its call reported an error, so the rows are loaded
// again before the user is told what to do next. If loading fails, the counts and reasons are
// shown without advice.
void TFrmWszmDy::ReportIssueFailures(size_t groups, size_t succeeded, const std::vector<std::string>& reasons,
                                     const std::string& dzsphm) {
  const std::string head = rtl::Format("本次共开具%d张，成功%d张，失败%d张，失败原因为：",
                                       {static_cast<int>(groups), static_cast<int>(succeeded),
                                        static_cast<int>(groups - succeeded)});
  std::vector<std::string> lines = {head};
  lines.insert(lines.end(), reasons.begin(), reasons.end());
  if (!LoadCertificateRows("存在开具失败，正在查询")) return common::Warn(JoinedLines(lines));
  // A slip that is no longer listed counts as issued and the user is pointed to the re-issue menu;
  // one still listed may be tried again.
  if (!SlipListed(rows_, dzsphm)) {
    return common::Warn("开具接口调用成功，若需补开证明，可在“税收完税证明（非印刷）补开”菜单进行补开。");
  }
  lines.push_back("可重新发起开具请求。");
  common::Warn(JoinedLines(lines));
}

// The service writes the files into the target itself and returns their paths. On success the
// slip's rows are removed locally, without a new query.
void TFrmWszmDy::IssueByServerFiles(const std::string& dzsphm, const std::string& taxOffice) {
  std::string target;
  if (!ChooseCertificateTarget(dzsphm, target)) return;
  nlohmann::json files;
  std::string error;
  const bool written = common::GetIWszmService()->synWszmkjjbd(
      dzsphm, target, rtl::ParseJsonOrDiscarded(TSealUtils::TaxOfficeCodes(taxOffice)), error, nullptr,
      files);
  if (written) {
    common::GetIUIService()->ShowInfo("开具成功。", 0);
    RemoveSlipRows(rows_, dzsphm);
    FillGrid();
    std::vector<std::string> paths;
    if (files.is_array()) {
      for (const auto& file : files) {
        if (file.is_string()) paths.push_back(file.get<std::string>());
      }
    }
    return OpenCertificateFiles(paths);
  }
  // After a failure the list is loaded again, because whether the slip is still in it decides
  // which of the two messages below is right. If the loading fails, the method ends here.
  if (!LoadCertificateRows("正在刷新，请稍候")) return;
  if (SlipListed(rows_, dzsphm))
    return common::Warn("开具失败，失败原因：" + error + "\r\n" + "，可重新发起开具请求。");
  common::Warn("接口调用成功，若需补开证明，可在“税收完税证明（非印刷）补开”菜单进行补开。");
}

}  // namespace velquor
