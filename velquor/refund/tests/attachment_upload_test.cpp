// The attachment parameters and the upload request: allowed types, digest kind, the size limit and its
// texts, the files packed as gzip members under their types, and what makes an upload fail.

#include "velquor/refund/attachment_upload.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "common/tests/fake_kjywr_info.h"
#include "common/tests/fake_syspzxx.h"
#include "host/scripted/scripted_company_service.h"
#include "rtl/base64.h"
#include "rtl/interfaced_object.h"
#include "rtl/tests/test_files.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/refund/attachment_params.h"
#include "velquor/refund/tests/fake_refund_store.h"
#include "velquor/refund/tests/fake_tfgl_service.h"

namespace velquor {
namespace {

using nlohmann::json;

// Uploads real files from a temporary folder through fakes of the gateway, company, parameter and
// refund store services, and reads back what each of them received. The constructor registers the
// fakes in the library and gives the company its data; a test then calls UploadAttachments with
// the type list from Types and the fixed target. The path checked is: look at the files, pack
// them, send one request, mark the store. A failure at an earlier step must leave the later ones
// undone, so the failing cases also check that uploads and marks stay empty.
class AttachmentUploadTest : public ::testing::Test {
protected:
  AttachmentUploadTest() {
    auto& library = services.library;
    library->Register(common::ITfglServiceIntf::IID, service.Get());
    library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(company.Get()));
    library->Register(common::ISyspzxxIntf::IID, syspzxx.Get());
    library->Register(host::ICompanyService::IID, companies.Get());
    library->Register(host::IDwtfglDAOIntf::IID, store.Get());
    common::ReleaseServiceAccessors();
    company->SetDjxh("10113101000012345678");
    company->SetZgswjg("13101050000");
    company->SetKjywrbm("91310000MA1TEST01X");
    company->SetKjywrmc("上海测试有限公司");
    // The office code scripted here returns in the request as sjgsdq, while the company's own
    // office code set above becomes zgswjgDm. The two values differ, so a mix-up would show.
    companies->Script().Load({{"GetZgswksDm", {{"out", {{"text", "13101050100"}}}}}}, "companyService", {});
  }

  // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
  // before the path is returned. Binary mode keeps them unchanged, and a second call with the same
  // name overwrites the file.
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = folder.Path() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The bytes python3's gzip module reads back from a Base64 text.
  std::string PythonGunzip(const std::string& base64) {
    // The text goes through a file because a long Base64 string could exceed the length allowed
    // for a command line.
    const std::string path = WriteFile("packed.b64", base64);
    // The path stands in single quotes inside a double-quoted shell argument, so the folder's path
    // must hold neither kind of quote.
    const std::string command =
        "python3 -c \"import base64,gzip,sys;sys.stdout.buffer.write(gzip.decompress(base64.b64decode(open('" + path +
        "').read())))\"";
    // Stays empty when the pipe can't be opened or Python rejects the data, so the comparison in
    // the test fails instead of passing by accident.
    std::string bytes;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    size_t got = 0;
    while (pipe != nullptr && (got = fread(buffer, 1, sizeof buffer, pipe)) > 0) bytes.append(buffer, got);
    if (pipe != nullptr) pclose(pipe);
    return bytes;
  }
  // The second type has no files on purpose: it must not appear in the request. The file list is
  // put under the first type as given, so a test may leave out the size.
  static json Types(const json& fileList) {
    return {{"xtcsList", json::array({{{"csbm", "SBF00001072021016"}, {"mrz", "sha"}}})},
            {"glxxList", json::array({{{"flzlDm", "01"}, {"flzlmc", "退费申请书"}, {"fileList", fileList}},
                                      {{"flzlDm", "02"}, {"flzlmc", "工资发放凭证"}, {"fileList", json::array()}}})}};
  }

