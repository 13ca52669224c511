/*
 * Sends the picked attachments of one refund to the gateway service and records the outcome.
 * UploadAttachments reads the parameters, has PackFiles load and encode the files within the size
 * limit, adds them to the head built by AttachmentUploadHead and calls the service. The attachment
 * state is stored after the service accepts the request. Failures, exceptions included, come back
 * as false with an error text.
 */
#include "velquor/refund/attachment_upload.h"

#include <exception>

#include "common/gzip_text.h"
#include "common/service_accessors.h"
#include "host/company_service_intf.h"
#include "rtl/base64.h"
#include "rtl/format.h"
#include "rtl/regular_file.h"
#include "rtl/strings.h"
#include "velquor/refund/attachment_params.h"
#include "velquor/refund/refund_accessors.h"
#include "velquor/core/refund_detail_row.h"

namespace velquor {

namespace {

std::string FileNameOf(const std::string& path) {
  // Accepts both separators, so the name sent carries no folder part in either path style.
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TooLarge(int64_t limit, int64_t total) {
  return rtl::Format("一次上传附报资料大小不可超过%s，当前总大小为：%s", {FormatFileSize(limit), FormatFileSize(total)});
}

// The types with files, each a copy of its configuration object with its files packed; false with the
// error text. Past the limit no more bytes are read: the later files only count with their sizes on disk,
// so that the refusal names the real total.
bool PackFiles(const nlohmann::json& types, int64_t limit, nlohmann::json& packed, std::string& error) {
  int64_t total = 0;
  packed = nlohmann::json::array();
  // No list counts as success with nothing packed, so null attachments still lead to a request
  // with an empty file list.
  if (!types.is_array()) return true;
  for (const auto& type : types) {
    const nlohmann::json files = type.is_object() ? type.value("fileList", nlohmann::json()) : nlohmann::json();
    if (!files.is_array() || files.empty()) continue;
    nlohmann::json entry = type;
    entry["fileList"] = nlohmann::json::array();
    for (const auto& file : files) {
      const std::string path = RefundPathText(file, "path");
      std::string bytes;
      // The allowance shrinks with each file. With a limit of 100 and files of 60, 50 and 30, the
      // first is read, the second exceeds the 40 left and the third is not tried; the total
      // becomes 140. The check on total also keeps the subtraction from going negative before the
      // cast to an unsigned size.
      const rtl::RegularFileRead read =
          total > limit ? rtl::RegularFileRead::kTooLarge
                        : rtl::ReadRegularFile(path, static_cast<size_t>(limit - total), bytes);
      const int64_t size = read == rtl::RegularFileRead::kRead ? static_cast<int64_t>(bytes.size())
                                                               : rtl::OwnRegularFileSize(path);
      // A missing file ends the packing at once, even when the limit is already exceeded.
      if (read == rtl::RegularFileRead::kMissing || size < 0) {
        error = rtl::Format("附报资料文件[%s]不存在", {path});
        return false;
      }
      total += size;
      // The limit applies to the raw bytes, before compression and Base64 change their size.
      if (total <= limit) {
        entry["fileList"].push_back({{"data", rtl::Base64Encode(common::GzipBytes(bytes))}, {"wjm", FileNameOf(path)}});
      }
    }
    packed.push_back(std::move(entry));
  }
  // Judged after the loop, when each file has been counted.
  if (total > limit) {
    error = TooLarge(limit, total);
    return false;
  }
  return true;
}

}  // namespace

nlohmann::json AttachmentUploadHead(const AttachmentUploadTarget& target, const std::string& digestKind) {
  rtl::ComPtr<common::IKjywrInfo> company = common::GetIKjywrInfo();
  std::string section;
  // The section depends on both the company's tax office and the target's "jfrlxDm".
  common::GetICompanyService()->GetZgswksDm(company->GetZgswjg(), target.jfrlxDm, section);
  return {{"lcslid", target.lcslid},
          {"tdsfuuid", target.tdsfuuid},
          {"jfrlxDm", target.jfrlxDm},
          {"jflx", rtl::SameText(target.yzpzzlDm, "BDA0611052") ? "2" : "1"},
          {"tflx", std::to_string(target.tflx)},
          {"sjgsdq", section},
          {"zgswjgDm", company->GetZgswjg()},
          {"djxh", company->GetDjxh()},
          {"nsrsbh", company->GetKjywrbm()},
          {"nsrmc", company->GetKjywrmc()},
          {"encryptType", digestKind}};
}

bool UploadAttachments(const AttachmentUploadTarget& target, const nlohmann::json& attachments, std::string& error) {
  error.clear();
  try {
    // Without a parameter list the defaults apply, among them the digest kind "MD5".
    const nlohmann::json xtcsList = attachments.is_object() ? attachments.value("xtcsList", nlohmann::json()) : nullptr;
    const AttachmentParams params = LoadAttachmentParams(xtcsList);
    nlohmann::json packed;
    const nlohmann::json types = attachments.is_object() ? attachments.value("glxxList", nlohmann::json()) : nullptr;
    // Packing comes first, so a missing or oversized file stops the upload before the service is
    // called.
    if (!PackFiles(types, AttachmentSizeLimit(), packed, error)) return false;
    nlohmann::json request = AttachmentUploadHead(target, params.digestKind);
    request["flzlList"] = std::move(packed);
    rtl::ComPtr<common::ITfglServiceIntf> service = GetITfglServiceIntf();
    if (!service->synFbzlsc(request)) {
      error = service->GetErrorMsg();
      return false;
    }
    // Reached only after the service accepted the files; a refusal leaves the stored state as it
    // was.
    GetIDwtfglDAOIntf()->SetAttachmentState(target.id, "Y", attachments);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace velquor
