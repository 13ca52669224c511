// Certificates as PDF files: the print data sealed by the gateway ("0104") and the certificate files of
// an e-tax-slip number ("0144"). A PDF is checked before it is written; a written file is on disk and
// readable by the user only.

#include <exception>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/default_progress_view.h"
#include "carravel/services/wszm/wszm_call.h"
#include "carravel/services/wszm/wszm_messages.h"
#include "carravel/services/wszm/wszm_print.h"
#include "carravel/services/wszm/wszm_service.h"
#include "carravel/system/tax_ml.h"
#include "carravel/transport/base64_decoder.h"
#include "carravel/transport/business_call.h"
#include "common/log.h"
#include "rtl/atomic_file.h"
#include "rtl/base64.h"
#include "rtl/exception.h"
#include "rtl/file_stream.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/private_file_builder.h"
#include "rtl/strings.h"
#include "win/path.h"

namespace carravel {

namespace {

constexpr char kFilesRoutine[] = "TWszmService.synWszmkjjbd";
constexpr char kFilesUnread[] = "解析反馈报文失败";

bool IsPdf(const std::string& bytes) { return bytes.starts_with("%PDF-"); }

// The PDF of the reply data; rtl::Exception when the data decode to nothing or to no PDF.
std::string SealedPdf(const std::string& data) {
  std::string bytes;
  TBase64().Decode(data, bytes);
  if (!IsPdf(bytes)) throw rtl::Exception("返回的文件不是PDF");
  return bytes;
}

// Writes a new file of the name, never one that exists; false when the name is taken.
bool WriteNewFile(const std::string& path, const std::string& bytes) {
  rtl::PrivateFileBuilder building(path);
  {
    rtl::FileStream stream(building.BuildingPath(), rtl::FileMode::OpenWrite);
    stream.WriteBuffer(bytes.data(), bytes.size());
  }
  return building.Publish();
}

// The certificate files of a "0144" reply, written beside pdfPath. Files written before a failing entry
// stay where they are (the caller is told of none of them).
class CertificateFiles {
public:
  explicit CertificateFiles(std::string pdfPath) : base_(win::ChangeFileExt(pdfPath, "")) {}

  // The file's bytes written under the next number; its name.
  std::string Write(const std::string& bytes) {
    const int number = ++count_;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      const std::string name = base_ + rtl::Format("%.4d", {number}) + rtl::Copy(NewSerialNo(), 1, 6) + ".pdf";
      if (WriteNewFile(win::ResolvePath(name), bytes)) return name;  // else taken: another identifier
    }
    throw rtl::Exception("无法生成新的文件名");
  }

private:
  static constexpr int kAttempts = 10;
  std::string base_;
  int count_ = 0;
};

// Reads the "0144" reply into files; false with error set when the gateway refused or a file is no PDF.
bool ReadCertificateFiles(const std::string& data, const std::string& pdfPath, nlohmann::json& files,
                          std::string& error) {
  const TaxMlReply reply(data);
  const std::string code = reply.Node("code").text().get();
  if (code != "0") {
    GetIMessageConvertService()->GetJsMessage("0144", code, reply.Node("message").text().get(), error);
    return false;
  }
  const pugi::xml_node list = reply.Node("fileList");
  if (!list) {
    error = kFilesUnread;
    return false;
  }
  CertificateFiles written(pdfPath);
  nlohmann::json names = nlohmann::json::array();
  for (const pugi::xml_node& file : list.children()) {
    if (file.type() != pugi::node_element) continue;
    std::string bytes;
    if (TBase64().Decode(file.text().get(), bytes) != kBase64Done || !IsPdf(bytes)) {
      error = kFilesUnread;
      return false;
    }
    names.push_back(written.Write(bytes));
  }
  files = std::move(names);
  return true;
}

}  // namespace

bool TWszmService::synSdwszmdyDzqz(const std::string& djxh, const std::string& dzsphm, const std::string& swjgDm,
                                   const std::string& swjgmc, const std::string& dycs, const std::string&,
                                   const std::string& pdfPath, const nlohmann::json& certificate,
                                   std::string& error, host::IProgressView* progress, int32_t total) {
  return wszm::Caught(error, "完税证明签章失败：", wszm::Tag("synSdwszmdyDzqz"), [&] {
    const std::string data = rtl::Base64Encode(wszm::PrintDocument(certificate, swjgmc, dycs));
    const wszm::ProgressShare share(total);
    StepProgress(progress, share.lead);
    const nlohmann::ordered_json body = {{"yblsh", ""},
                                         {"djxh", djxh},
                                         {"nsrsbh", rtl::JsonMemberText(certificate, "nsrsbh")},
                                         {"swjgDm", swjgDm},
                                         {"dzsphm", dzsphm},
                                         {"data", data}};
    auto request = wszm::PostFinalOrdered("0104", body, progress, share.post, error);
    if (request == nullptr) return false;
    const bool written = wszm::Caught(error, "反馈报文解析异常：", wszm::Tag("synSdwszmdyDzqz.ParseResponse"), [&] {
      rtl::WriteFileAtomically(win::ResolvePath(pdfPath), SealedPdf(request->GetReplyData()), rtl::kPrivateFileMode);
      return true;
    });
    if (!written) return false;
    StepProgress(progress, share.lead);
    return true;
  });
}

bool TWszmService::synWszmkjjbd(const std::string& dzsphm, const std::string& pdfPath,
                                const nlohmann::json& swjgDmLb, std::string& error, host::IProgressView* progress,
                                nlohmann::json& files) {
  common::LogEnter(kFilesRoutine);
  rtl::ComPtr<host::IProgressView> shown = ProgressOrDefault(progress);
  shown->ShowProgress("正在处理，请稍等", 100, "进度");
  shown->SetPosition(20);
  bool result = false;
  try {
    const std::string builder = std::string(kFilesRoutine) + ".buildRequestData";
    common::LogEnter(builder);
    const std::string data = wszm::FilesData(dzsphm);
    common::LogLeave(builder);
    const nlohmann::json body = {{"djxh", CurrentDjxh()}, {"swjgDmLb", swjgDmLb}, {"data", data}};
    auto request = PostSync({.taskId = "0144", .body = RequestBody::Sorted(body), .progress = shown.Get()}, error);
    if (request == nullptr) {
      shown->CloseProgress();
      return false;
    }
    try {
      result = ReadCertificateFiles(request->GetReplyData(), pdfPath, files, error);
    } catch (const std::exception& e) {
      common::LogInfoFmt("[异常]TWszmService.synWszmkjjbd.parseResponseData：[%s]", {e.what()});
    }
  } catch (const std::exception& e) {
    common::LogInfoFmt("[异常]TWszmService.synWszmkjjbd：[%s]", {e.what()});
    error = e.what();
  }
  shown->CloseProgress();
  common::LogLeave(kFilesRoutine);
  return result;
}

}  // namespace carravel
