// The login server's side and the game server's character screen: account login,
// the server list, the relay, the character list, creating, deleting and playing.
#include <algorithm>

#include "client_requests.h"
#include "common/log.h"
#include "demo_town.h"
#include "login_replies.h"
#include "password_hash.h"
#include "server_core.h"
#include "world_replies.h"

namespace kv::server {
namespace {

// Index 0 is the one server this relay serves; any other index the client picks is answered as a
// full server in OnServerSelect.
constexpr uint16_t kDemoServerIndex = 0;
constexpr uint16_t kFullServerIndex = 1;
// The client sorts servers by time-zone distance and puts this one last.
constexpr uint8_t kTimeZoneLast = 0x32;

// Only hashes are kept: a slot carries the password the client logged in with when it
// is the character's too (the client plays its default character with it), else none.
SlotList SlotsOf(const AccountRecord& account, const std::string& loginPassword) {
  SlotList slots;
  for (int i = 0; i < kCharacterSlots; ++i) {
    const auto& c = account.slots[i];
    // A character is listed only when its optional slot is set. The login password is echoed only
    // when it matches the slot's stored hash, so a character with a different password is listed
    // with an empty one.
    if (c) slots[i] = {c->name, PasswordMatches(c->password, loginPassword) ? loginPassword : ""};
  }
  return slots;
}

std::vector<CityEntry> CityList() {
  std::vector<CityEntry> cities;
  for (const StartingCity& c : StartingCities()) cities.push_back({c.index, c.city, c.building});
  return cities;
}

// Accepts every byte from 0x20 upward except 0x7F, so bytes of 0x80 and above pass because of the
// unsigned cast; an empty name is refused. Example: "Ann" passes, "A\tn" fails on the tab (0x09).
bool PrintableName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F;
  });
}

// Narrows only after clamping, so the result always fits in 16 bits. With bounds 10 and 100, a
// requested 5 becomes 10 and 250 becomes 100.
uint16_t Clamp(unsigned value, unsigned low, unsigned high) {
  return uint16_t(std::clamp(value, low, high));
}

}  // namespace

AccountRecord* ServerCore::AccountOf(const Session& s) { return accounts_.Find(s.account); }

// Scans every session. Only sessions already in the world count, so one still on the character
// screen does not block the same slot.
bool ServerCore::CharacterInWorld(const std::string& account, int slot) const {
  return std::any_of(sessions_.begin(), sessions_.end(), [&](const auto& entry) {
    const Session& other = *entry.second;
    return other.phase == Phase::InWorld && other.account == account && other.slot == slot;
  });
}

uint32_t ServerCore::NewRelayKey() {
  for (;;) {
    const uint32_t key = uint32_t(random_());
    // The key is the game connection's seed: it must not look like a first message.
    const uint8_t top = uint8_t(key >> 24);
    // Zero is never issued, and the check against relays_ keeps each pending key unique, so
    // OnGameLogin finds at most one waiting account for it.
    if (key != 0 && top != 0x80 && top != 0x91 && !relays_.contains(key)) return key;
  }
}

// Answers with the server list and moves the session on to choosing a server. A malformed message
// drops the session, while a refused login sends a reason and then marks the session closing.
void ServerCore::OnAccountLogin(Session& s, Bytes m) {
  std::optional<AccountLogin> login = ReadAccountLogin(m);
  if (!login) return Drop(s, "bad account login");
  if (!PrintableName(login->account)) {
    Send(s, BuildLoginRefused(LoginRefusal::NoAccount));
    s.closing = true;
    return;
  }
  AccountRecord* account = accounts_.Find(login->account);
  // An unknown name is created on the spot with the given password and a first character in slot
  // 0, so any printable name succeeds on its first login.
  if (!account) {
    account = &accounts_.Create(login->account, login->password);
    account->slots[0] = FirstCharacter(login->account, account->password, clock_.WallSeconds());
    // A failed save is only logged; the account stays in memory and the login goes on.
    if (!accounts_.Save()) log::Write(log::Category::Net, "cannot write the account file");
    log::Write(log::Category::Net, "account \"%s\" created", login->account.c_str());
  } else if (!PasswordMatches(account->password, login->password)) {
    Send(s, BuildLoginRefused(LoginRefusal::BadCredentials));
    s.closing = true;
    return;
  }
  s.account = account->name;
  const GameServerEntry servers[] = {
      {kDemoServerIndex, kServerName, 0, 0, settings_.relayAddress},
      {kFullServerIndex, kFullServerName, 100, kTimeZoneLast, settings_.relayAddress},
  };
  // OR-ing with 1 makes the key byte odd, so it is never zero.
  Send(s, BuildServerList(uint8_t(random_() | 1), servers));
  s.phase = Phase::ChoosingServer;
}

