/*
 * Most operations run through two private helpers: Answer journals the call and applies the forced
 * failure, and Seal adds the check for the file and the appended line. A test sets the public
 * fields, runs the code under test, then reads the journal and the file on disk. Operations that
 * deliver a picture, a certificate or an id call Answer directly and write their output after it
 * succeeds. The journal holds selected arguments: file paths are left out, and so is the keyword
 * except in synCqdzqz, where it doubles as a code.
 */
#pragma once
// A seal service for view tests: records every call as "operation|arguments", answers from the test's
// settings, and "seals" a PDF by appending a line naming the keyword (a missing file fails with the
// service's text, as the real one does).

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/error_info.h"
#include "common/intf/seal_service_intf.h"
#include "rtl/interfaced_object.h"
#include "rtl/stream.h"

namespace velquor::testing {

// Progress views and the trailing numbers of the operations are ignored, so a null view will do.
class FakeSealService : public rtl::InterfacedObject<common::ISealService> {
public:
  // The picture query of the seal helpers: what they asked is kept apart in asked and sizeWhenAsked.
  bool getPicSealByNet(const std::string& swjgdmLb, const std::string& djxh, rtl::Stream* stream, std::string& error,
                       const std::string& ywlx) override {
    // Stored before Answer runs, so the query is kept even when the call then fails. The same text
    // ends the journal entry: "1", "2" and "3" give "getPicSealByNet|1|2|3".
    asked = swjgdmLb + "|" + djxh + "|" + ywlx;
    // Must come before the write below, or the picture's own bytes would be counted. It shows
    // whether the caller handed over an empty stream; the stream is used without a null check, so
    // one must be passed.
    sizeWhenAsked = stream->Size();
    if (!Answer("getPicSealByNet|" + asked, error)) return false;
    stream->Write(picture.data(), picture.size());
    return true;
  }

