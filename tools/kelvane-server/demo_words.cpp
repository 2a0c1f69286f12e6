// Words a player can say in the demo to see windows the client only shows when a server
// asks for them: "sign" opens the town's notice as a sign, "kick" ends the session with
// a notice, "die" kills the character (the client then offers its death menu, and its
// answer brings the character back), "prompt" asks for a line of text (the next line
// the player types answers it), "board" and "ask" open the server's own windows. A
// greeting ("hello", "hail", "greetings") is answered by the nearest townsperson in view.
// "night", "dusk" and "day" hold the light there for everyone, "rain", "snow" and "clear"
// change the speaker's weather. Spots in the square near the start do the same as some
// words when stepped on, for a client (or a test) that cannot speak. Using the carried
// torch lights it.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string_view>

#include "client_requests.h"
#include "common/log.h"
#include "demo_ids.h"
#include "demo_town.h"
#include "login_replies.h"
#include "server_core.h"
#include "world_replies.h"

namespace kv::server {
namespace {

// The sign board picture of the demo install; its text area holds about ten lines.
constexpr uint16_t kGumpSignBoard = 0x0007;
constexpr uint8_t kDeathActionDied = 0;
constexpr uint8_t kDeathActionAlive = 1;
constexpr uint32_t kDemoPromptId = 77;
constexpr uint8_t kHarmfulTarget = 1;
constexpr uint16_t kTownsfolkHue = 0x0059;
constexpr uint16_t kTownsfolkFont = 3;

constexpr char kNoticeHeading[] = "Ashford Notice Board";
constexpr char kNoticeText[] =
    "By order of the town council: travellers find rooms and a warm meal at the inn. "
    "Fresh bread and apples are sold at the general store each morning. The smith buys "
    "ingots and pays fairly. Keep to the bridge when crossing the river, and stay clear "
    "of the cliffs after dark.";

// The spots: two, four and six steps south of the start; two and four steps east of it
// the notice board's window and the shepherd's question.
struct DemoSpot {
  int dx;
  int dy;
  const char* word;
};
// North of the start: night falls at once, and it rains.
constexpr DemoSpot kDemoSpots[] = {{0, 2, "sign"},  {0, 4, "die"},    {0, 6, "kick"},
                                   {2, 0, "board"}, {4, 0, "ask"},    {0, -2, "night"},
                                   {0, -4, "rain"}, {-1, 0, "target"}};

// The light levels the words "night" and "day" set, and the torch's own light.
constexpr uint8_t kNightLevel = 26;
constexpr uint8_t kDayLevel = 0;
constexpr uint8_t kDuskLevel = 14;
constexpr int8_t kTorchLight = 14;

// The spoken text in lower case when it is one of the words, else empty.
std::string DemoWord(std::u16string_view text) {
  std::string word;
  for (char16_t unit : text) {
    if (unit > 0x7F || word.size() > 8) return {};
    word += char(std::tolower(int(unit)));
  }
  constexpr std::string_view kWords[] = {"sign",      "kick",  "die",   "prompt", "hello", "hail",
                                         "greetings", "board", "ask",   "night",  "day",   "dusk",
                                         "rain",      "snow",  "clear", "target", "attack"};
  return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords) ? word
                                                                                   : std::string();
}

}  // namespace

void ServerCore::ActOnDemoWord(Session& s, std::u16string_view text) {
  ActOnDemoWord(s, DemoWord(text));
}

void ServerCore::ActOnDemoSpot(Session& s, const Position& at) {
  for (const DemoSpot& spot : kDemoSpots) {
    if (at.x == demo::kPlayerStart.x + spot.dx && at.y == demo::kPlayerStart.y + spot.dy) {
      log::Write(log::Category::Net, "session %u: stepped on the \"%s\" spot", s.id, spot.word);
      ActOnDemoWord(s, std::string_view(spot.word));
    }
  }
}

void ServerCore::ActOnDemoWord(Session& s, std::string_view word) {
  Mobile* player = world_.FindMobile(s.player);
  if (!player) return;
  if (word == "sign") {
    ShowSign(s, *player);
  } else if (word == "kick") {
    Kick(s);
  } else if (word == "die") {
    Kill(s, *player);
  } else if (word == "prompt") {
    log::Write(log::Category::Net, "session %u: prompt %u sent", s.id, kDemoPromptId);
    Send(s, BuildTextPrompt(player->serial, kDemoPromptId));
  } else if (word == "hello" || word == "hail" || word == "greetings") {
    AnswerGreeting(s, *player);
  } else if (word == "board") {
    ShowNoticeBoard(s);
  } else if (word == "ask") {
    AskQuestion(s);
  } else if (word == "target") {
    AskForTarget(s);
  } else if (word == "attack") {
    // A harmful cursor: the client asks before it picks an innocent townsperson.
    AskForTarget(s, kHarmfulTarget);
  } else if (word == "night" || word == "day" || word == "dusk") {
    SetDemoLight(word == "night" ? kNightLevel : word == "dusk" ? kDuskLevel : kDayLevel);
  } else if (word == "rain" || word == "snow" || word == "clear") {
    SendDemoWeather(s, word);
  }
}

