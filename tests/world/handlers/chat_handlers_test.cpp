// The chat messages decoded from the wire for the chat window's keeper.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "world/handlers/handler_fixture.h"

namespace kv::world::handlers::testing {
namespace {

using namespace ::testing;

class RecordingChat final : public ChatEvents {
 public:
  void ChatNoticeArrived(const ChatNotice& notice) override { notices.push_back(notice); }
  void ChatTextArrived(const ChatText& text) override { texts.push_back(text); }
  std::vector<ChatNotice> notices;
  std::vector<ChatText> texts;
};

class ChatHandlersTest : public HandlerTest {
 protected:
  ChatHandlersTest() { bindings.BindChat(&chat); }
  ~ChatHandlersTest() override { bindings.BindChat(nullptr); }
  RecordingChat chat;
};

TEST_F(ChatHandlersTest, NoticeCarriesItsNumberLanguageAndTwoTexts) {
  Send(Wire(0xB2).U16(1006).Fixed("DEU", 4).Utf16(u"2Ann\u00e9").U16(0).Utf16(u"x").U16(0));
  // A message that stops after the first text means an empty second one.
  Send(Wire(0xB2).U16(1009).Fixed("ENU", 4).Utf16(u"Lobby").U16(0));
  Send(Wire(0xB2).U16(1008).Fixed("ENU", 4));
  ASSERT_EQ(chat.notices.size(), 2u);
  EXPECT_EQ(chat.notices[0].number, 1006);
  EXPECT_EQ(chat.notices[0].language, (net::LanguageCode{'D', 'E', 'U', 0}));
  EXPECT_EQ(chat.notices[0].first, u"2Ann\u00e9");
  EXPECT_EQ(chat.notices[0].second, u"x");
  EXPECT_EQ(chat.notices[1].first, u"Lobby");
  EXPECT_EQ(chat.notices[1].second, u"");
}

TEST_F(ChatHandlersTest, LineCarriesItsStandingAndText) {
  Send(Wire(0xB3).Fixed("ENU", 4).U16(2).Utf16(u"hush").U16(0));
  ASSERT_EQ(chat.texts.size(), 1u);
  EXPECT_EQ(chat.texts[0].standing, 2);
  EXPECT_EQ(chat.texts[0].text, u"hush");
}

TEST_F(ChatHandlersTest, ShortOrLyingMessagesAreDropped) {
  Send(Wire(0xB2).U16(1006).Fixed("EN", 2));                 // ends inside the language
  Send(Wire(0xB3).Fixed("ENU", 4).U8(0));                    // ends inside the standing
  Send(Wire(0xB2).U16(1005).Fixed("ENU", 4).Utf16(u"Ann"));  // the first text unended
  ByteVector lying = Wire(0xB2).U16(2).Fixed("ENU", 4).Utf16(u"Ann").U16(0);
  lying[2] += 10;
  Send(lying);
  // The server's open-chat echo is read and left alone.
  Send(Wire(0xB5).Zeros(63));
  EXPECT_THAT(chat.notices, IsEmpty());
  EXPECT_THAT(chat.texts, IsEmpty());
}

}  // namespace
}  // namespace kv::world::handlers::testing
