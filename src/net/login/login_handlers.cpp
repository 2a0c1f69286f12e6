// The server messages of the login phase.
#include <utility>

#include "common/log.h"
#include "net/login/login_controller.h"
#include "net/login/login_texts.h"

namespace kv::net::login {
namespace {

// Each relay allows this many calls to Connect. A call that neither connects nor starts connecting
// uses up one attempt. After the third such call, DialGameServer gives up through CouldNotAttach.
constexpr int kGameServerAttempts = 3;

}  // namespace

// Keeps the dispatcher and routes each login-phase message id to its handler. Every lambda
// captures `this`, so the controller has to outlive the dispatcher it registers with.
void LoginController::RegisterHandlers(Dispatcher& dispatcher) {
  registeredWith_ = &dispatcher;
  dispatcher.Register(0x81, [this](Bytes m) { OnCombinedReply(m); });
  dispatcher.Register(0x82, [this](Bytes m) { OnLoginRefused(m); });
  dispatcher.Register(0x85, [this](Bytes m) { OnDeleteRefused(m); });
  dispatcher.Register(0x86, [this](Bytes m) { OnCharactersChanged(m); });
  dispatcher.Register(0x8C, [this](Bytes m) { OnRelay(m); });
  dispatcher.Register(0xA8, [this](Bytes m) { OnServerList(m); });
  dispatcher.Register(0xA9, [this](Bytes m) { OnCharacterList(m); });
}

// Skips the first byte and reads the reason byte. A message too short for that is dropped without
// any reply. Reason 254 goes back to the start screen. Any other reason is looked up in
// kLoginRefusals: reason 1 gives the account-in-use text, and reason 9 falls through to
// kLoginRefusedOther. The connection stays open.
void LoginController::OnLoginRefused(Bytes message) {
  Reader reader(message, Endian::Big);
  reader.Skip(1);
  const uint8_t reason = reader.U8();
  if (!reader.ok()) return;
  if (reason == texts::kReturnToStartReason) {
    ReturnToStart();
    return;
  }
  GiveUp(texts::ReasonOrDefault(texts::kLoginRefusals, reason, texts::kLoginRefusedOther),
         /*closeConnection=*/false);
}

// The hardware profile is sent, the title set and the key byte stored before the list is checked
// for entries. An empty list therefore still stores its key byte before ServersDown runs.
void LoginController::OnServerList(Bytes message) {
  std::optional<ServerList> list = ParseServerList(message);
  if (!list) {
    RefuseUnreadable(0xA8, message.size());
    return;
  }
  const int localTimeZone = SendHardwareProfileIfChanged();
  SetTitle(AccountTitle());
  StoreLoginKeyByte(list->loginKeyByte);
  if (list->entries.empty()) {
    ServersDown();
    return;
  }
  ShowServers(std::move(list->entries), localTimeZone);
}

// Both callers pass a non-empty list, so serverOrder_.front() exists when auto-login picks the
// first server of the sorted order. servers_ is kept because serverOrder_ and the choices are
// built from it.
void LoginController::ShowServers(std::vector<ServerListEntry> servers, int localTimeZone) {
  servers_ = std::move(servers);
  serverOrder_ = SortServerList(servers_, localTimeZone);
  screens_.CloseStatus();
  const std::vector<ServerChoice> choices = MakeServerChoices(servers_, serverOrder_);
  screens_.ShowServerList(texts::kServerListHeading, choices);
  loginState_ = LoginState::ChoosingServer;
  if (settings_.autoLogIn) ChooseServer(serverOrder_.front());
}

// After skipping the first three bytes, it reads the key byte, the slots, the servers and the
// cities in sequence. reader.ok() is checked only once, at the end, so a truncation anywhere
// rejects the whole message before any state changes. The character count is then rebuilt from the
// non-empty slots.
void LoginController::OnCombinedReply(Bytes message) {
  Reader reader(message, Endian::Big);
  reader.Skip(3);
  const uint8_t keyByte = reader.U8();
  CharacterList list;
  ReadSlots(reader, list.characters);
  std::vector<ServerListEntry> servers = ReadCombinedServers(reader);
  list.cities = ReadCities(reader);
  if (!reader.ok()) {
    RefuseUnreadable(0x81, message.size());
    return;
  }
  for (const CharacterSlot& slot : list.characters.slots) {
    if (!slot.empty()) ++list.characters.count;
  }
  StoreLoginKeyByte(keyByte);
  ShuffleCityGroups(list.cities, random_);
  characters_ = std::move(list);
  // If the reply carries servers, the server list is shown. If it carries none, the client is not
  // standalone and no game login has been sent, the servers are down. Otherwise the character list
  // is shown.
  if (!servers.empty()) {
    ShowServers(std::move(servers), LocalTimeZone());
  } else if (state_.standalone == 0 && !gameLoginSent_) {
    ServersDown();
  } else {
    ShowCharacters();
  }
}

void LoginController::OnRelay(Bytes message) {
  Reader reader(message, Endian::Big);
  reader.Skip(1);
  const uint32_t address = reader.U32();
  const uint16_t port = reader.U16();
  const uint32_t key = reader.U32();
  if (!reader.ok()) {
    RefuseUnreadable(0x8C, message.size());
    return;
  }

  // The key is stored in the shared state before the address check, so a full-server reply still
  // replaces it.
  state_.loginKey = key;
  if (address == 0) {
    gameLoginSent_ = false;
    GiveUp(texts::kServerFull, /*closeConnection=*/true);
    return;
  }
  SetTitle(texts::kConnecting);
  loginState_ = LoginState::ConnectingToGameServer;
  gameLoginKey_ = key;
  // A game server on this machine shares the login server's connection.
  if (address == localAddress()) {
    SendGameLogin();
    return;
  }
  // A new relay starts a fresh count of attempts against the new endpoint.
  gameServer_ = {address, port};
  gameServerAttempts_ = 0;
  DialGameServer();
}

// Connecting leaves a dial pending, marked in dial_. Connected sends the game login at once. Any
// other status uses up an attempt and tries again. For example, two failures followed by
// Connecting return with gameServerAttempts_ at 3. A later call continues from that count rather
// than starting over.
void LoginController::DialGameServer() {
  dial_ = Dial::None;
  while (gameServerAttempts_ < kGameServerAttempts) {
    ++gameServerAttempts_;
    const ConnectStatus status = connection_->Connect(gameServer_.address, gameServer_.port);
    if (status == ConnectStatus::Connecting) {
      dial_ = Dial::GameServer;
      return;
    }
    if (status == ConnectStatus::Connected) {
      SendGameLogin();
      return;
    }
  }
  CouldNotAttach();
}

void LoginController::CouldNotAttach() {
  // Clearing the flag means a later combined reply without servers counts as servers down, not as
  // a character list.
  gameLoginSent_ = false;
  GiveUp(texts::kCouldNotAttach, /*closeConnection=*/true);
  screens_.ReturnToStart();
}

// The login is built in messageBuffer_ with the key from the relay. Compression is switched on
// only after this send. The state moves to ChoosingCharacter before any character list has
// arrived.
void LoginController::SendGameLogin() {
  Send(BuildGameLogin(messageBuffer_, gameLoginKey_, account_, password_));
  gameLoginSent_ = true;
  connection_->EnableCompression();
  loginState_ = LoginState::ChoosingCharacter;
}

// Unlike the combined reply, the slot count here is whatever ParseCharacterList produced.
void LoginController::OnCharacterList(Bytes message) {
  std::optional<CharacterList> list = ParseCharacterList(message);
  if (!list) {
    RefuseUnreadable(0xA9, message.size());
    return;
  }
  SetTitle(AccountTitle());
  ShuffleCityGroups(list->cities, random_);
  characters_ = std::move(*list);
  ShowCharacters();
}

// Only filled slots become choices, and each keeps its slot index. Filled slots 0 and 3 give two
// choices numbered 0 and 3. The name and password views point into characters_, so they are valid
// only until it is replaced.
std::vector<CharacterChoice> LoginController::CharacterChoices() const {
  std::vector<CharacterChoice> choices;
  const auto& slots = characters_.characters.slots;
  for (size_t slot = 0; slot < slots.size(); ++slot) {
    if (!slots[slot].empty()) choices.push_back({slot, slots[slot].name, slots[slot].password});
  }
  return choices;
}

void LoginController::ShowCharacters() {
  screens_.CloseStatus();
  const std::vector<CharacterChoice> choices = CharacterChoices();
  screens_.ShowCharacterList(choices, characters_.cities);
  loginState_ = LoginState::ChoosingCharacter;
  if (settings_.autoLogIn) PlayDefaultCharacter();
}

void LoginController::PlayDefaultCharacter() {
  const int slot = settings_.defaultChar;
  // A defaultChar outside the slot range, such as -1, is ignored without any message.
  if (slot < 0 || size_t(slot) >= kCharacterSlotCount) return;
  const CharacterSlot& character = characters_.characters.slots[size_t(slot)];
  if (character.empty()) {
    screens_.ShowMessage(texts::kNoCharacterToLogin);
    return;
  }
  PlayCharacter(character.name, character.password, uint32_t(slot));
}

// Ignored unless the character screen is open. An unreadable message is dropped silently. Only the
// slots are replaced; the cities stay as they were.
void LoginController::OnCharactersChanged(Bytes message) {
  if (!screens_.CharacterListOpen()) return;
  std::optional<CharacterSlots> slots = ParseCharacterSlots(message);
  if (!slots) return;
  characters_.characters = std::move(*slots);
  // "Deleting character..." or "Changing password..." has its answer.
  screens_.CloseStatus();
  screens_.RefillCharacterList(CharacterChoices());
  loginState_ = LoginState::ChoosingCharacter;
}

// Ignored unless the character screen is open or the reason byte is missing. Reason 2 gives the
// character-in-play text, and an unknown reason gives kDeleteRefusedOther.
void LoginController::OnDeleteRefused(Bytes message) {
  if (!screens_.CharacterListOpen()) return;
  Reader reader(message, Endian::Big);
  reader.Skip(1);
  const uint8_t reason = reader.U8();
  if (!reader.ok()) return;
  screens_.CloseStatus();
  screens_.ShowMessage(
      texts::ReasonOrDefault(texts::kDeleteRefusals, reason, texts::kDeleteRefusedOther));
  loginState_ = LoginState::ChoosingCharacter;
}

}  // namespace kv::net::login