void ServerCore::AnswerGreeting(Session& s, const Mobile& player) {
  const Mobile* nearest = nullptr;
  int best = std::numeric_limits<int>::max();
  for (const Mobile& mobile : world_.mobiles()) {
    if (mobile.session != 0 || !WithinRange(mobile.position, player.position, kViewRange)) continue;
    const int distance = std::max(std::abs(mobile.position.x - player.position.x),
                                  std::abs(mobile.position.y - player.position.y));
    if (distance < best) {
      best = distance;
      nearest = &mobile;
    }
  }
  if (!nearest) return;
  SpeechLine line;
  line.serial = nearest->serial;
  line.graphic = nearest->body;
  line.type = 0;
  line.hue = kTownsfolkHue;
  line.font = kTownsfolkFont;
  line.name = nearest->name;
  const std::string text = "Well met, " + player.name + "!";
  log::Write(log::Category::Net, "session %u: %s answers: %s", s.id, nearest->name.c_str(),
             text.c_str());
  const Message message = BuildSpeech(line, text);
  for (auto& [id, listener] : sessions_) {
    if (listener->phase != Phase::InWorld) continue;
    const Mobile* hearer = world_.FindMobile(listener->player);
    if (hearer && WithinRange(hearer->position, nearest->position, kViewRange)) {
      Send(*listener, message);
    }
  }
}

void ServerCore::OnPromptAnswer(Session& s, Bytes m) {
  std::optional<PromptAnswer> answer = ReadPromptAnswer(m);
  if (!answer) return Drop(s, "bad prompt answer");
  log::Write(log::Category::Net, "session %u: prompt %u answered (%u): \"%s\"", s.id,
             answer->promptId, answer->value, answer->text.c_str());
}

// The notice is shown on the nearest item on the ground that the client knows about,
// since the town's sign posts are statics without serials.
void ServerCore::ShowSign(Session& s, const Mobile& player) {
  uint32_t nearest = 0;
  int best = std::numeric_limits<int>::max();
  for (const Item& item : world_.items()) {
    if (!item.OnGround() || !s.known.contains(item.serial)) continue;
    const int distance = std::max(std::abs(item.position.x - player.position.x),
                                  std::abs(item.position.y - player.position.y));
    if (distance < best) {
      best = distance;
      nearest = item.serial;
    }
  }
  log::Write(log::Category::Net, "session %u: %s reads the notice board (sign 0x%08X)", s.id,
             player.name.c_str(), nearest);
  Send(s, BuildSignGump(nearest, kGumpSignBoard, kNoticeHeading, kNoticeText));
}

void ServerCore::Kick(Session& s) {
  log::Write(log::Category::Net, "session %u: kicked at the player's request", s.id);
  Send(s, BuildPlayError(PlayError::Disconnected));
  s.closing = true;
}

void ServerCore::Kill(Session& s, Mobile& player) {
  log::Write(log::Category::Net, "session %u: %s dies", s.id, player.name.c_str());
  player.dead = true;
  Send(s, BuildDeathScreen(kDeathActionDied));
  SendStatus(s, player);
}

void ServerCore::OnDeathChoice(Session& s, Bytes m) {
  std::optional<uint8_t> choice = ReadDeathChoice(m);
  Mobile* player = world_.FindMobile(s.player);
  if (!choice || !player) return Drop(s, "bad death choice");
  if (!player->dead) {
    log::Write(log::Category::Net, "session %u: death choice %u while alive ignored", s.id,
               *choice);
    return;
  }
  // Every choice brings the character back: the demo has no ghosts to walk as.
  log::Write(log::Category::Net, "session %u: %s chose %u and is resurrected", s.id,
             player->name.c_str(), *choice);
  player->dead = false;
  Send(s, BuildDeathScreen(kDeathActionAlive));
  SendStatus(s, *player);
}

void ServerCore::SetDemoLight(std::optional<uint8_t> level) {
  lightOverride_ = level;
  log::Write(log::Category::Net, "light held at %d", level ? int(*level) : -1);
  UpdateLight();
}

void ServerCore::SendDemoWeather(Session& s, std::string_view word) {
  log::Write(log::Category::Net, "session %u: weather \"%.*s\"", s.id, int(word.size()),
             word.data());
  if (word == "rain") {
    Send(s, BuildWeather(1, 60, 12));
  } else if (word == "snow") {
    Send(s, BuildWeather(2, 70, -4));
  } else {
    Send(s, BuildWeather(0, 0, 0));
  }
}

// Using the torch the character carries lights it, or puts it out.
bool ServerCore::LightTorch(Session& s, const Item& item) {
  if (item.graphic != demo::kItemTorch) return false;
  const Item* outer = world_.OutermostItem(item);
  const bool carried = outer && outer->wearer == s.player;
  if (!carried) return false;
  s.torchLit = !s.torchLit;
  log::Write(log::Category::Net, "session %u: torch %s", s.id, s.torchLit ? "lit" : "out");
  Send(s, BuildPersonalLight(s.player, s.torchLit ? kTorchLight : 0));
  return true;
}

}  // namespace kv::server
