// Two windows of the server's own design: the town's notice board (a vote between two
// fairs, a box to sign it, a name to type, and a second page of news) and a shepherd's
// question with a yes and a no that cannot be closed any other way. What the player
// chose comes back in the reply and decides what the server answers in the journal.
#include <algorithm>
#include <array>
#include <string>

#include "client_requests.h"
#include "common/log.h"
#include "server_core.h"
#include "world_replies.h"

namespace kv::server {
namespace {

constexpr uint32_t kBoardSerial = 0x0B0A0001;
constexpr uint32_t kQuestionSerial = 0x0B0A0002;
constexpr uint32_t kBoardGump = 1;
constexpr uint32_t kQuestionGump = 2;
constexpr uint32_t kPostButton = 1;
constexpr uint32_t kYesButton = 1;
constexpr uint32_t kNoButton = 2;
constexpr uint32_t kHarvestSwitch = 1;
constexpr uint32_t kSpringSwitch = 2;
constexpr uint32_t kSignSwitch = 10;
constexpr uint16_t kNameEntry = 1;
constexpr uint16_t kSystemHue = 0x03B2;
constexpr uint8_t kSpeechSystem = 1;

// Parchment (2600), radios 5520/5521, check boxes 5518/5519, blank buttons 5515/5516
// and the round arrows 5501 (next) and 5504 (back) of the demo install.
constexpr char kBoardLayout[] =
    "{resizepic 0 0 2600 360 270}{text 30 22 902 0}"
    "{page 1}{text 30 52 902 1}"
    "{radio 30 78 5520 5521 1 1}{text 54 77 902 2}"
    "{radio 30 102 5520 5521 0 2}{text 54 101 902 3}"
    "{checkbox 30 132 5518 5519 0 10}{text 54 131 902 4}"
    "{text 30 162 902 5}{resizepic 108 158 3000 206 26}{textentry 114 162 196 18 902 1 6}"
    "{button 30 214 5515 5516 1 0 1}{text 70 219 902 7}"
    "{button 290 208 5501 5502 0 2 0}"
    "{page 2}{text 30 52 902 8}{text 30 72 902 9}"
    "{button 30 208 5504 5505 0 1 0}";
const std::array<std::u16string, 10> kBoardTexts = {
    u"Ashford Notice Board",
    u"Which fair shall the town hold?",
    u"The harvest fair",
    u"The spring market",
    u"Sign the notice",
    u"Your name:",
    u"",
    u"Post",
    u"The inn has rooms at five gold.",
    u"The bridge is mended.",
};

constexpr char kQuestionLayout[] =
    "{noclose}{resizepic 0 0 2600 320 130}{text 24 24 902 0}"
    "{button 40 78 5515 5516 1 0 1}{text 85 83 902 1}"
    "{button 170 78 5515 5516 1 0 2}{text 218 83 902 2}";
const std::array<std::u16string, 3> kQuestionTexts = {u"Will you look for my lost sheep?", u"Yes",
                                                      u"No"};

bool Has(const std::vector<uint32_t>& switches, uint32_t id) {
  return std::find(switches.begin(), switches.end(), id) != switches.end();
}

std::string NameFrom(const GumpReplyRequest& reply) {
  for (const auto& [id, text] : reply.entries) {
    if (id != kNameEntry) continue;
    if (std::optional<std::string> name = NarrowLatin1(text); name && !name->empty()) {
      return *name;
    }
  }
  return {};
}

// What the board's reply makes the server say.
std::string BoardAnswer(const GumpReplyRequest& reply) {
  if (reply.button != kPostButton) return "You leave the notice board as it was.";
  std::string fair = Has(reply.switches, kSpringSwitch)    ? "the spring market"
                     : Has(reply.switches, kHarvestSwitch) ? "the harvest fair"
                                                           : "no fair";
  std::string answer = "The town crier reads your notice: a vote for " + fair;
  const std::string name = NameFrom(reply);
  if (Has(reply.switches, kSignSwitch) && !name.empty()) {
    answer += ", signed by " + name + ".";
  } else {
    answer += ", unsigned.";
  }
  return answer;
}

}  // namespace

void ServerCore::ShowNoticeBoard(Session& s) {
  log::Write(log::Category::Net, "session %u: the notice board opens", s.id);
  Send(s, BuildGenericGump(kBoardSerial, kBoardGump, 140, 90, kBoardLayout, kBoardTexts));
}

void ServerCore::AskQuestion(Session& s) {
  log::Write(log::Category::Net, "session %u: the shepherd asks a question", s.id);
  Send(s,
       BuildGenericGump(kQuestionSerial, kQuestionGump, 160, 150, kQuestionLayout, kQuestionTexts));
}

void ServerCore::OnGumpReply(Session& s, Bytes m) {
  std::optional<GumpReplyRequest> reply = ReadGumpReply(m);
  if (!reply) return Drop(s, "bad gump reply");
  std::string answer;
  if (reply->serial == kBoardSerial && reply->gumpId == kBoardGump) {
    answer = BoardAnswer(*reply);
  } else if (reply->serial == kQuestionSerial && reply->gumpId == kQuestionGump) {
    answer = reply->button == kYesButton  ? "The shepherd beams: \"Bless you, traveller!\""
             : reply->button == kNoButton ? "The shepherd sighs: \"Another day, then.\""
                                          : "The shepherd waits for an answer.";
  } else {
    log::Write(log::Category::Net, "session %u: reply to an unknown gump 0x%08X ignored", s.id,
               reply->serial);
    return;
  }
  log::Write(log::Category::Net, "session %u: gump %u button %u, %zu switches, %zu entries: %s",
             s.id, reply->gumpId, reply->button, reply->switches.size(), reply->entries.size(),
             answer.c_str());
  SpeechLine line;
  line.type = kSpeechSystem;
  line.hue = kSystemHue;
  line.name = "System";
  Send(s, BuildSpeech(line, answer));
}

}  // namespace kv::server
