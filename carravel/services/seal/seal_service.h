/*
 * Declares the service that sends local PDFs and seal queries through the communication object and
 * stores what comes back. Most sealing operations take a file path, send the file's bytes as
 * Base64 and replace that same file only when the answer holds a PDF, so a refused call leaves it
 * as it was. Failures are reported by returning false with a text in the error parameter;
 * synCqdzqz has no such parameter, and its text is fetched afterwards through GetErrorInfo. Seal
 * ids come from a local table, filled at the first GetSealId, or from the network through
 * GetSealIdByNet.
 */
#pragma once
// TSealService: the electronic seal service. The sealing operations with plain JSON bodies, the seal-id
// lookups and the seal picture are in seal_service.cpp; the operations carrying messages of their own
// (DZSWJDZQZ00001, DZYZ, the area-61 and layout-code sealing, the payment certificate) in
// seal_messages.cpp.

#include <cstdint>
#include <memory>
#include <string>

#include "common/business_object.h"
#include "common/intf/seal_service_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

class SealIdTable;

class TSealService : public common::BusinessObject<common::ISealService, common::IBusinessObject> {
public:
  TSealService();
  // Must be defined where SealIdTable is a complete type, because destroying the unique_ptr member
  // deletes the table and this header only forward-declares it.
  ~TSealService() override;

  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  void GetErrorInfo(rtl::ComPtr<common::IErrorInfo>& error) override;
  // These overrides declare no default arguments, so a call through TSealService itself must pass
  // progress and span; callers holding the interface may leave them out.
  bool synQhdzqz(const std::string& djxh, const std::string& swjgDm, const std::string& pwd, const std::string& sealId,
                 const std::string& keyWord, const std::string& file, std::string& error, host::IProgressView* progress,
                 int32_t span) override;
  bool synSxdzqz(const std::string& djxh, const std::string& swjgDm, const std::string& pzzlDm, const std::string& pzhm,
                 const std::string& file, std::string& error, const std::string& kpqd, const std::string& fileType,
                 host::IProgressView* progress, int32_t span) override;
  bool synScdzqz(const std::string& djxh, const std::string& file, const std::string& keyWord,
                 const std::string& sealId, std::string& error, host::IProgressView* progress, int32_t span) override;
  bool synWszmDzqz(const std::string& xtDm, const std::string& wsDm, const std::string& swjgDm,
                   const std::string& unused, const std::string& qzrDm, int32_t fdbs, const std::string& pictureFile,
                   std::string& error, host::IProgressView* progress, int32_t span) override;
  // The body's fileName member carries the serial number of the call, not this fileName argument.
  bool synxJJfzmDzqz(const std::string& djxh, const std::string& swjgDm, const std::string& fileName,
                     const std::string& file, const std::string& keyWord, std::string& error,
                     host::IProgressView* progress, int32_t span) override;
  bool synDzjkgz(const std::string& djxh, const std::string& file, const std::string& keyWord,
                 const std::string& sealId, std::string& error, host::IProgressView* progress, int32_t span) override;
  // Height comes before width here although the body lists the width first. Both are int32_t, so
  // the compiler does not notice a swap.
  bool synGxDzqz(const std::string& djxh, const std::string& file, const std::string& keyWord,
                 const std::string& sealId, int32_t sealHeight, int32_t sealWidth, std::string& error,
                 host::IProgressView* progress, int32_t span) override;
  // targetFile is only an output: it is created from the answer, and a refused answer creates
  // nothing.
  bool synSbfJfzmDy(const std::string& djxh, const std::string& xm, const std::string& sfzjlxDm,
                    const std::string& sfzjhm, const std::string& fkssqq, const std::string& fkssqz,
                    const std::string& zgswjgDm, const std::string& targetFile, std::string& error,
                    host::IProgressView* progress, int32_t span) override;
  bool synGzdzqz(const std::string& swjgDm, const std::string& pwd, const std::string& sealId,
                 const std::string& keyWord, const std::string& file, const std::string& djxh, std::string& error,
                 host::IProgressView* progress, int32_t span) override;
  // Has no result to test: a code without a seal sets sealId to an empty string and writes a log
  // line.
  void GetSealId(const std::string& swjgDm, std::string& sealId) override;
  // A null answer counts as success with sealId and swjgDm emptied, so callers must look at sealId
  // as well as the result.
  bool GetSealIdByNet(const std::string& swjgdmLb, const std::string& djxh, std::string& sealId, std::string& swjgDm,
                      std::string& error, host::IProgressView* progress, int32_t span) override;
  bool synBjJfzmDzqz(const std::string& djxh, const std::string& swjgDm, const std::string& fileName,
                     const std::string& file, const std::string& keyWord, std::string& error,
                     host::IProgressView* progress, int32_t span) override;
  bool dzqz61(const std::string& keyWord, const std::string& file, const std::string& djxh,
              const std::string& swjgdmLb, std::string& error, host::IProgressView* progress, int32_t span) override;
  bool synHndzqz(const std::string& file, const std::string& keyWord, const std::string& swjgdmLb, std::string& error,
                 host::IProgressView* progress, int32_t span) override;
  bool synZjdzqz(const std::string& file, const std::string& keyWord, const std::string& swjgdmLb, std::string& error,
                 host::IProgressView* progress, int32_t span) override;
  // The stream is emptied and refilled only when a picture arrives; a failed call keeps its old
  // content.
  bool getPicSealByNet(const std::string& swjgdmLb, const std::string& djxh, rtl::Stream* stream, std::string& error,
                       const std::string& ywlx) override;
  bool synCqdzqz(const std::string& file, const std::string& swjgDm, const std::string& bsDm,
                 host::IProgressView* progress) override;
  bool synLndzqz(const std::string& file, const std::string& keyWord, const std::string& swjgdmLb, std::string& error,
                 host::IProgressView* progress, int32_t span) override;
  bool synHbdzqz(const std::string& file, const std::string& keyWord, const std::string& swjgdmLb, std::string& error,
                 host::IProgressView* progress, int32_t span) override;
  bool synJxdzqz(const std::string& file, const std::string& keyWord, const std::string& swjgdmLb, std::string& error,
                 host::IProgressView* progress, int32_t span) override;

private:
  rtl::ComPtr<common::IErrorInfo> error_;
  // A later change to the file is seen only by a new service object.
  std::unique_ptr<SealIdTable> sealIds_;  // read at the first GetSealId
};

extern const host::ServiceClassRef kSealServiceClass;

}  // namespace carravel
