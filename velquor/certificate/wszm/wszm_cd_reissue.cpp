// "补开" of TFrmWszmCd: the slip's print data fetched again, each certificate written as a finished PDF
// on a hidden issue form with the re-issue's print count; the first failure stops the rest.

#include <memory>
#include <vector>

#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"
#include "velquor/certificate/wszm/certificate_files.h"
#include "velquor/certificate/wszm/wszm_cd_view.h"
#include "velquor/certificate/wszm/wszm_dy_view.h"
#include "velquor/certificate/tax_office_lookup.h"
#include "velquor/core/seal_utils.h"
#include "velquor/core/payment_json.h"
#include "common/wait_hint.h"

namespace velquor {

namespace {

constexpr char kReissueFailedPrefix[] = "补开失败，失败原因：";

// Gives an empty list when the reply is not an array and passes over entries that are not text, so
// get<std::string> cannot throw.
std::vector<std::string> FileList(const nlohmann::json& files) {
  std::vector<std::string> paths;
  if (!files.is_array()) return paths;
  for (const auto& file : files) {
    if (file.is_string()) paths.push_back(file.get<std::string>());
  }
  return paths;
}

}  // namespace

// The way taken in area 43 when IsZjdzqz is false: the service is given the target and returns the
// paths of the files, so no issue form is needed here. Without a target it ends with no message.
void TFrmWszmCd::ReissueByServerFiles(const std::string& dzsphm, const std::string& taxOffice) {
  std::string target;
  if (!ChooseCertificateTarget(dzsphm, target)) return;
  nlohmann::json files;
  std::string error;
  if (!common::GetIWszmService()->synWszmkjjbd(
          dzsphm, target, rtl::ParseJsonOrDiscarded(TSealUtils::TaxOfficeCodes(taxOffice)), error, nullptr,
          files)) {
    return common::Warn(kReissueFailedPrefix + error);
  }
  common::GetIUIService()->ShowInfo("开具成功。", 0);
  OpenCertificateFiles(FileList(files));
}

// Expects a selection with at least one row; at(0) throws on an empty array, and GridClickCell
// catches and logs that. The inner block takes down the wait hint and frees the hidden form before
// the outcome is told and the files are opened.
void TFrmWszmCd::ReissueCertificates(const nlohmann::json& selection, const std::string& dzsphm,
                                     const std::string& target, const std::string& taxOffice) {
  std::vector<std::string> written;
  std::string failure;
  {
    common::TWaitHint hint("处理中，请稍候");
    std::string officeText;
    const nlohmann::json officeCodes = CertificateOfficeCodes(taxOffice, officeText);
    const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
    nlohmann::json reply;
    std::string firstSlip;
    std::string error;
    if (!common::GetIWszmService()->synBdwszm(djxh, officeText, officeCodes, selection, reply, firstSlip, error,
                                              nullptr, 0)) {
      return common::Warn(kReissueFailedPrefix + error);
    }
    const bool zjdzqz = common::GetISyspzxxIntf()->IsZjdzqz();
    const bool region37 = area_ == "37";
    CertificateJob job;
    job.djxh = djxh;
    job.dzsphm = dzsphm;
    job.taxOffice = taxOffice;
    job.printCount = rtl::JsonMemberText(reply, "dycs");
    // The first row's mark decides the layout for the whole slip.
    job.merged = rtl::SameText(rtl::JsonMemberText(selection.at(0), "sfhbbz"), "Y");
    // In area 37 without zjdzqz the gateway prints and no title is stamped. With zjdzqz the title
    // is stamped in any area; without it, it is stamped everywhere except in 4403 and 37.
    job.gatewayPrints = region37 && !zjdzqz;
    job.stampTitle = zjdzqz || (area_ != "4403" && !region37);
    if (region37) {
      // Area 37 needs the name of the collecting office as well. A failed lookup and a lookup that
      // finds no name are told apart, and either ends the re-issue before a file is written.
      std::string name;
      std::string code;
      if (!LookupTaxOffice(firstSlip, name, error, code)) return common::Warn(kReissueFailedPrefix + error);
      if (name.empty()) return common::Warn(std::string(kReissueFailedPrefix) + "未查询到征收税务机关！");
      job.taxOffice = code;
      job.taxOfficeName = name;
    }
    // The form has no owner, so the pointer frees it; one form serves all certificates of the
    // slip.
    std::unique_ptr<TFrmWszmDy, vcl::Freer> form(vcl::Create<TFrmWszmDy>(nullptr));
    // value() throws on anything but an object, hence the test first; a reply without "list" gives
    // an empty array.
    const nlohmann::json certificates =
        reply.is_object() ? reply.value("list", nlohmann::json::array()) : nlohmann::json::array();
    // With three certificates and a failure at the second, the third is not tried, and the warning
    // below returns before the first one's file is opened.
    for (size_t j = 0; j < certificates.size() && failure.empty(); ++j) {
      std::string file;
      if (WriteCertificateFile(*form, job, certificates[j], j, target, file, error)) written.push_back(file);
      else failure = error;
    }
  }
  if (!failure.empty()) return common::Warn(kReissueFailedPrefix + failure);
  common::GetIUIService()->ShowInfo("补开成功。", 0);
  OpenCertificateFiles(written);
}

}  // namespace velquor
