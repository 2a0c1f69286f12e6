// Spells: every character carries a spellbook with a few spells. The client opens it
// (0x12 command 0x43, or a double click on the book) and casts (command 0x56 with the
// spell number plus one); a cast is heard as the spell's words over the caster, with a
// chime and a journal line. A scroll let go over the book adds its spell.
#include <charconv>
#include <string>

#include "audio/sound_ids.h"
#include "common/log.h"
#include "data/spell_table.h"
#include "demo_town.h"
#include "server_core.h"
#include "world_replies.h"

namespace kv::server {
namespace {

constexpr uint8_t kSpeechRegular = 0;
constexpr uint16_t kWordsHue = 0x0059;
constexpr uint16_t kSpeechFont = 3;
constexpr uint8_t kAtPlace = 1;
constexpr uint8_t kCannotLift = 0;

std::optional<int> SpellOfRequest(const std::string& text) {
  int number = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || at != end || number < 1 || number > data::kSpellCount) {
    return std::nullopt;
  }
  return number - 1;
}

bool Holds(const World& world, const Item& book, int spell) {
  for (const Item* entry : world.ContentsOf(book.serial)) {
    if (entry->amount == spell + 1) return true;
  }
  return false;
}

}  // namespace

const Item* ServerCore::SpellbookOf(const Mobile& player) const {
  for (const Item* worn : world_.WornBy(player.serial)) {
    if (worn->gump == kGumpSpellbook) return worn;
    for (const Item* inner : world_.ContentsOf(worn->serial)) {
      if (inner->gump == kGumpSpellbook) return inner;
    }
  }
  return nullptr;
}

// The book first, then its spells, then the window: the client opens the book on the
// page of the last spell cast only when it already knows what the book holds.
void ServerCore::SendSpellbook(Session& s, const Item& book) {
  if (book.container != 0) {
    Send(s, BuildAddToContainer({book.serial, book.graphic, book.increment, book.amount,
                                 uint16_t(book.position.x), uint16_t(book.position.y),
                                 book.container, book.hue}));
  }
  std::vector<ContainedItem> spells;
  for (const Item* entry : world_.ContentsOf(book.serial)) {
    spells.push_back({entry->serial, entry->graphic, entry->increment, entry->amount,
                      uint16_t(entry->position.x), uint16_t(entry->position.y), book.serial,
                      entry->hue});
  }
  Send(s, BuildContainerContents(spells));
  Send(s, BuildOpenContainer(book.serial, kGumpSpellbook));
}

void ServerCore::OpenSpellbook(Session& s) {
  const Mobile* player = world_.FindMobile(s.player);
  const Item* book = player ? SpellbookOf(*player) : nullptr;
  if (!book) return SystemLine(s, "You have no spellbook.");
  SendSpellbook(s, *book);
}

void ServerCore::CastSpell(Session& s, const std::string& text) {
  const Mobile* player = world_.FindMobile(s.player);
  if (!player) return;
  const std::optional<int> spell = SpellOfRequest(text);
  if (!spell) {
    log::Write(log::Category::Net, "session %u: cast of unknown spell \"%s\" ignored", s.id,
               text.c_str());
    return;
  }
  const data::SpellInfo info = *data::SpellOf(*spell);
  const Item* book = SpellbookOf(*player);
  if (!book || !Holds(world_, *book, *spell)) {
    return SystemLine(s, "You do not know that spell.");
  }
  log::Write(log::Category::Net, "session %u: %s casts %s", s.id, player->name.c_str(),
             std::string(info.name).c_str());
  Speak(s, kSpeechRegular, kWordsHue, kSpeechFont,
        std::u16string(info.words.begin(), info.words.end()));
  const Position at = player->position;
  for (auto& [id, listener] : sessions_) {
    const Mobile* hearer = world_.FindMobile(listener->player);
    if (listener->phase != Phase::InWorld || !hearer) continue;
    if (!WithinRange(hearer->position, at, kViewRange)) continue;
    Send(*listener, BuildSound(kAtPlace, audio::sounds::kSpellCast, uint16_t(at.x), uint16_t(at.y),
                               int16_t(at.z)));
  }
  SystemLine(s, "You cast " + std::string(info.name) + ".");
}

void ServerCore::DropIntoSpellbook(Session& s, Item& scroll, const Item& book) {
  if (!data::IsSpellScroll(scroll.graphic) || scroll.amount != 1) return Bounce(s, kCannotLift);
  const int spell = scroll.graphic - data::kSpellScrollGraphic;
  if (Holds(world_, book, spell)) {
    Bounce(s, kCannotLift);
    return SystemLine(s, "That spell is already in the book.");
  }
  // The book keeps its spells by amount: the spell number plus one.
  scroll.amount = uint16_t(spell + 1);
  DropInto(s, scroll, book, 0, 0);
  SystemLine(s, std::string(data::SpellOf(spell)->name) + " is now in your spellbook.");
}

}  // namespace kv::server