  testing::ViewServices services;
  rtl::testing::TempFolder folder;
  rtl::ComPtr<testing::FakeTfglService> service = rtl::MakeCom<testing::FakeTfglService>();
  rtl::ComPtr<common::testing::FakeKjywrInfo> company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  rtl::ComPtr<common::testing::FakeSyspzxx> syspzxx = rtl::MakeCom<common::testing::FakeSyspzxx>();
  // Must stand before companies, whose initializer takes this journal; members are built in the
  // order of their declaration.
  std::shared_ptr<host::CallJournal> journal = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedCompanyService> companies = rtl::MakeCom<host::ScriptedCompanyService>(journal);
  rtl::ComPtr<testing::FakeRefundStore> store = rtl::MakeCom<testing::FakeRefundStore>();
  // tflx is a number here but goes into the request as the text "1".
  const AttachmentUploadTarget target{.id = 7, .lcslid = "LC01", .tdsfuuid = "TF01", .jfrlxDm = "3",
                                      .yzpzzlDm = "bda0611052", .tflx = 1};
};

TEST_F(AttachmentUploadTest, TypesAndDigestKindComeFromTheParameterList) {
  struct TypeCase {
    json types;
    std::string filter;
  };
  // An absent parameter, the text "null" and the wildcards "*.*" and ".*" all open the filter to
  // any file. In a real list, blanks around a type are trimmed, empty parts are dropped and the
  // case is kept, so " pdf ,JPG" gives *.pdf;*.JPG.
  for (const TypeCase& c : {TypeCase{"null", "文件(*.*)|*.*"}, TypeCase{"*.*", "文件(*.*)|*.*"},
                            TypeCase{".*", "文件(*.*)|*.*"}, TypeCase{json(), "文件(*.*)|*.*"},
                            TypeCase{" pdf ,JPG", "附报资料(*.pdf;*.JPG)|*.pdf;*.JPG"},
                            TypeCase{"pdf,,jpg", "附报资料(*.pdf;*.jpg)|*.pdf;*.jpg"}}) {
    json list = json::array();
    // A null value stands for a list without the parameter, not for a parameter whose value is
    // null.
    if (!c.types.is_null()) list.push_back({{"csbm", "SBF00001072021012"}, {"mrz", c.types}});
    EXPECT_EQ(AttachmentFilter(LoadAttachmentParams(list)), c.filter) << c.types;
  }
  struct DigestCase {
    const char* configured;
    const char* sent;
  };
  // A recognised kind is passed on in its configured spelling; SHA1 and an empty value fall back
  // to MD5.
  for (const DigestCase& c : {DigestCase{"sha", "sha"}, DigestCase{"MD5", "MD5"}, DigestCase{"SHA1", "MD5"},
                              DigestCase{"", "MD5"}}) {
    const json list = json::array({{{"csbm", "SBF00001072021016"}, {"mrz", c.configured}}});
    EXPECT_EQ(LoadAttachmentParams(list).digestKind, c.sent) << c.configured;
  }
}

TEST_F(AttachmentUploadTest, TheLimitFallsBackToTenMegabytesAndSizesReadAsMessagesShowThem) {
  struct LimitCase {
    const char* configured;
    int64_t limit;
  };
  // Text that is no number, zero, a negative value and an empty value give the default. So does
  // the twenty-digit number, which is larger than int64_t can hold.
  for (const LimitCase& c : {LimitCase{"abc", 10485760}, LimitCase{"0", 10485760}, LimitCase{"-1", 10485760},
                             LimitCase{"12345678901234567890", 10485760}, LimitCase{"", 10485760},
                             LimitCase{"2048", 2048}}) {
    syspzxx->xtcs["TFSQ_FBZLSC_MAX_SIZE"] = c.configured;
    EXPECT_EQ(AttachmentSizeLimit(), c.limit) << c.configured;
  }
  EXPECT_EQ(FormatFileSize(10485760), "10.00M");
  EXPECT_EQ(FormatFileSize(11534336), "11.00M");
  // 1000 ÷ 1024 = 0.977, shown as 0.98K: small sizes are not given in bytes.
  EXPECT_EQ(FormatFileSize(1000), "0.98K");
  EXPECT_EQ(FormatFileSize(10485), "10.24K");
  // The unit changes at a hundredth of a megabyte, 10485.76 bytes: 10485 still reads in K, while
  // 10486 is the first whole number of bytes to read in M.
  EXPECT_EQ(FormatFileSize(10486), "0.01M");
}

TEST_F(AttachmentUploadTest, FilesGoUpGzippedUnderTheirTypeAndTheStoreIsMarked) {
  const std::string pdf = "%PDF-1.4\n" + std::string(3000, 'x') + "\n%%EOF\n";
  // The length is given because the bytes contain zeros; without it the string would end at the
  // first one, after four bytes.
  const std::string picture("\xff\xd8\xff\xe0\x00\x10JFIF\x00", 11);
  const json files = json::array({{{"path", WriteFile("申请书.pdf", pdf)}, {"size", pdf.size()}},
                                  {{"path", WriteFile("凭证.jpg", picture)}, {"size", picture.size()}}});
  std::string error;
  ASSERT_TRUE(UploadAttachments(target, Types(files), error)) << error;
  ASSERT_EQ(service->uploads.size(), 1u);
  json request = service->uploads[0];
  // The packed files are taken out of the copy first, so that the remaining fields can be compared
  // as a whole and an unexpected extra field fails the test.
  const json packed = request["flzlList"];
  request.erase("flzlList");
  EXPECT_EQ(request, (json{{"lcslid", "LC01"}, {"tdsfuuid", "TF01"}, {"jfrlxDm", "3"}, {"jflx", "2"}, {"tflx", "1"},
                           {"sjgsdq", "13101050100"}, {"zgswjgDm", "13101050000"}, {"djxh", "10113101000012345678"},
                           {"nsrsbh", "91310000MA1TEST01X"}, {"nsrmc", "上海测试有限公司"}, {"encryptType", "sha"}}));
  // Types supplies two types, but the one without files is left out.
  ASSERT_EQ(packed.size(), 1u);
  EXPECT_EQ(packed[0]["flzlDm"], "01");
  EXPECT_EQ(packed[0]["flzlmc"], "退费申请书");
  ASSERT_EQ(packed[0]["fileList"].size(), 2u);
  EXPECT_EQ(packed[0]["fileList"][0]["wjm"], "申请书.pdf");
  EXPECT_EQ(packed[0]["fileList"][1]["wjm"], "凭证.jpg");
  EXPECT_EQ(PythonGunzip(packed[0]["fileList"][0]["data"]), pdf);
  EXPECT_EQ(PythonGunzip(packed[0]["fileList"][1]["data"]), picture);
  // One member without a name or time stamp.
  EXPECT_EQ(rtl::Base64Decode(packed[0]["fileList"][0]["data"].get<std::string>()).value_or("").substr(0, 8),
            std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00", 8));
  // One accepted upload leaves one mark, under the id of the target.
  ASSERT_EQ(store->marks.size(), 1u);
  EXPECT_EQ(store->marks[0]["id"], 7);
  EXPECT_EQ(store->marks[0]["state"], "Y");
}

TEST_F(AttachmentUploadTest, AMissingOddOrOversizedFileOrARefusalFailsWithoutAMark) {
  // Opening a pipe for reading normally waits for a writer, so a pipe has to be refused by its
  // kind before a plain read could hang the upload.
  const std::string fifo = folder.Path() + "/pipe.pdf";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  syspzxx->xtcs["TFSQ_FBZLSC_MAX_SIZE"] = "2048";
  const std::string gone = folder.Path() + "/gone.pdf";
  struct UploadFailure {
    json files;
    std::string error;
  };
  // The whole case list is built before the first pass, so the a.pdf and b.pdf written for the
  // fourth case also exist for the fifth. There the two files already make 3000 bytes against a
  // limit of 2048, yet the missing file is what gets reported: existence is settled before size.
  for (const UploadFailure& c :
       {UploadFailure{json::array({{{"path", gone}}}), "附报资料文件[" + gone + "]不存在"},
        UploadFailure{json::array({{{"path", fifo}}}), "附报资料文件[" + fifo + "]不存在"},
        UploadFailure{json::array({{{"path", folder.Path()}}}), "附报资料文件[" + folder.Path() + "]不存在"},
        // The refusal names the files' real total (4000 bytes), not what was read up to the limit.
        UploadFailure{json::array({{{"path", WriteFile("a.pdf", std::string(1500, 'a'))}},
                                   {{"path", WriteFile("b.pdf", std::string(1500, 'b'))}},
                                   {{"path", WriteFile("d.pdf", std::string(1000, 'd'))}}}),
                      "一次上传附报资料大小不可超过2.00K，当前总大小为：3.91K"},
        UploadFailure{json::array({{{"path", folder.Path() + "/a.pdf"}}, {{"path", folder.Path() + "/b.pdf"}},
                                   {{"path", gone}}}),
                      "附报资料文件[" + gone + "]不存在"}}) {
    std::string error;
    EXPECT_FALSE(UploadAttachments(target, Types(c.files), error));
    EXPECT_EQ(error, c.error);
  }
  // The one-byte file passes the local checks, so this failure comes from the gateway's refusal,
  // whose text is handed on unchanged.
  service->refusedSubmits.insert("fbzlsc");
  std::string error;
  EXPECT_FALSE(UploadAttachments(target, Types(json::array({{{"path", WriteFile("c.pdf", "c")}}})), error));
  EXPECT_EQ(error, "网关拒绝");
  EXPECT_TRUE(service->uploads.empty());
  EXPECT_TRUE(store->marks.empty());
}

TEST_F(AttachmentUploadTest, AFileOfAnotherAccountIsNotReadAndNothingGoesUp) {
  const std::string foreign = WriteFile("他人.pdf", "secret");
  // The test needs root to give the file away. Root could read the file whatever its mode, so the
  // refusal has to come from comparing owners, not from a failed open. Its text is the same as for
  // a missing file.
  if (::chown(foreign.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "only root can give a file away";
  std::string error;
  EXPECT_FALSE(UploadAttachments(target, Types(json::array({{{"path", foreign}}})), error));
  EXPECT_EQ(error, "附报资料文件[" + foreign + "]不存在");
  EXPECT_TRUE(service->uploads.empty());
  EXPECT_TRUE(store->marks.empty());
}

}  // namespace
}  // namespace velquor
