/*
 * Covers the answer objects made by NewJWHttpResponse and NewFormDecoder. The first parses XML
 * into named entries and a decoded data block that persist across SetText calls, while the second
 * keeps the text whole and yields no entries. Both are also loaded and saved through files or
 * memory streams, where the starting position of the stream matters.
 */
#include "carravel/transport/http/response.h"

#include <gtest/gtest.h>

#include "rtl/exception.h"
#include "rtl/memory_stream.h"
#include "rtl/tests/test_files.h"

namespace carravel {
namespace {

TEST(JWHttpResponseTest, ChildElementsBecomeEntriesAndDataIsDecodedFromBase64) {
  auto response = NewJWHttpResponse();
  // printf '%PDF-1.4\r\n\0\xff' | base64, broken over two lines
  response->SetText("<?xml version=\"1.0\"?><root><!-- note --><code>0</code><Msg> 成功 </Msg>"
                    "<data>JVBERi0x\r\nLjQNCgD/</data></root>");
  // The root has three child elements, but data is reachable through GetData and isn't counted as
  // an entry.
  EXPECT_EQ(response->GetCount(), 2);
  EXPECT_EQ(response->GetValueOf("code"), "0");
  EXPECT_EQ(response->GetName(1), "msg");
  EXPECT_EQ(response->GetValueOf("MSG"), " 成功 ");
  // The explicit length is needed because the bytes contain a zero: 8 for the PDF mark, 2 for the
  // line break, then 00 and FF make 12.
  EXPECT_EQ(response->GetData(), std::string("%PDF-1.4\r\n\0\xff", 12));

  // A later answer keeps what it does not name; an empty element removes its entry.
  response->SetText("<root><code></code><extra>1</extra></root>");
  // Still two: code is removed, extra is added and msg stays from the first answer.
  EXPECT_EQ(response->GetCount(), 2);
  EXPECT_EQ(response->IndexOf("code"), -1);
  EXPECT_EQ(response->GetValueOf("extra"), "1");
  EXPECT_EQ(response->GetData(), std::string("%PDF-1.4\r\n\0\xff", 12));
}

TEST(JWHttpResponseTest, AnAnswerWithoutRootOrMalformedRaises) {
  auto response = NewJWHttpResponse();
  for (const char* text : {"", "<!-- only a comment -->"}) {
    try {
      response->SetText(text);
      FAIL() << "accepted: " << text;
    } catch (const rtl::Exception& error) {
      EXPECT_STREQ(error.what(), "响应文件个税不正确：未找到[root]节点。");
    }
  }
  EXPECT_THROW(response->SetText("<root><code>0</root>"), rtl::Exception);
  // The text is replaced even though parsing it raised.
  EXPECT_EQ(response->GetText(), "<root><code>0</root>");
}

TEST(ResponseTest, AnswersAreLoadedAndSavedWholeAndTheDecoderExtractsNothing) {
  rtl::testing::TempFolder folder;
  auto decoder = NewFormDecoder();
  decoder->SetBoundary("b");
  decoder->SetContentType("multipart/form-data; boundary=b");
  rtl::MemoryStream stream("--b\r\nanything");
  // Position 5 lies just past the boundary line, yet loading takes the stream from its beginning.
  stream.SetPosition(5);
  decoder->LoadFromStream(stream);
  EXPECT_EQ(decoder->GetText(), "--b\r\nanything");
  EXPECT_EQ(decoder->GetCount(), 0);
  EXPECT_EQ(decoder->GetBoundary() + "|" + decoder->GetContentType(), "b|multipart/form-data; boundary=b");

  decoder->SaveToFile(folder.File("answer.txt"));
  EXPECT_EQ(rtl::testing::ReadBytes(folder.File("answer.txt")), "--b\r\nanything");
  rtl::MemoryStream target("0123");
  target.SetPosition(2);
  decoder->SaveToStream(target);
  // Saving the text starts at the target's position: 01 stays and the rest is overwritten.
  EXPECT_EQ(std::string(target.Bytes()), "01--b\r\nanything");

  auto response = NewJWHttpResponse();
  rtl::testing::WriteBytes(folder.File("answer.xml"), "<root><data>QUJD</data></root>");
  response->LoadFromFile(folder.File("answer.xml"));
  EXPECT_EQ(response->GetData(), "ABC");
  rtl::MemoryStream data("0123");
  data.SetPosition(3);
  response->SaveDataToStream(data);
  // Unlike SaveToStream above, saving the data ignores position 3 and writes from the start. It
  // doesn't truncate, so the old fourth byte survives.
  EXPECT_EQ(std::string(data.Bytes()), "ABC3");
  response->SaveDataToFile(folder.File("data.bin"));
  EXPECT_EQ(rtl::testing::ReadBytes(folder.File("data.bin")), "ABC");
}

}  // namespace
}  // namespace carravel
