#pragma once
// Carravel's seal service: has PDF documents sealed by the gateway (the file is read, sent in Base64 and
// replaced by the answer), finds the seal id of a tax office (seal.json of the area, or the gateway),
// fetches seal pictures and has the gateway produce a person's payment certificate.
//
// error is the caller's text, set only when an operation fails; progress (may be null) is moved by a fifth
// of span before and after the call, which spends three fifths. Tax-office lists (swjgdmLb) are the JSON
// array text of the codes, as TSealUtils builds them.

#include <cstdint>
#include <string>

#include "common/intf/items_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace rtl {
class Stream;
}  // namespace rtl

namespace common {

struct ISealService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{D708CC47-4227-413C-923B-9081DC838BD0}");

  // The error object, written only by synCqdzqz; the same object for the life of the service. The views
  // call it GetLastErrorInfo.
  virtual void GetErrorInfo(rtl::ComPtr<IErrorInfo>& error) = 0;  // 1
  // Seals the PDF with a seal id and a password ("0069").
  virtual bool synQhdzqz(const std::string& djxh, const std::string& swjgDm, const std::string& pwd,
                         const std::string& sealId, const std::string& keyWord, const std::string& file,
                         std::string& error, host::IProgressView* progress = nullptr, int32_t span = 0) = 0;  // 2
  // Seals the PDF through the message DZSWJDZQZ00001 ("0067").
  virtual bool synSxdzqz(const std::string& djxh, const std::string& swjgDm, const std::string& pzzlDm,
                         const std::string& pzhm, const std::string& file, std::string& error,
                         const std::string& kpqd, const std::string& fileType, host::IProgressView* progress = nullptr,
                         int32_t span = 0) = 0;  // 3
  // Seals the PDF with a seal id ("0066").
  virtual bool synScdzqz(const std::string& djxh, const std::string& file, const std::string& keyWord,
                         const std::string& sealId, std::string& error, host::IProgressView* progress = nullptr,
                         int32_t span = 0) = 0;  // 4
  // Asks the seal server for the seal picture and writes it to pictureFile ("0068"); unused is not sent.
  virtual bool synWszmDzqz(const std::string& xtDm, const std::string& wsDm, const std::string& swjgDm,
                           const std::string& unused, const std::string& qzrDm, int32_t fdbs,
                           const std::string& pictureFile, std::string& error, host::IProgressView* progress = nullptr,
                           int32_t span = 0) = 0;  // 5
  // Seals the PDF for one tax office ("0078"); fileName is not used.
  virtual bool synxJJfzmDzqz(const std::string& djxh, const std::string& swjgDm, const std::string& fileName,
                             const std::string& file, const std::string& keyWord, std::string& error,
                             host::IProgressView* progress = nullptr, int32_t span = 0) = 0;  // 6
  // Seals the PDF with a seal id ("0079").
  virtual bool synDzjkgz(const std::string& djxh, const std::string& file, const std::string& keyWord,
                         const std::string& sealId, std::string& error, host::IProgressView* progress = nullptr,
                         int32_t span = 0) = 0;  // 7
  // Seals the PDF with a seal id and size ("0087"). Other callers name the size width first; height comes
  // first here.
  virtual bool synGxDzqz(const std::string& djxh, const std::string& file, const std::string& keyWord,
                         const std::string& sealId, int32_t sealHeight, int32_t sealWidth, std::string& error,
                         host::IProgressView* progress = nullptr, int32_t span = 0) = 0;  // 8
  // Has the gateway produce the person's payment certificate, written to targetFile ("0091").
  virtual bool synSbfJfzmDy(const std::string& djxh, const std::string& xm, const std::string& sfzjlxDm,
                            const std::string& sfzjhm, const std::string& fkssqq, const std::string& fkssqz,
                            const std::string& zgswjgDm, const std::string& targetFile, std::string& error,
                            host::IProgressView* progress = nullptr, int32_t span = 0) = 0;  // 9
  // Seals the PDF with a seal id and a password ("0102").
  virtual bool synGzdzqz(const std::string& swjgDm, const std::string& pwd, const std::string& sealId,
                         const std::string& keyWord, const std::string& file, const std::string& djxh,
                         std::string& error, host::IProgressView* progress = nullptr, int32_t span = 0) = 0;  // 10
  // The seal id of the tax office in the area's seal.json (read once); empty when there is none.
  virtual void GetSealId(const std::string& swjgDm, std::string& sealId) = 0;  // 11
  // The seal the gateway names for the offices ("0119"); both outs empty when none is configured.
  virtual bool GetSealIdByNet(const std::string& swjgdmLb, const std::string& djxh, std::string& sealId,
                              std::string& swjgDm, std::string& error, host::IProgressView* progress = nullptr,
                              int32_t span = 0) = 0;  // 12
  // Seals the PDF for one tax office ("0135"); fileName is not used.
  virtual bool synBjJfzmDzqz(const std::string& djxh, const std::string& swjgDm, const std::string& fileName,
                             const std::string& file, const std::string& keyWord, std::string& error,
                             host::IProgressView* progress = nullptr, int32_t span = 0) = 0;  // 13
  // Seals the PDF, answered directly with an XML fragment ("0138").
  virtual bool dzqz61(const std::string& keyWord, const std::string& file, const std::string& djxh,
                      const std::string& swjgdmLb, std::string& error, host::IProgressView* progress = nullptr,
                      int32_t span = 0) = 0;  // 14
  // Seals the PDF for a list of offices ("0143").
  virtual bool synHndzqz(const std::string& file, const std::string& keyWord, const std::string& swjgdmLb,
                         std::string& error, host::IProgressView* progress = nullptr, int32_t span = 0) = 0;  // 15
  // Seals the PDF for a list of offices ("0170").
  virtual bool synZjdzqz(const std::string& file, const std::string& keyWord, const std::string& swjgdmLb,
                         std::string& error, host::IProgressView* progress = nullptr, int32_t span = 0) = 0;  // 16
  // The seal picture of the first office of the list that has one, into the stream (emptied first);
  // false with the error text when there is none or the query failed ("0165"). The views call it
  // QuerySealPicture and name the error before the stream.
  virtual bool getPicSealByNet(const std::string& swjgdmLb, const std::string& djxh, rtl::Stream* stream,
                               std::string& error, const std::string& ywlx) = 0;  // 17
  // Stamps the PDF by layout code ("0208"); failures go to the error object.
  virtual bool synCqdzqz(const std::string& file, const std::string& swjgDm, const std::string& bsDm,
                         host::IProgressView* progress = nullptr) = 0;  // 18
  // Seals the PDF for a list of offices, seal 100 x 100 ("0288").
  virtual bool synLndzqz(const std::string& file, const std::string& keyWord, const std::string& swjgdmLb,
                         std::string& error, host::IProgressView* progress = nullptr, int32_t span = 0) = 0;  // 19
  // Seals the PDF for a list of offices ("0313").
  virtual bool synHbdzqz(const std::string& file, const std::string& keyWord, const std::string& swjgdmLb,
                         std::string& error, host::IProgressView* progress = nullptr, int32_t span = 0) = 0;  // 20
  // Seals the PDF for a list of offices ("0319").
  virtual bool synJxdzqz(const std::string& file, const std::string& keyWord, const std::string& swjgdmLb,
                         std::string& error, host::IProgressView* progress = nullptr, int32_t span = 0) = 0;  // 21
};

}  // namespace common
