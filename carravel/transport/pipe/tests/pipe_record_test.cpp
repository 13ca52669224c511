// Pipe messages against golden bytes made by a python3 struct script from the record tables, and read
// back through the child's own codec.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>

#include "brannoch/wire_codec.h"
#include "carravel/transport/pipe/pipe_record_kinds.h"
#include "carravel/transport/pipe/pipe_wire_text.h"
#include "rtl/hex.h"
#include "rtl/memory_stream.h"

namespace carravel {
namespace {

// Builds pipe messages with the host's record code and holds them against bytes from an
// independent python script and against the child's codec. A message is a fixed header part
// followed by its texts, each behind a four-byte length, and then an optional payload record laid
// out the same way. The script prints pairs of a name and a hex string, which are decoded here and
// cached by GoldenMessages. The later tests feed in damaged messages, move texts between slots and
// streams, and send one text around the stream.
std::map<std::string, std::string> RunGoldenScript() {
  const std::string command = std::string("python3 ") + M7_SOURCE_DIR + "/carravel/transport/pipe/tests/data/pipe_golden.py";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
  std::string output;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
  std::map<std::string, std::string> messages;
  std::istringstream lines(output);
  std::string name, hex;
  while (lines >> name >> hex) {
    messages[name] = rtl::HexDecode(hex);
  }
  return messages;
}

// The function static runs the script once, on the first call; later tests share the result.
const std::map<std::string, std::string>& GoldenMessages() {
  static const auto messages = RunGoldenScript();
  return messages;
}

// Overwrites the same six fields each time, so one header can be reused for a second message, as
// the golden test does.
void SetRequestHeader(PipeRecord& header, const std::string& method, int32_t number) {
  header.SetText(header::kMethodName, method);
  header.SetInt32At(header::kAlwaysOne, 1);
  header.SetInt32At(header::kSenderProcessId, 4321);
  header.SetInt32At(header::kKind, kRequestKind);
  header.SetInt32At(header::kRequestNumber, number);
  header.SetInt32At(header::kSenderWindow, 0x1234);
}

// A null payload gives the header alone. Failures are reported with EXPECT because gtest's ASSERT
// macros return without a value and do not compile in a function that returns a string.
std::string Message(const PipeRecord& header, const PipeRecord* payload) {
  rtl::MemoryStream stream;
  EXPECT_TRUE(WriteHeader(stream, header));
  if (payload) {
    EXPECT_TRUE(WriteRecord(stream, *payload));
  }
  return std::string(stream.Bytes());
}

// Fills the request by raw byte offset. Text slots are eight bytes wide and run from 0 to 160, and
// plain bytes and integers start at 168. Slots left out here stay empty and still have to match
// the golden bytes.
PipeRecordPtr HttpRequest() {
  PipeRecordPtr request = NewPIdHttpDatas();
  request->SetText(0, "Mozilla/3.0 (compatible; Indy Library)");
  request->SetText(8, "nsrsbh: 91310000\r\nsign: abc");
  request->SetText(16, "TIdSSLIOHandlerSocket");
  request->SetText(24, "gateway.example");
  request->SetText(32, "https://gateway.example/api");
  request->SetText(56, "application/json");
  request->SetText(120, "ca.pem");
  request->SetText(144, "https://gateway.example/api/call");
  // The explicit length of 9 covers seven characters of JSON, a NUL and 0xFF; without it the
  // string would end at the NUL. It shows that bodies travel as counted bytes.
  request->SetText(152, std::string("{\"a\":1}\0\xff", 9) + WireText("税"));
  request->SetText(160, "POST");
  request->SetByteAt(168, 4);
  request->SetInt32At(172, 30000);
  request->SetByteAt(176, 1);
  request->SetByteAt(177, 1);
  request->SetInt32At(180, 32768);
  request->SetInt32At(184, 65536);
  request->SetInt32At(188, -1);
  request->SetInt32At(192, 8080);
  // Single bytes packed side by side: writing one as a wider integer would spoil its neighbours.
  for (auto [offset, value] : {std::pair{196, 3}, {197, 1}, {198, 1}, {199, 1}, {200, 3}, {201, 1}, {212, 1}}) {
    request->SetByteAt(offset, static_cast<uint8_t>(value));
  }
  request->SetInt32At(204, 2);
  request->SetInt32At(208, 1080);
  request->SetInt32At(220, 5);
  return request;
}

TEST(PipeRecordTest, MessagesEqualTheGoldenBytesAndTheChildReadsThemBack) {
  const auto golden = GoldenMessages();
  // Also stops the test when the script gave no output, since the map would then be empty.
  ASSERT_EQ(golden.size(), 4u);

  const std::string empty = Message(*NewPDataHeader(), nullptr);
  // 44 bytes of fixed part plus two length words of 4 bytes, both zero for the empty method name
  // and error text.
  EXPECT_EQ(empty.size(), 52u);
  EXPECT_EQ(empty, golden.at("empty_header"));

  PipeRecordPtr header = NewPDataHeader();
  SetRequestHeader(*header, "sys.exitApp", 7);
  PipeRecordPtr content = NewPDataContent();
  content->SetText(content::kText, WireText("你好 pipe"));
  const std::string textCall = Message(*header, content.get());
  EXPECT_EQ(textCall, golden.at("text_call"));

  SetRequestHeader(*header, "idHttp.Post_URL_ASource", 2);
  PipeRecordPtr request = HttpRequest();
  const std::string httpCall = Message(*header, request.get());
  EXPECT_EQ(httpCall, golden.at("http_request"));

  // The offset moves past each part taken, so the payload is read where the header ended. Its
  // final value must equal the message size, which proves that no bytes are left over.
  size_t offset = 0;
  auto childHeader = brannoch::TakeHeader(textCall, &offset);
  ASSERT_TRUE(childHeader);
  EXPECT_EQ(childHeader->method, "sys.exitApp");
  EXPECT_EQ(childHeader->senderProcessId, 4321);
  EXPECT_EQ(childHeader->kind, 1);
  EXPECT_EQ(childHeader->number, 7);
  EXPECT_EQ(childHeader->senderWindow, 0x1234);
  auto childContent = brannoch::TakeRecord(textCall, &offset, brannoch::kContentLayout);
  ASSERT_TRUE(childContent);
  EXPECT_EQ(TextFromWire(childContent->texts[0]), "你好 pipe");
  EXPECT_EQ(offset, textCall.size());

  offset = 0;
  ASSERT_TRUE(brannoch::TakeHeader(httpCall, &offset));
  auto childRequest = brannoch::TakeRecord(httpCall, &offset, brannoch::kHttpRequestLayout);
  ASSERT_TRUE(childRequest);
  // The child numbers its texts while the host uses byte offsets: 152 / 8 is text 19 and 160 / 8
  // is text 20. Plain fields keep their byte offset on both sides.
  EXPECT_EQ(childRequest->texts[152 / 8], request->Text(152));
  EXPECT_EQ(childRequest->texts[160 / 8], "POST");
  EXPECT_EQ(childRequest->Int(172), 30000);
  EXPECT_EQ(childRequest->Int(220), 5);
  EXPECT_EQ(offset, httpCall.size());
}

TEST(PipeRecordTest, ReadsWhatTheChildWritesTakingTextsFromTheTrailingFieldsOnly) {
  const std::string reply = GoldenMessages().at("error_reply");
  // The child's own writer gives the same bytes.
  brannoch::MessageHeader childHeader;
  childHeader.method = "idHttp.Get";
  childHeader.errorText = "Not Found";
  childHeader.pipe = 3;
  childHeader.senderProcessId = 77;
  childHeader.kind = 3;
  childHeader.number = 2;
  childHeader.senderWindow = 9;
  childHeader.errorCode = 404;
  std::string written;
  brannoch::AppendHeader(written, childHeader);
  brannoch::AppendRecord(written, brannoch::WireRecord::Empty(brannoch::kContentLayout));
  EXPECT_EQ(written, reply);

  // A sender's slot words (length and address) are ignored: only the trailing texts count.
  std::string lying = reply;
  // Bytes 8 to 15 are the error text's slot in the fixed part; the text itself stands behind the
  // header and stays intact.
  for (int i = 0; i < 8; ++i) lying[8 + i] = static_cast<char>(0x7F);
  rtl::MemoryStream stream(lying);
  PipeRecordPtr header = NewPDataHeader();
  ASSERT_TRUE(ReadHeader(stream, *header));
  EXPECT_EQ(header->Text(header::kMethodName), "idHttp.Get");
  EXPECT_EQ(header->Text(header::kErrorText), "Not Found");
  EXPECT_EQ(header->Int32At(header::kErrorCode), 404);
  EXPECT_EQ(header->Int32At(header::kPipe), 3);
  // The false words are replaced on reading: the slot now holds 9, the length of "Not Found", in
  // little-endian order, and zeros in its upper half.
  EXPECT_EQ(header->FixedBytes().substr(8, 8), std::string("\x09\0\0\0\0\0\0\0", 8));
}

TEST(PipeRecordTest, TruncatedOrLyingMessagesFailTheRead) {
  PipeRecordPtr header = NewPDataHeader();
  header->SetText(header::kMethodName, "obj.method");
  header->SetText(header::kErrorText, "err");
  const std::string whole = Message(*header, nullptr);  // 44 + 4 + 10 + 4 + 3
  // Overwrites the first trailing length word, at 44, in little-endian order. The cast to unsigned
  // keeps the shifts well defined for -1, which becomes four 0xFF bytes.
  auto withLength = [&](int32_t length) {
    std::string bytes = whole;
    for (int i = 0; i < 4; ++i) bytes[44 + i] = static_cast<char>((static_cast<uint32_t>(length) >> (8 * i)) & 0xFF);
    return bytes;
  };
  // The cuts follow from the layout: the first length word is at 44 to 47, the method name at 48
  // to 57, the second length word at 58 to 61 and the error text at 62 to 64. So a cut at 60 or 64
  // leaves the method name whole, and one at 46 or 52 does not.
  struct Case {
    const char* what;
    std::string bytes;
    bool methodKept;
  } cases[] = {
      {"inside the first length word", whole.substr(0, 46), false},
      {"inside the first text", whole.substr(0, 52), false},
      {"inside the second length word", whole.substr(0, 60), true},
      {"inside the second text", whole.substr(0, 64), true},
      {"negative length", withLength(-1), false},
      {"length past the end", withLength(0x7FFFFFFF), false},
  };
  // Short of the fixed part, nothing is read at all.
  {
    // One byte less than the fixed part: the record keeps its old text and the stream does not
    // move.
    rtl::MemoryStream stream(whole.substr(0, 43));
    PipeRecordPtr read = NewPDataHeader();
    read->SetText(header::kErrorText, "old");
    EXPECT_FALSE(ReadHeader(stream, *read));
    EXPECT_EQ(read->Text(header::kErrorText), "old");
    EXPECT_EQ(stream.Position(), 0);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rtl::MemoryStream stream(c.bytes);
    PipeRecordPtr read = NewPDataHeader();
    // An old value, so that a text cleared by the failed read can be told from one never touched.
    read->SetText(header::kErrorText, "old");
    EXPECT_FALSE(ReadHeader(stream, *read));
    EXPECT_EQ(read->Text(header::kMethodName), c.methodKept ? "obj.method" : "");
    // Once the fixed part has been read, a text that cannot be read ends up empty instead of
    // keeping its old value, and its length word agrees.
    EXPECT_EQ(read->Text(header::kErrorText), "");
    EXPECT_EQ(read->Int32At(header::kErrorText), 0);  // the slot's length word
  }
}

TEST(PipeRecordTest, SlotsLoadFromAndMoveIntoStreams) {
  PipeRecordPtr record = NewPIdHttpResponse();
  rtl::MemoryStream body(std::string("body\0bytes", 10));
  // Loading ignores the position: although the stream stands at 4, all ten bytes arrive, the NUL
  // included.
  body.SetPosition(4);
  LoadRecString(*record, 56, &body);
  EXPECT_EQ(record->Text(56), std::string("body\0bytes", 10));
  EXPECT_EQ(record->Int32At(56), 10);

  rtl::MemoryStream target;
  // Moving empties the slot and its length word, and rewinds the stream so that it can be read
  // from the start.
  MoveRecString(*record, 56, target);
  EXPECT_EQ(target.Bytes(), std::string_view("body\0bytes", 10));
  EXPECT_EQ(target.Position(), 0);
  EXPECT_EQ(record->Text(56), "");
  EXPECT_EQ(record->Int32At(56), 0);

  // An empty slot leaves the stream as it was.
  target.SetPosition(3);
  MoveRecString(*record, 56, target);
  EXPECT_EQ(target.Size(), 10);
  EXPECT_EQ(target.Position(), 3);

  // A null stream is accepted and leaves the slot empty.
  LoadRecString(*record, 56, nullptr);
  EXPECT_EQ(record->Text(56), "");

  // 46027.5 has an exact binary form, so comparing for equality is sound.
  record->SetDoubleAt(80, 46027.5);
  EXPECT_EQ(record->DoubleAt(80), 46027.5);
}

// Offsets before the record, inside a slot (4 and 60) or in the plain fields (64 and 96) are
// ignored by SetText and read back as empty. Only a true slot start gets the length word 3 for
// "abc".
TEST(PipeRecordTest, OnlyTheKindsSlotOffsetsHoldTexts) {
  // The response record: 8 slots at 0 .. 56, then plain fields up to 104 bytes.
  struct Case {
    int32_t offset;
    bool slot;
  };
  for (const Case& c : {Case{0, true}, Case{56, true}, Case{-8, false}, Case{4, false}, Case{60, false},
                        Case{64, false}, Case{96, false}}) {
    SCOPED_TRACE(c.offset);
    PipeRecordPtr record = NewPIdHttpResponse();
    record->SetText(c.offset, "abc");
    EXPECT_EQ(record->Text(c.offset), c.slot ? "abc" : "");
    // A negative offset has no integer to look at, so only the text is checked there.
    if (c.offset >= 0) { EXPECT_EQ(record->Int32At(c.offset), c.slot ? 3 : 0); }
  }
}

// A lent text is left out of the stream, and the writer reports in lent.at where it belongs.
// Splicing it in there must give the same bytes as a record holding the text, so the length word
// in front has to count the lent text already.
TEST(PipeRecordTest, ALentTextSentAroundTheStreamGivesTheRecordsBytes) {
  struct Case {
    const char* name;
    int32_t offset;
    std::string text;
  } cases[] = {
      {"body between other slots", 152, std::string(70000, 'b')},
      {"empty body", 152, ""},
      {"first slot", 0, "agent"},
      {"last slot", 160, "POST"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PipeRecordPtr request = NewPIdHttpDatas();
    request->SetText(0, "agent");
    request->SetText(144, "https://localhost/echo");
    request->SetText(160, "POST");
    request->SetInt32At(172, 60000);
    // The first and last cases use slots filled above; they are emptied so that the text can come
    // only from the loan.
    request->SetText(c.offset, "");
    LentText lent{c.offset, c.text};
    rtl::MemoryStream around;
    around.Write("head", 4);  // written after other bytes, as after a message header
    ASSERT_TRUE(WriteRecord(around, *request, true, &lent));
    const std::string_view bytes = around.Bytes();
    // lent.at counts from the start of the stream, so the four bytes of "head" are included in it.
    const std::string sent = std::string(bytes.substr(0, lent.at)) + c.text + std::string(bytes.substr(lent.at));

    request->SetText(c.offset, c.text);
    rtl::MemoryStream whole;
    whole.Write("head", 4);
    ASSERT_TRUE(WriteRecord(whole, *request));
    // Compared as a plain condition, so a mismatch does not print the 70000-byte body.
    EXPECT_TRUE(sent == whole.Bytes());
  }
}

// Moving overwrites in place and inserts nothing: ten bytes written at 0 over sixteen leave
// "abcdef" standing, and at 2 over "0123" they replace "23" and lengthen the stream.
TEST(PipeRecordTest, AMovedSlotIsWrittenAtTheStreamsPosition) {
  const std::string body("body\0bytes", 10);
  struct Case {
    std::string before;
    int64_t position;
    std::string after;
  } cases[] = {
      {"", 0, body},
      {"0123456789abcdef", 0, body + "abcdef"},
      {"0123", 2, "01" + body},
      {"abc", 3, "abc" + body},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh record, because the move empties the slot.
    PipeRecordPtr record = NewPIdHttpResponse();
    record->SetText(56, body);
    rtl::MemoryStream target(c.before);
    target.SetPosition(c.position);
    MoveRecString(*record, 56, target);
    EXPECT_EQ(target.Bytes(), c.after) << c.before;
    EXPECT_EQ(target.Position(), 0) << c.before;
    EXPECT_EQ(record->Text(56), "");
    EXPECT_EQ(record->Int32At(56), 0);
  }
}

}  // namespace
}  // namespace carravel
