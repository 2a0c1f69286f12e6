// The game server's world side: entering and leaving, walking, speech, containers and
// status.
#include <algorithm>

#include "chat_wire.h"
#include "client_requests.h"
#include "common/log.h"
#include "demo_ids.h"
#include "demo_town.h"
#include "login_replies.h"
#include "server_core.h"
#include "wire_forms.h"
#include "world_replies.h"

namespace kv::server {
namespace {

// How far, in tiles, a container on the ground may be from the player for OnUse to open it; a
// container the player wears, or anything inside one, opens at any distance.
constexpr int kReach = 2;
// Speak cuts a line to this many UTF-16 units after trimming its tail, so the one message sent to
// every hearer stays bounded.
constexpr size_t kMaxSpokenUnits = 512;
constexpr uint16_t kSystemHue = 0x03B2;
constexpr uint16_t kSystemFont = 3;
// The type SpokenType falls back to; System (1) is kept for server lines such as the welcome, and
// Label (6) for names shown over what is looked at.
constexpr uint8_t kSpeechRegular = 0;
constexpr uint8_t kSpeechSystem = 1;
constexpr uint8_t kSpeechLabel = 6;

// Speech types a player may use; anything else is spoken as regular speech.
uint8_t SpokenType(uint8_t type) {
  // Only types 2, 8 and 9 pass through as given; a client asking for type 1 or 6, for example, is
  // spoken as regular speech, so a player cannot talk as System or as a label.
  return type == 2 || type == 8 || type == 9 ? type : kSpeechRegular;
}

}  // namespace

void ServerCore::EnterWorld(Session& s, AccountRecord& account, int slot) {
  const CharacterRecord& c = *account.slots[slot];
  Mobile m;
  // Each (account name, slot) keeps one mobile serial for the server's lifetime: try_emplace
  // inserts 0 only when the pair is absent, and only then is a new serial drawn, so re-entering
  // the same character reuses its serial.
  auto [known, fresh] = characterSerials_.try_emplace({account.name, slot}, 0);
  if (fresh) known->second = world_.NewMobileSerial();
  m.serial = known->second;
  m.name = c.name;
  m.body = c.body;
  m.hue = c.skinHue;
  m.position = Position{c.x, c.y, c.z};
  // A saved spot that is not land falls back to the start of city index 0.
  if (!world_.terrain().Land(c.x, c.y)) m.position = StartingPlace(0);
  // Only the low three bits are a facing; this drops the 0x80 running flag that OnWalk sets in a
  // mobile's direction.
  m.direction = c.direction & 7;
  m.strength = c.strength;
  m.dexterity = c.dexterity;
  m.intelligence = c.intelligence;
  m.sex = c.body == kBodyFemale ? 1 : 0;
  m.session = s.id;
  // DressPlayer and everything after use the mobile as the world stores it, since its serial is
  // what worn items and the session point at.
  const Mobile& player = world_.AddMobile(std::move(m));
  DressPlayer(world_, player, c);
  s.phase = Phase::InWorld;
  s.slot = slot;
  s.player = player.serial;
  // Emptied so that RefreshView below treats everything in view as new and sends all of it.
  s.known.clear();
  log::Write(log::Category::Net, "session %u: %s enters the world at %d,%d,%d", s.id,
             player.name.c_str(), player.position.x, player.position.y, player.position.z);

  LoginConfirm confirm;
  confirm.serial = player.serial;
  confirm.body = player.body;
  confirm.x = uint16_t(player.position.x);
  confirm.y = uint16_t(player.position.y);
  confirm.z = player.position.z;
  confirm.direction = player.direction;
  // The sequence sends the confirm, the player's own state, each worn item, the status, the view,
  // the login-complete message, features, time and light, and the welcome line; only after that is
  // the new mobile announced to others.
  Send(s, BuildLoginConfirm(confirm));
  Send(s, BuildPlayerUpdate(StateOf(player)));
  for (const Item* worn : world_.WornBy(player.serial)) {
    Send(s, BuildEquipItem({worn->serial, worn->graphic, worn->layer, worn->hue}, player.serial));
  }
  SendStatus(s, player);
  RefreshView(s);
  Send(s, BuildLoginComplete());
  Send(s, FeatureFlagsMessage(1));
  SendTimeAndLight(s);
  SpeechLine welcome;
  welcome.type = kSpeechSystem;
  welcome.hue = kSystemHue;
  welcome.font = kSystemFont;
  welcome.name = "System";
  Send(s, BuildSpeech(welcome, WelcomeText()));
  AnnounceMobile(player);
}

void ServerCore::LeaveWorld(Session& s) {
  // A held item goes back to where it was lifted from before the mobile is removed, and trades and
  // chat are left before the character is saved.
  PutBack(s);
  CancelTradesOf(s.player);
  chat_.Leave(s.id);
  if (const Mobile* player = world_.FindMobile(s.player)) {
    AccountRecord* account = AccountOf(s);
    // The slot is checked again because the character record may be gone; without a record nothing
    // is saved, but the mobile is still removed.
    if (account && s.slot >= 0 && account->slots[s.slot]) {
      CharacterRecord& c = *account->slots[s.slot];
      c.x = player->position.x;
      c.y = player->position.y;
      c.z = player->position.z;
      c.direction = player->Facing();
      // A failed save is only logged; the session still leaves the world.
      if (!accounts_.Save()) log::Write(log::Category::Net, "cannot write the account file");
    }
    // Other sessions forget the serial before the world drops the mobile.
    ForgetEverywhere(player->serial);
    world_.RemoveMobile(player->serial);
  }
  s.phase = Phase::ChoosingCharacter;
  s.player = 0;
  s.known.clear();
}

void ServerCore::OnWalk(Session& s, Bytes m) {
  std::optional<WalkRequest> walk = ReadWalkRequest(m);
  Mobile* player = world_.FindMobile(s.player);
  if (!walk || !player) return Drop(s, "bad walk request");
  // The running flag is kept as bit 0x80 of the stored direction, beside the facing in the low
  // bits.
  const uint8_t running = walk->running ? 0x80 : 0;
  // A step in another direction than the facing only turns the walker.
  if (walk->direction != player->Facing()) {
    // A turn is acknowledged with the request's own sequence, just as a step is, and is announced
    // so others see the new facing.
    player->direction = walk->direction | running;
    Send(s, BuildWalkAck(walk->sequence, player->notoriety));
    AnnounceMobile(*player);
    return;
  }
  std::optional<Position> to = world_.TryStep(player->position, walk->direction);
  if (!to) {
    // The reject carries the player's unchanged position and facing so the client puts its walker
    // back there.
    Send(s,
         BuildWalkReject(walk->sequence, uint16_t(player->position.x), uint16_t(player->position.y),
                         player->Facing(), int8_t(player->position.z)));
    return;
  }
  // The old spot is kept for the step sounds, which are sent last.
  const Position from = player->position;
  player->position = *to;
  player->direction = walk->direction | running;
  Send(s, BuildWalkAck(walk->sequence, player->notoriety));
  // The view is refreshed at the new position before others are told; then a demo spot is acted
  // on, so a step onto the start plus (0, 2) opens the sign.
  RefreshView(s);
  AnnounceMobile(*player);
  ActOnDemoSpot(s, *to);
  SendStepSounds(s, from, *to);
}

void ServerCore::OnWalkResync(Session& s, Bytes) {
  if (const Mobile* player = world_.FindMobile(s.player)) {
    // Resends only the player's own state; a session without a mobile gets nothing.
    Send(s, BuildPlayerUpdate(StateOf(*player)));
  }
}

void ServerCore::OnSpeech(Session& s, Bytes m) {
  std::optional<SpeechRequest> speech = ReadSpeech(m);
  if (!speech) return Drop(s, "bad speech");
  // Both speech decoders end in Speak, which does the same for either form.
  Speak(s, speech->type, speech->hue, speech->font, std::move(speech->text));
}

void ServerCore::OnUnicodeSpeech(Session& s, Bytes m) {
  std::optional<SpeechRequest> speech = ReadUnicodeSpeech(m);
  if (!speech) return Drop(s, "bad speech");
  Speak(s, speech->type, speech->hue, speech->font, std::move(speech->text));
}

void ServerCore::Speak(Session& speaker, uint8_t type, uint16_t hue, uint16_t font,
                       std::u16string text) {
  const Mobile* me = world_.FindMobile(speaker.player);
  if (!me) return;
  while (!text.empty() && (text.back() == u' ' || text.back() == 0)) text.pop_back();
  if (text.empty()) return;
  text.resize(std::min(text.size(), kMaxSpokenUnits));
  SpeechLine line;
  line.serial = me->serial;
  line.graphic = me->body;
  line.type = SpokenType(type);
  line.hue = hue;
  line.font = font;
  line.name = me->name;
  // Text that fits Latin-1 goes out as plain speech, anything else as Unicode speech.
  std::optional<std::string> narrow = NarrowLatin1(text);
  const Message message = narrow ? BuildSpeech(line, *narrow) : BuildUnicodeSpeech(line, text);
  // Every session in the world whose player is within kViewRange of the speaker hears it, the
  // speaker included.
  for (auto& [id, listener] : sessions_) {
    if (listener->phase != Phase::InWorld) continue;
    const Mobile* hearer = world_.FindMobile(listener->player);
    if (hearer && WithinRange(hearer->position, me->position, kViewRange)) Send(*listener, message);
  }
  // Vendor words come first; a line a vendor acted on is not also taken as a demo word.
  if (ActOnVendorWords(speaker, text)) return;
  ActOnDemoWord(speaker, text);
}

void ServerCore::OnUse(Session& s, Bytes m) {
  std::optional<uint32_t> serial = ReadSerialRequest(m);
  const Mobile* player = world_.FindMobile(s.player);
  if (!serial || !player) return Drop(s, "bad use request");
  // A mobile shows its paperdoll, named by the status that comes first.
  if (const Mobile* mobile = world_.FindMobile(*serial & 0x7FFFFFFF)) {
    // The player's own mobile always answers; another one only when it is in the session's view.
    if (mobile->serial != player->serial && !InView(s, mobile->serial)) return;
    if (const Vendor* vendor = FindVendor(mobile->serial)) return OpenShop(s, *vendor);
    constexpr uint16_t kPaperdollArt = 10;
    SendStatus(s, *mobile);
    Send(s, BuildOpenContainer(mobile->serial, kPaperdollArt));
    return;
  }
  const Item* item = world_.FindItem(*serial & 0x7FFFFFFF);
  // The torch is tried before the gump check, so it can be used even though it opens nothing.
  if (item && LightTorch(s, *item)) return;
  if (!item || item->gump == 0) return;
  // Reach is judged from the outermost item: a bag inside a chest two tiles away opens, while the
  // same bag worn by another mobile does not.
  const Item* outer = world_.OutermostItem(*item);
  if (!outer) return;
  const bool worn = outer->wearer == player->serial;
  const bool near = outer->OnGround() && WithinRange(outer->position, player->position, kReach);
  if (!worn && !near) {
    SpeechLine line;
    line.type = kSpeechSystem;
    line.hue = kSystemHue;
    line.name = "System";
    Send(s, BuildSpeech(line, "That is too far away."));
    return;
  }
  // A spellbook's gump value gets the spellbook message instead of a container listing.
  if (item->gump == kGumpSpellbook) return SendSpellbook(s, *item);
  SendContainer(s, *item);
}

void ServerCore::SendContainer(Session& s, const Item& container) {
  // The open message comes first and the contents follow, each entry naming this container and its
  // x, y inside it.
  Send(s, BuildOpenContainer(container.serial, container.gump));
  std::vector<ContainedItem> contents;
  for (const Item* inner : world_.ContentsOf(container.serial)) {
    contents.push_back({inner->serial, inner->graphic, inner->increment, inner->amount,
                        uint16_t(inner->position.x), uint16_t(inner->position.y), container.serial,
                        inner->hue});
  }
  Send(s, BuildContainerContents(contents));
}

void ServerCore::OnLook(Session& s, Bytes m) {
  std::optional<uint32_t> serial = ReadSerialRequest(m);
  if (!serial) return Drop(s, "bad look request");
  // Items are answered with no view check; a mobile must be the session's own or in its view.
  if (const Item* item = world_.FindItem(*serial)) return LookAtItem(s, *item);
  const Mobile* mobile = world_.FindMobile(*serial);
  if (!mobile || !InView(s, mobile->serial)) return;
  SpeechLine line;
  line.serial = mobile->serial;
  line.graphic = mobile->body;
  line.type = kSpeechLabel;
  line.hue = kSystemHue;
  line.name = mobile->name;
  Send(s, BuildSpeech(line, mobile->name));
}

void ServerCore::OnStatusRequest(Session& s, Bytes m) {
  std::optional<StatusRequest> request = ReadStatusRequest(m);
  if (!request) return Drop(s, "bad status request");
  constexpr uint8_t kStatusKind = 4;
  constexpr uint8_t kSkillsKind = 5;
  Mobile* mobile = world_.FindMobile(request->serial);
  // A skills request always answers with the session's own player, whatever serial it names.
  if (request->type == kSkillsKind) {
    if (Mobile* player = world_.FindMobile(s.player)) SendSkills(s, *player);
    return;
  }
  // A status request is answered for the player itself or a mobile in view; other request types
  // are ignored.
  if (request->type == kStatusKind && mobile &&
      (mobile->serial == s.player || InView(s, mobile->serial))) {
    SendStatus(s, *mobile);
  }
}

void ServerCore::SendStatus(Session& s, const Mobile& mobile) {
  StatusReport status;
  status.serial = mobile.serial;
  status.name = mobile.name;
  status.maxHits = mobile.strength;
  // Hit points equal strength, and are zero while dead.
  status.hits = mobile.dead ? 0 : mobile.strength;
  // Only the player's own status carries stats, stamina, mana, gold and weight.
  if (mobile.serial == s.player) {
    status.extended = true;
    status.sex = mobile.sex;
    status.strength = mobile.strength;
    status.dexterity = mobile.dexterity;
    status.intelligence = mobile.intelligence;
    // Full stamina: the client then walks through other mobiles, as the server does.
    status.stamina = status.maxStamina = mobile.dexterity;
    status.mana = status.maxMana = mobile.intelligence;
    // Gold counts coins lying directly in a worn container: coins in a bag inside the backpack are
    // not counted.
    for (const Item* worn : world_.WornBy(mobile.serial)) {
      for (const Item* inner : world_.ContentsOf(worn->serial)) {
        if (inner->graphic == demo::kItemGoldCoin) status.gold += inner->amount;
      }
    }
    // The weight is always reported as 10.
    status.weight = 10;
  }
  Send(s, BuildStatus(status));
}

}  // namespace kv::server
