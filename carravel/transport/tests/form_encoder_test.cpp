/*
 * Compares whole multipart/form-data bodies byte for byte with text written out in the tests. The
 * fixture gives each test a new encoder with the fixed boundary B0 and a sample file in its own
 * temporary folder, so the expected bytes are known in advance. Tests add entries, take the body
 * through a memory stream and look entries up by name or index. The reset test swaps B0 for a
 * boundary made from a virtual clock, and a separate test covers the lookup of content types by
 * extension.
 */
#include "carravel/transport/form_encoder.h"

#include <gtest/gtest.h>

#include "carravel/transport/http/content_types.h"
#include "rtl/memory_stream.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"

namespace carravel {
namespace {

class FormEncoderTest : public ::testing::Test {
protected:
  FormEncoderTest() {
    encoder_->SetBoundary("B0");
    // The length is explicit because the content holds a zero byte: 8 characters, CR, LF, NUL and
    // 0xFF make 12. Without it the string would end after 10 bytes.
    rtl::testing::WriteBytes(pdf_, std::string("%PDF-1.4\r\n\0\xff", 12));
  }

  std::string Body() {
    rtl::MemoryStream stream;
    encoder_->SaveToStream(stream);
    // Saving has to leave the stream at its start, so that it can be read at once.
    EXPECT_EQ(stream.Position(), 0);
    return std::string(stream.Bytes());
  }