  // Hands out the service's own object, not a copy, so a message set later also shows through a
  // pointer fetched earlier.
  void GetErrorInfo(rtl::ComPtr<common::IErrorInfo>& error) override { error = errorInfo; }
  bool synQhdzqz(const std::string& djxh, const std::string& swjgDm, const std::string&, const std::string& sealId,
                 const std::string& keyWord, const std::string& file, std::string& error, host::IProgressView*,
                 int32_t) override {
    return Seal("synQhdzqz|" + djxh + "|" + swjgDm + "|" + sealId, file, keyWord, error);
  }
  bool synSxdzqz(const std::string& djxh, const std::string& swjgDm, const std::string& pzzlDm, const std::string& pzhm,
                 const std::string& file, std::string& error, const std::string& kpqd, const std::string& fileType,
                 host::IProgressView*, int32_t) override {
    // This operation has no keyword, so the line appended to the file ends right after "sealed at
    // ".
    return Seal("synSxdzqz|" + djxh + "|" + swjgDm + "|" + pzzlDm + "|" + pzhm + "|" + kpqd + "|" + fileType, file,
                "", error);
  }
  bool synScdzqz(const std::string& djxh, const std::string& file, const std::string& keyWord,
                 const std::string& sealId, std::string& error, host::IProgressView*, int32_t) override {
    return Seal("synScdzqz|" + djxh + "|" + sealId, file, keyWord, error);
  }
  bool synWszmDzqz(const std::string& xtDm, const std::string& wsDm, const std::string& swjgDm, const std::string&,
                   const std::string& qzrDm, int32_t fdbs, const std::string& pictureFile, std::string& error,
                   host::IProgressView*, int32_t) override {
    // A forced failure returns before the picture file is opened, so a file already there keeps
    // its content.
    if (!Answer("synWszmDzqz|" + xtDm + "|" + wsDm + "|" + swjgDm + "|" + qzrDm + "|" + std::to_string(fdbs), error))
      return false;
    // Opened without append, so an older picture is replaced whole. The temporary stream closes at
    // the end of the statement, which means the file is complete when the method returns.
    std::ofstream(pictureFile, std::ios::binary) << picture;
    return true;
  }
  bool synxJJfzmDzqz(const std::string& djxh, const std::string& swjgDm, const std::string&, const std::string& file,
                     const std::string& keyWord, std::string& error, host::IProgressView*, int32_t) override {
    return Seal("synxJJfzmDzqz|" + djxh + "|" + swjgDm, file, keyWord, error);
  }
  bool synDzjkgz(const std::string& djxh, const std::string& file, const std::string& keyWord,
                 const std::string& sealId, std::string& error, host::IProgressView*, int32_t) override {
    return Seal("synDzjkgz|" + djxh + "|" + sealId, file, keyWord, error);
  }
  bool synGxDzqz(const std::string& djxh, const std::string& file, const std::string& keyWord,
                 const std::string& sealId, int32_t sealHeight, int32_t sealWidth, std::string& error,
                 host::IProgressView*, int32_t) override {
    // Height comes first: a height of 40 and a width of 60 are journalled as "40x60".
    return Seal("synGxDzqz|" + djxh + "|" + sealId + "|" + std::to_string(sealHeight) + "x" + std::to_string(sealWidth),
                file, keyWord, error);
  }
  bool synSbfJfzmDy(const std::string& djxh, const std::string&, const std::string& sfzjlxDm, const std::string&,
                    const std::string& fkssqq, const std::string& fkssqz, const std::string& zgswjgDm,
                    const std::string& targetFile, std::string& error, host::IProgressView*, int32_t) override {
    if (!Answer("synSbfJfzmDy|" + djxh + "|" + sfzjlxDm + "|" + fkssqq + "|" + fkssqz + "|" + zgswjgDm, error))
      return false;
    // The target need not exist beforehand, unlike the file Seal works on. The text starts with a
    // PDF header, enough for code that looks at the first bytes, but it has no pages.
    std::ofstream(targetFile, std::ios::binary) << "%PDF-1.4\n% certificate\n";
    return true;
  }
  bool synGzdzqz(const std::string& swjgDm, const std::string&, const std::string& sealId, const std::string& keyWord,
                 const std::string& file, const std::string& djxh, std::string& error, host::IProgressView*,
                 int32_t) override {
    return Seal("synGzdzqz|" + swjgDm + "|" + sealId + "|" + djxh, file, keyWord, error);
  }
  void GetSealId(const std::string& swjgDm, std::string& sealId) override {
    calls.push_back("GetSealId|" + swjgDm);
    // Uses find because operator[] would add an entry for an unknown code. Such a code gives an
    // empty id, and there is no way to report a failure here.
    const auto found = sealIds.find(swjgDm);
    sealId = found == sealIds.end() ? std::string() : found->second;
  }
  bool GetSealIdByNet(const std::string& swjgdmLb, const std::string& djxh, std::string& sealId, std::string& swjgDm,
                      std::string& error, host::IProgressView*, int32_t) override {
    if (!Answer("GetSealIdByNet|" + swjgdmLb + "|" + djxh, error)) return false;
    // Both outputs are written after success alone; on a forced failure the caller's old values
    // stay.
    sealId = netSealId;
    swjgDm = netSealOffice;
    return true;
  }
  bool synBjJfzmDzqz(const std::string& djxh, const std::string& swjgDm, const std::string&, const std::string& file,
                     const std::string& keyWord, std::string& error, host::IProgressView*, int32_t) override {
    return Seal("synBjJfzmDzqz|" + djxh + "|" + swjgDm, file, keyWord, error);
  }
  bool dzqz61(const std::string& keyWord, const std::string& file, const std::string& djxh,
              const std::string& swjgdmLb, std::string& error, host::IProgressView*, int32_t) override {
    return Seal("dzqz61|" + djxh + "|" + swjgdmLb, file, keyWord, error);
  }
  bool synHndzqz(const std::string& file, const std::string& keyWord, const std::string& swjgdmLb, std::string& error,
                 host::IProgressView*, int32_t) override {
    return Seal("synHndzqz|" + swjgdmLb, file, keyWord, error);
  }
  bool synZjdzqz(const std::string& file, const std::string& keyWord, const std::string& swjgdmLb, std::string& error,
                 host::IProgressView*, int32_t) override {
    return Seal("synZjdzqz|" + swjgdmLb, file, keyWord, error);
  }
  bool synCqdzqz(const std::string& file, const std::string& swjgDm, const std::string& bsDm,
                 host::IProgressView*) override {
    // The interface gives this operation no error parameter, so the text is caught in a local and
    // passed on through errorInfo, where the caller finds it by GetErrorInfo. A later success does
    // not clear it.
    std::string error;
    const bool sealed = Seal("synCqdzqz|" + swjgDm + "|" + bsDm, file, bsDm, error);
    if (!sealed) errorInfo->SetMessage(error);
    return sealed;
  }
  bool synLndzqz(const std::string& file, const std::string& keyWord, const std::string& swjgdmLb, std::string& error,
                 host::IProgressView*, int32_t) override {
    return Seal("synLndzqz|" + swjgdmLb, file, keyWord, error);
  }
  bool synHbdzqz(const std::string& file, const std::string& keyWord, const std::string& swjgdmLb, std::string& error,
                 host::IProgressView*, int32_t) override {
    return Seal("synHbdzqz|" + swjgdmLb, file, keyWord, error);
  }
  bool synJxdzqz(const std::string& file, const std::string& keyWord, const std::string& swjgdmLb, std::string& error,
                 host::IProgressView*, int32_t) override {
    return Seal("synJxdzqz|" + swjgdmLb, file, keyWord, error);
  }

  std::string asked;  // the last picture query
  // Stays -1 until the first picture query, which tells "never asked" from "asked with an empty
  // stream" (0).
  int64_t sizeWhenAsked = -1;
  std::string failWith;  // every call fails with this text while it is set
  std::vector<std::string> calls;
  std::string picture = "PNG";
  std::map<std::string, std::string> sealIds;  // GetSealId's table
  std::string netSealId, netSealOffice;       // GetSealIdByNet's answer
  rtl::ComPtr<common::IErrorInfo> errorInfo = common::NewErrorInfo();

private:
  // Journals first, so a call that is made to fail still counts in calls. On success error is left
  // as it was, and a caller that reuses the string may still see an older text.
  bool Answer(const std::string& call, std::string& error) {
    calls.push_back(call);
    if (failWith.empty()) return true;
    error = failWith;
    return false;
  }
  // The order decides which failure is seen: a forced text wins over the missing-file text, and
  // after either one the file on disk is unchanged.
  bool Seal(const std::string& call, const std::string& file, const std::string& keyWord, std::string& error) {
    if (!Answer(call, error)) return false;
    // Needed because opening for append would create a missing file and turn the failure into a
    // success.
    if (!std::ifstream(file).good()) {
      error = "文件：" + file + "不存在。";
      return false;
    }
    // Appending keeps the earlier content, so a file sealed with "A" and then "B" ends with both
    // lines in that order, and a test can read the sequence from the file.
    std::ofstream(file, std::ios::binary | std::ios::app) << "\n% sealed at " << keyWord << "\n";
    return true;
  }
};

}  // namespace velquor::testing