void ServerCore::OnServerSelect(Session& s, Bytes m) {
  std::optional<uint16_t> index = ReadServerSelect(m);
  if (!index) return Drop(s, "bad server choice");
  if (*index != kDemoServerIndex) {
    // A relay to address 0 tells the client the server is full.
    Send(s, BuildRelay(0, 0, 0));
    s.closing = true;
    return;
  }
  const uint32_t key = NewRelayKey();
  // Stores the account and the tick of issue under the key; OnGameLogin consumes the entry when
  // the game connection presents it.
  relays_[key] = PendingRelay{s.account, clock_.TickCount()};
  Send(s, BuildRelay(settings_.relayAddress, settings_.gamePort, key));
  s.phase = Phase::Relayed;
}

void ServerCore::OnGameLogin(Session& s, Bytes m) {
  std::optional<GameLogin> login = ReadGameLogin(m);
  if (!login) return Drop(s, "bad game login");
  // The client decompresses everything after its game login, refusals included.
  s.output.EnableCompression();
  auto relay = relays_.find(login->key);
  AccountRecord* account = accounts_.Find(login->account);
  // The seed is compared only on the game port and only when the connection sent one; there it
  // must equal the relay key from OnServerSelect.
  const bool seedMatches =
      s.port == Port::Login || s.input.mode() == SeedMode::Absent || s.input.seed() == login->key;
  // All five failures give the same refusal, so a stale key looks like a wrong password. A refused
  // attempt leaves the relay entry in place.
  if (relay == relays_.end() || relay->second.account != login->account || !seedMatches ||
      !account || !PasswordMatches(account->password, login->password)) {
    Send(s, BuildLoginRefused(LoginRefusal::BadCredentials));
    s.closing = true;
    return;
  }
  relays_.erase(relay);
  s.account = account->name;
  // Kept for the session so each later list, after deletions and password changes too, can fill in
  // slots whose password equals it.
  s.loginPassword = login->password;
  s.phase = Phase::ChoosingCharacter;
  const std::vector<CityEntry> cities = CityList();
  Send(s, BuildCharacterList(SlotsOf(*account, s.loginPassword), cities));
}

void ServerCore::OnPlayCharacter(Session& s, Bytes m) {
  std::optional<PlayRequest> play = ReadPlayRequest(m);
  AccountRecord* account = AccountOf(s);
  if (!play || !account) return Drop(s, "bad play request");
  // Clamping before the int cast stops a huge client value from turning negative: slot 0xFFFFFFFF
  // becomes kCharacterSlots and is refused as no character.
  const int slot = int(std::min<uint32_t>(play->slot, kCharacterSlots));
  // The name must match as well as the index, so a list gone stale after a deletion cannot play a
  // different character.
  if (slot >= kCharacterSlots || !account->slots[slot] ||
      account->slots[slot]->name != play->name) {
    return Send(s, BuildPlayError(PlayError::NoCharacter));
  }
  if (!PasswordMatches(account->slots[slot]->password, play->password)) {
    return Send(s, BuildPlayError(PlayError::BadPassword));
  }
  // Checked last, so a wrong password is reported before the character's presence in the world is
  // revealed.
  if (CharacterInWorld(account->name, slot))
    return Send(s, BuildPlayError(PlayError::AccountOnline));
  EnterWorld(s, *account, slot);
}

void ServerCore::OnCreateCharacter(Session& s, Bytes m) {
  std::optional<CreateRequest> create = ReadCreateRequest(m);
  AccountRecord* account = AccountOf(s);
  if (!create || !account) return Drop(s, "bad character creation");
  if (!PrintableName(create->name)) return Send(s, BuildPlayError(PlayError::Synchronisation));
  // A name already in this account creates no second character: the existing one is entered after
  // an already-exists code, unless it is in the world.
  for (int slot = 0; slot < kCharacterSlots; ++slot) {
    if (account->slots[slot] && account->slots[slot]->name == create->name) {
      if (CharacterInWorld(account->name, slot)) {
        return Send(s, BuildPlayError(PlayError::AccountOnline));
      }
      Send(s, BuildPlayError(PlayError::AlreadyExists));
      return EnterWorld(s, *account, slot);
    }
  }
  const int slot = account->FreeSlot();
  // FreeSlot returns a negative value when all slots are taken.
  if (slot < 0) return Send(s, BuildPlayError(PlayError::Synchronisation));
  CharacterRecord c;
  c.name = create->name;
  c.password = accounts_.HashNewPassword(create->password);
  c.created = clock_.WallSeconds();
  // Any nonzero appearance gives the female body and zero the male one; hues and styles are stored
  // as sent, with no range check.
  c.body = create->appearance != 0 ? kBodyFemale : kBodyMale;
  c.skinHue = create->colour1;
  c.hairStyle = create->hairStyle;
  c.hairHue = create->colour2;
  c.beardStyle = create->facialHairStyle;
  c.beardHue = create->colour3;
  // Each statistic is clamped on its own to 10..100; their sum is not checked.
  c.strength = Clamp(create->statistics[0], 10, 100);
  c.dexterity = Clamp(create->statistics[1], 10, 100);
  c.intelligence = Clamp(create->statistics[2], 10, 100);
  const Position start = StartingPlace(create->startingCity);
  c.x = start.x;
  c.y = start.y;
  c.z = start.z;
  c.direction = 4;
  // The record must be in its slot before EnterWorld, which is handed only the account and the
  // slot index.
  account->slots[slot] = std::move(c);
  if (!accounts_.Save()) log::Write(log::Category::Net, "cannot write the account file");
  EnterWorld(s, *account, slot);
}

