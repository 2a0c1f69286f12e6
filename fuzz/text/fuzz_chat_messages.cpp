// Chat messages (0xB2, 0xB3) as a hostile server may send them, through the world's chat
// handlers into the chat controller and a window model, with lines typed back. The
// input is a series of records: a kind byte (even 0xB2, odd 0xB3; bit 1 also types the
// record's text as a chat line), a length byte, then that many bytes after the id and
// length field. Every line shown must stay within what the texts and the message allow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <span>
#include <vector>

#include "common/bytes.h"
#include "config/settings.h"
#include "fuzz_client.h"
#include "fuzz_world_data.h"
#include "iff_fixtures.h"
#include "net/net_state.h"
#include "text/chat_controller.h"
#include "world/handlers/handler_list.h"

namespace {

using namespace kv;
using namespace kv::text::testing;

// A section whose sentences use both placeholders, repeat them and end in "%".
ByteVector ChatSection() {
  ByteVector strings;
  for (int n = 0; n < 91; ++n) {
    std::string text;
    if (n >= 20 && n <= 60) text = n % 3 == 0 ? "%1 %2 %1%" : "<%1> %x";
    if (n >= 61 && n <= 88) text = n % 5 == 0 ? "" : "/" + std::string(1, char('a' + n - 61));
    if (n == 90) text = "In %1%";
    const ByteVector one = Str8(text);
    strings.insert(strings.end(), one.begin(), one.end());
  }
  return SectionFile(Cat({Info(1, 91, "chat"), Chunk("TEXT", strings)}));
}

// The window as far as the chat shows it, with limits that catch runaway growth.
class ModelView final : public text::ChatView {
 public:
  bool IsOpen() const override { return open; }
  void Open(std::u16string_view) override { open = true; }
  void Close() override { open = false; }
  void AddLine(const ChatLine& line) override {
    if (ChatLineText(line).size() > longest) std::abort();
  }
  void AddUser(std::u16string_view name, uint16_t) override { users[std::u16string(name)]++; }
  void RemoveUser(std::u16string_view name) override { users.erase(std::u16string(name)); }
  void ClearUsers() override { users.clear(); }
  void SetTitle(std::u16string_view, uint16_t) override {}
  void SetOption(std::u16string_view, bool) override {}
  void SetNotice(std::u16string_view) override {}
  void OpenDialog(std::u16string_view, std::u16string_view) override {}
  bool TakePromptFlag() override { return std::exchange(prompt, false); }
  void OpenPrompt(const ChatLine&) override {}

  bool open = false;
  bool prompt = true;
  size_t longest = 0;
  std::map<std::u16string, int> users;
};

class Outlet final : public text::SpeechOutlet {
 public:
  void Send(Bytes message) override {
    if (message.size() < 9 || message[0] != 0xB3) std::abort();
    if (LoadBE16(message.data() + 1) != message.size()) std::abort();
  }
  void SystemMessage(std::string_view) override {}
};

class Chat final : public world::ChatEvents {
 public:
  explicit Chat(text::ChatController& controller, ModelView& view)
      : controller_(controller), view_(view) {}
  void ChatNoticeArrived(const world::ChatNotice& n) override {
    // Three copies of each text and the sentence's own few characters at most.
    view_.longest = 3 * (n.first.size() + n.second.size()) + 16;
    controller_.OnNotice(n.number, n.first, n.second);
  }
  void ChatTextArrived(const world::ChatText& t) override {
    view_.longest = t.text.size();
    controller_.OnText(t.standing, t.text);
  }

 private:
  text::ChatController& controller_;
  ModelView& view_;
};

struct Scene {
  Scene() {
    section.load(ChatSection(), "chat.iff");
    controller.SetTexts(&section);
    bindings.BindChat(&chat);
  }
  text::SilentTextErrors errors;
  text::LanguageSection section{errors};
  config::Settings settings;
  ModelView view;
  Outlet outlet;
  text::ChatController controller{view, outlet, settings};
  Chat chat{controller, view};
  world::EventBindings bindings;
  platform::ManualClock clock{0};
  world::WorldManager world{fuzz::FuzzWorldData::Shared(), clock, bindings};
  world::GameClock gameClock;
  net::NetState net;
  fuzz::NoLines lines;
  world::handlers::WorldContext context{world, gameClock, net, lines};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Scene* scene = new Scene;
  scene->view = ModelView{};
  std::span<const uint8_t> input(data, size);
  while (input.size() >= 2) {
    const uint8_t kind = input[0];
    const size_t length = std::min<size_t>(input[1], input.size() - 2);
    std::vector<uint8_t> message{uint8_t(kind % 2 ? 0xB3 : 0xB2), 0, 0};
    message.insert(message.end(), input.begin() + 2, input.begin() + 2 + long(length));
    StoreBE16(message.data() + 1, uint16_t(message.size()));
    input = input.subspan(2 + length);
    if (kind % 2) {
      world::handlers::OnChatText(scene->context, message);
    } else {
      world::handlers::OnChatNotice(scene->context, message);
    }
    if (kind & 2) {
      std::u16string typed;
      for (size_t i = 3; i + 1 < message.size(); i += 2) typed.push_back(LoadBE16(&message[i]));
      scene->controller.SendTyped(typed);
    }
  }
  return 0;
}