  rtl::testing::TempFolder folder_;
  // Built from folder_, so it must be declared after it. The upper-case extension also makes the
  // body test depend on a lookup that ignores case.
  std::string pdf_ = folder_.File("scan.PDF");
  rtl::ComPtr<common::IFormDataEncoder> encoder_ = NewFormEncoder();
};

TEST_F(FormEncoderTest, TextFieldsAreSeparatedByOneLineBreakAndTheBodyEndsWithTheClosingBoundary) {
  encoder_->AddField("nsrsbh", "91440300MA5FXK7Q2B");
  encoder_->AddField("mc", "云帆");
  EXPECT_EQ(Body(),
            "--B0\r\n"
            "Content-Disposition: form-data; name=\"nsrsbh\"\r\n"
            "\r\n"
            "91440300MA5FXK7Q2B\r\n"
            "--B0\r\n"
            "Content-Disposition: form-data; name=\"mc\"\r\n"
            "\r\n"
            "云帆\r\n"
            "--B0--\r\n");
}

TEST_F(FormEncoderTest, WithoutEntriesOnlyTheClosingBoundaryIsWritten) { EXPECT_EQ(Body(), "--B0--\r\n"); }

// The value 1 ends with its own line break and the file part puts another before its boundary,
// hence the empty line between them.
TEST_F(FormEncoderTest, ALaterFileFieldFollowsTwoLineBreaksAndCarriesItsBytesAndContentType) {
  encoder_->AddField("type", "1");
  encoder_->AddFile("file", pdf_);
  EXPECT_EQ(Body(), "--B0\r\n"
                    "Content-Disposition: form-data; name=\"type\"\r\n"
                    "\r\n"
                    "1\r\n"
                    "\r\n"
                    "--B0\r\n"
                    "Content-Disposition: form-data; name=\"file\"; filename=\"" + pdf_ + "\"\r\n"
                    "Content-Type: application/pdf\r\n"
                    "\r\n" +
                    std::string("%PDF-1.4\r\n\0\xff", 12) + "\r\n"
                    "--B0--\r\n");
  EXPECT_TRUE(encoder_->IsFile("FILE"));
  EXPECT_FALSE(encoder_->IsFile("type"));
  EXPECT_EQ(encoder_->GetFileContent("file"), std::string("%PDF-1.4\r\n\0\xff", 12));
  // For a text field the file content is empty, not the field's value.
  EXPECT_EQ(encoder_->GetFileContent("type"), "");
}

// The line break in front belongs to the file part itself, so it appears even when nothing
// precedes it.
TEST_F(FormEncoderTest, AFirstFileFieldStartsWithALineBreakAndAnUnknownExtensionIsOctetStream) {
  rtl::testing::WriteBytes(folder_.File("data.zz9"), "x");
  encoder_->AddFile("f", folder_.File("data.zz9"));
  EXPECT_EQ(Body(), "\r\n--B0\r\n"
                    "Content-Disposition: form-data; name=\"f\"; filename=\"" + folder_.File("data.zz9") + "\"\r\n"
                    "Content-Type: application/octet-stream\r\n"
                    "\r\n"
                    "x\r\n"
                    "--B0--\r\n");
}

TEST_F(FormEncoderTest, ARepeatedNameKeepsItsFirstPlaceWithTheLastValueAndKind) {
  encoder_->AddField("a", "1");
  encoder_->AddField("b", "2");
  // Names match whatever their case: A overwrites the value at index 0, while the first spelling,
  // a, stays in the body.
  encoder_->AddField("A", "3");
  EXPECT_EQ(encoder_->GetCount(), 2);
  EXPECT_EQ(encoder_->GetName(0), "a");
  EXPECT_EQ(encoder_->GetValueOf("a"), "3");
  EXPECT_EQ(encoder_->IndexOf("B"), 1);
  EXPECT_EQ(encoder_->IndexOf("c"), -1);
  EXPECT_EQ(Body(), "--B0\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n3\r\n"
                    "--B0\r\nContent-Disposition: form-data; name=\"b\"\r\n\r\n2\r\n"
                    "--B0--\r\n");
}

TEST_F(FormEncoderTest, QuotesAndLineBreaksInNamesCannotEndTheParameter) {
  encoder_->AddField("a\"; filename=\"x\r\nX-Injected: 1", "v");
  EXPECT_EQ(Body(), "--B0\r\n"
                    "Content-Disposition: form-data; name=\"a%22; filename=%22x%0D%0AX-Injected: 1\"\r\n"
                    "\r\n"
                    "v\r\n"
                    "--B0--\r\n");
}

TEST_F(FormEncoderTest, TheBodyIsWrittenFromTheStreamStartAndLongerOldBytesStay) {
  rtl::MemoryStream stream(std::string(20, '#'));
  // Position 15 must not matter. The closing line takes 8 bytes from the start, so 12 of the 20
  // old ones remain.
  stream.SetPosition(15);
  encoder_->SaveToStream(stream);
  EXPECT_EQ(stream.Position(), 0);
  EXPECT_EQ(std::string(stream.Bytes()), "--B0--\r\n############");

  encoder_->AddField("k", "v");
  encoder_->SaveToFile(folder_.File("body.bin"));
  EXPECT_EQ(rtl::testing::ReadBytes(folder_.File("body.bin")), Body());
}

TEST_F(FormEncoderTest, ResetEmptiesTheFormAndMakesABoundaryFromTheLocalTime) {
  rtl::VirtualClock clock;  // 2026-01-05 09:00:00.000
  rtl::ScopedClock scoped(clock);
  // 1234 ms after 09:00:00.000 is 09:00:01.234, which gives the digits 090001234 at the end of the
  // boundary.
  clock.Advance(1234);
  encoder_->AddField("a", "1");
  encoder_->Reset();
  EXPECT_EQ(encoder_->GetCount(), 0);
  EXPECT_EQ(encoder_->GetBoundary(), "20260105090001234");
  EXPECT_EQ(encoder_->GetContentType(), "multipart/form-data; boundary=20260105090001234");
  // A boundary set after Reset does not reach the content type, which still names the one that
  // Reset made.
  encoder_->SetBoundary("other");
  EXPECT_EQ(encoder_->GetContentType(), "multipart/form-data; boundary=20260105090001234");
}

TEST(ContentTypesTest, AnExtensionIsFoundWhateverItsCaseOrDot) {
  for (const char* extension : {"PDF", "pdf", ".pdf", " .Pdf "}) {
    EXPECT_EQ(ContentTypeOfExtension(extension), "application/pdf") << extension;
  }
  EXPECT_EQ(ContentTypeOfExtension("png"), "image/png");
  EXPECT_EQ(ContentTypeOfExtension(".no-such-extension"), "application/octet-stream");
  EXPECT_EQ(ContentTypeOfExtension(""), "application/octet-stream");
}

}  // namespace
}  // namespace carravel