void ServerCore::OnDeleteCharacter(Session& s, Bytes m) {
  std::optional<DeleteRequest> del = ReadDeleteRequest(m);
  AccountRecord* account = AccountOf(s);
  if (!del || !account) return Drop(s, "bad character deletion");
  const int slot = int(std::min<uint32_t>(del->slot, kCharacterSlots));
  if (slot >= kCharacterSlots || !account->slots[slot]) {
    return Send(s, BuildDeleteRefused(DeleteRefusal::NoCharacter));
  }
  const CharacterRecord& c = *account->slots[slot];
  if (!PasswordMatches(c.password, del->password))
    return Send(s, BuildDeleteRefused(DeleteRefusal::BadPassword));
  if (CharacterInWorld(account->name, slot)) {
    return Send(s, BuildDeleteRefused(DeleteRefusal::BeingPlayed));
  }
  const uint32_t now = clock_.WallSeconds();
  // A zero minimum turns the rule off. A creation time later than now is refused, which also keeps
  // the unsigned subtraction from wrapping. Example: minimum 86400, created 3600 seconds ago: 3600
  // < 86400 gives TooYoung.
  if (settings_.minDeleteAgeSeconds > 0 &&
      (c.created > now || now - c.created < settings_.minDeleteAgeSeconds)) {
    return Send(s, BuildDeleteRefused(DeleteRefusal::TooYoung));
  }
  account->slots[slot].reset();
  if (!accounts_.Save()) log::Write(log::Category::Net, "cannot write the account file");
  Send(s, BuildCharacterListAfterDelete(SlotsOf(*account, s.loginPassword)));
}

// Answered as a deletion is: a refusal with its reason, or the list anew.
void ServerCore::OnChangePassword(Session& s, Bytes m) {
  std::optional<ChangePasswordRequest> change = ReadChangePasswordRequest(m);
  AccountRecord* account = AccountOf(s);
  if (!change || !account) return Drop(s, "bad password change");
  const int slot = int(std::min<uint32_t>(change->slot, kCharacterSlots));
  if (slot >= kCharacterSlots || !account->slots[slot]) {
    return Send(s, BuildDeleteRefused(DeleteRefusal::NoCharacter));
  }
  CharacterRecord& c = *account->slots[slot];
  if (!PasswordMatches(c.password, change->oldPassword))
    return Send(s, BuildDeleteRefused(DeleteRefusal::BadPassword));
  // The new hash replaces the old one, but the list is built with the login password, so the slot
  // shows a password only if the new one equals it.
  c.password = accounts_.HashNewPassword(change->newPassword);
  if (!accounts_.Save()) log::Write(log::Category::Net, "cannot write the account file");
  log::Write(log::Category::Net, "session %u: password of %s changed", s.id, c.name.c_str());
  Send(s, BuildCharacterListAfterDelete(SlotsOf(*account, s.loginPassword)));
}

void ServerCore::OnHardwareProfile(Session& s, Bytes) {
  log::Write(log::Category::Net, "session %u: hardware profile received", s.id);
}

void ServerCore::OnReturnToStart(Session& s, Bytes) { s.closing = true; }

void ServerCore::OnKeepAlive(Session& s, Bytes m) {
  const std::optional<uint8_t> sequence = ReadKeepAlive(m);
  // Unlike the other handlers, a malformed keep-alive is ignored rather than dropping the session;
  // the sequence byte is echoed back unchanged.
  if (!sequence) return;
  log::Write(log::Category::Net, "session %u: keep-alive %u received", s.id, unsigned(*sequence));
  Send(s, BuildKeepAliveAnswer(*sequence));
}

}  // namespace kv::server
