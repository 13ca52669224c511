// The contract of the host's parameter buffer: its text, then at least 256 bytes of room.

#include "pellidor/menu/param_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pellidor/menu/menu_exports.h"

namespace pellidor {
namespace {

// The text, the promised room, then guard bytes that no write may reach.
struct GuardedParamBuffer {
  explicit GuardedParamBuffer(const std::string& text) : bytes(text.size() + 1 + kParamBufferReserve + 16, '#') {
    std::memcpy(bytes.data(), text.c_str(), text.size() + 1);
    guardAt = text.size() + 1 + kParamBufferReserve;
    data = bytes.data();
  }
  bool GuardIntact() const { return std::string(bytes.begin() + guardAt, bytes.end()) == std::string(16, '#'); }

  std::vector<char> bytes;
  size_t guardAt = 0;
  char* data = nullptr;
};

TEST(ParamBufferTest, AppendsInPlaceWithinThePromisedRoom) {
  GuardedParamBuffer host("funccode=01-21-01-00");
  TParamBuffer params(&host.data);
  ASSERT_TRUE(params.Append(";VIEW_ID=MIREX"));
  EXPECT_STREQ(host.data, "funccode=01-21-01-00;VIEW_ID=MIREX");
  EXPECT_EQ(params.Text(), "funccode=01-21-01-00;VIEW_ID=MIREX");
  // 255 bytes and the closing NUL fill the room exactly; one more byte is refused and nothing written.
  EXPECT_TRUE(params.Append(std::string(255 - 14, 'x')));
  const std::string full = host.data;
  EXPECT_FALSE(params.Append("y"));
  EXPECT_EQ(std::string(host.data), full);
  EXPECT_TRUE(host.GuardIntact());
}

TEST(ParamBufferTest, ATextTooLongForTheRoomIsNotWrittenAtAll) {
  GuardedParamBuffer host("a=1");
  TParamBuffer params(&host.data);
  EXPECT_FALSE(params.Append(std::string(kParamBufferReserve, 'z')));
  EXPECT_STREQ(host.data, "a=1");
  EXPECT_TRUE(host.GuardIntact());
}

TEST(ParamBufferTest, ANullPointerOrBufferIsAbsentAndNeverWritten) {
  char* nullBuffer = nullptr;
  for (char** argv : {static_cast<char**>(nullptr), &nullBuffer}) {
    TParamBuffer params(argv);
    EXPECT_FALSE(params.Present());
    EXPECT_EQ(params.Text(), "");
    EXPECT_FALSE(params.Append(";VIEW_ID=MIREX"));
    WriteChannelAnswer(argv, true);  // must not crash
  }
}

TEST(ParamBufferTest, TheChannelAnswerReplacesTheText) {
  GuardedParamBuffer host("something longer than the answer");
  WriteChannelAnswer(&host.data, true);
  EXPECT_STREQ(host.data, "ChannelCanVisible=1");
  WriteChannelAnswer(&host.data, false);
  EXPECT_STREQ(host.data, "ChannelCanVisible=0");
}

}  // namespace
}  // namespace pellidor
