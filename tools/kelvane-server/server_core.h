#pragma once
// The login and game server without sockets: connections come in as sessions that are
// fed the bytes their client sent and hand back what to send it. The socket loop
// (SocketServer) and the tests drive it the same way.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "account_store.h"
#include "chat_service.h"
#include "copied_ptr.h"
#include "message_out.h"
#include "platform/clock.h"
#include "session.h"
#include "vendors.h"
#include "world.h"

namespace kv::server {

struct CoreSettings {
  // Every client is taken to send no seed; otherwise each connection shows whether it does.
  bool standalone = false;
  uint32_t relayAddress = 0x7F000001;
  uint16_t gamePort = 0;
  uint32_t minDeleteAgeSeconds = 0;
  uint32_t randomSeed = 1;
  // Real minutes one game day (and its night) takes; 0 keeps it day.
  uint32_t dayMinutes = 480;
  // Extra townsfolk walking around the square, five items on the ground for each.
  uint32_t crowd = 0;
};

// Copyable: a copy is a snapshot that goes on by itself (sharing the terrain, the
// account store and the clock), which lets the fuzzer start each input from a logged-in
// server without logging in again.
class ServerCore {
 public:
  ServerCore(CoreSettings settings, const Terrain& terrain, AccountStore& accounts,
             platform::Clock& clock);
  ~ServerCore();

  void SetGamePort(uint16_t port) { settings_.gamePort = port; }

  SessionId Open(Port port);
  // Bytes the client sent; the answers are queued at once.
  void Receive(SessionId id, Bytes bytes);
  Bytes PendingOutput(SessionId id) const;
  void ConsumeOutput(SessionId id, size_t count);
  // The connection is to be closed: at once (dropped) or once its output has left.
  bool ShouldDrop(SessionId id) const;
  bool ShouldClose(SessionId id) const;
  // The connection is gone; the character leaves the world.
  void Close(SessionId id);
  // Townsfolk, light and idle connections; call every few tens of milliseconds.
  void Tick();

  size_t sessionCount() const { return sessions_.size(); }
  // The client has not logged in yet (its first message has not come).
  bool AwaitingLogin(SessionId id) const;
  const World& world() const { return world_; }
  const Session* FindSession(SessionId id) const;

  // Connections that have said nothing for this long are closed.
  static constexpr uint32_t kIdleLimitMs = 10 * 60 * 1000;
  // Each holds a descriptor: a connection that has not logged in by then, or whose
  // message has waited this long for its rest, is closed.
  static constexpr uint32_t kLoginWaitMs = 30 * 1000;
  static constexpr uint32_t kRelayLifetimeMs = 2 * 60 * 1000;

 private:
  using Handler = void (ServerCore::*)(Session&, Bytes);
  struct HandlerEntry {
    uint8_t id;
    uint32_t phases;  // bit per Phase
    Handler handler;
  };
  struct PendingRelay {
    std::string account;
    uint32_t issued;
  };

  void RegisterHandlers();
  void Dispatch(Session& session, Bytes message);
  void Send(Session& session, const Message& message);
  void Drop(Session& session, const char* reason);
  void DropIfLate(Session& session, uint32_t now);
  Session* SessionOf(SessionId id);

  // Login phase (login_flow.cpp).
  void OnAccountLogin(Session& s, Bytes m);
  void OnServerSelect(Session& s, Bytes m);
  void OnGameLogin(Session& s, Bytes m);
  void OnPlayCharacter(Session& s, Bytes m);
  void OnCreateCharacter(Session& s, Bytes m);
  void OnDeleteCharacter(Session& s, Bytes m);
  void OnChangePassword(Session& s, Bytes m);
  void OnHardwareProfile(Session& s, Bytes m);
  void OnReturnToStart(Session& s, Bytes m);
  void OnKeepAlive(Session& s, Bytes m);
  AccountRecord* AccountOf(const Session& s);
  bool CharacterInWorld(const std::string& account, int slot) const;
  uint32_t NewRelayKey();

  // The world (game_flow.cpp).
  void EnterWorld(Session& s, AccountRecord& account, int slot);
  void LeaveWorld(Session& s);
  void OnWalk(Session& s, Bytes m);
  void OnWalkResync(Session& s, Bytes m);
  void OnSpeech(Session& s, Bytes m);
  void OnUnicodeSpeech(Session& s, Bytes m);
  void OnUse(Session& s, Bytes m);
  void OnLook(Session& s, Bytes m);
  void OnStatusRequest(Session& s, Bytes m);
  void OnDeathChoice(Session& s, Bytes m);
  void OnPromptAnswer(Session& s, Bytes m);
  // Items in hand (item_moves.cpp).
  void OnLift(Session& s, Bytes m);
  void OnDrop(Session& s, Bytes m);
  void OnEquip(Session& s, Bytes m);
  void OnTargetAnswer(Session& s, Bytes m);
  void LookAtItem(Session& s, const Item& item);
  // `flag` 1: harmful, 2: beneficial.
  void AskForTarget(Session& s, uint8_t flag = 0);
  // The held item goes back where it was lifted from; the client is told with `reason`.
  void Bounce(Session& s, uint8_t reason);
  void PutBack(Session& s);
  void DropOnGround(Session& s, Item& item, const Position& at);
  void DropInto(Session& s, Item& item, const Item& container, uint16_t x, uint16_t y);
  void ShowItemMoved(Session& s, const Item& item);
  void SystemLine(Session& s, std::string_view text);
  void Speak(Session& speaker, uint8_t type, uint16_t hue, uint16_t font, std::u16string text);
  void SendContainer(Session& s, const Item& container);
  void SendStatus(Session& s, const Mobile& mobile);
  void SendTimeAndLight(Session& s);

  // Words a player can say to try the client's windows (demo_words.cpp).
  void ActOnDemoWord(Session& s, std::u16string_view text);
  void ActOnDemoWord(Session& s, std::string_view word);
  // The same for a step onto one of the demo's spots.
  void ActOnDemoSpot(Session& s, const Position& at);
  // The sounds of a step (demo_sounds.cpp): doors creak, the fountain is heard near it.
  void SendStepSounds(Session& s, const Position& from, const Position& to);
  void ShowSign(Session& s, const Mobile& player);
  // The nearest townsperson in view greets the player back.
  void AnswerGreeting(Session& s, const Mobile& player);
  void Kick(Session& s);
  void Kill(Session& s, Mobile& player);
  void SetDemoLight(std::optional<uint8_t> level);
  void SendDemoWeather(Session& s, std::string_view word);
  bool LightTorch(Session& s, const Item& item);

  // The server's own windows and their replies (demo_notices.cpp).
  void ShowNoticeBoard(Session& s);
  void AskQuestion(Session& s);
  void OnGumpReply(Session& s, Bytes m);

  // Conference chat (chat_flow.cpp).
  void OnOpenChat(Session& s, Bytes m);
  void OnChatRequest(Session& s, Bytes m);

  // Skills (skills_flow.cpp): the list on request, a skill raised when used.
  void SendSkills(Session& s, Mobile& player);
  void OnCommand(Session& s, Bytes m);

  // Spells (spells_flow.cpp): the book opened on request, casting, scrolls into the book.
  const Item* SpellbookOf(const Mobile& player) const;
  void SendSpellbook(Session& s, const Item& book);
  void OpenSpellbook(Session& s);
  void CastSpell(Session& s, const std::string& text);
  void DropIntoSpellbook(Session& s, Item& scroll, const Item& book);

  // Vendors (shop_flow.cpp): their shops, what they buy, and the backpack's coins.
  const Vendor* FindVendor(uint32_t serial) const;
  bool ActOnVendorWords(Session& s, std::u16string_view text);
  void OpenShop(Session& s, const Vendor& vendor);
  void OfferSellList(Session& s, const Vendor& vendor);
  void OnBuyList(Session& s, Bytes m);
  void OnSellList(Session& s, Bytes m);
  const Item* BackpackOf(const Mobile& player) const;
  uint32_t GoldIn(const Item& pack) const;
  void TakeGold(Session& s, const Item& pack, uint32_t amount);
  void GiveToPack(Session& s, const Item& pack, uint16_t graphic, uint32_t amount);
  void SendPackItem(Session& s, const Item& item);

  // Trading between players (trade_flow.cpp).
  struct TradeSide {
    uint32_t player = 0;
    uint32_t box = 0;  // the side's trade container
    bool accepted = false;
  };
  struct Trade {
    std::array<TradeSide, 2> sides;
  };
  Trade* TradeOfBox(uint32_t box);
  void OfferTrade(Session& s, Item& item, const Mobile& partner);
  void DropIntoTrade(Session& s, Item& item, Trade& t, uint16_t x, uint16_t y);
  // An item of the player's left their trade container (lifted out).
  void LeftTradeBox(Session& s, uint32_t box, uint32_t item);
  void TradeChanged(Trade& t);
  void SendAcceptance(Trade& t);
  void ShowTradeItem(const Trade& t, const Item& item);
  void EndTrade(Trade& t, bool exchange);
  void CancelTradesOf(uint32_t player);
  void OnTrade(Session& s, Bytes m);
  void SendToPlayer(uint32_t player, const Message& message);

  // What each client sees (visibility.cpp).
  void RefreshView(Session& s);
  void AnnounceMobile(const Mobile& mobile);
  void ForgetEverywhere(uint32_t serial);
  void Introduce(Session& s, uint32_t serial);
  bool InView(const Session& s, uint32_t serial) const;
  bool InViewOf(const Mobile& me, uint32_t serial) const;
  bool ItemInViewOf(const Mobile& me, const Item& item) const;
  Session* PlayerSession(const Mobile& mobile);

  // Townsfolk and the clock (townsfolk.cpp).
  void WanderTownsfolk(uint32_t now);
  void UpdateLight();
  uint8_t CurrentLightLevel() const;

  CoreSettings settings_;
  AccountStore& accounts_;
  platform::Clock& clock_;
  World world_;
  std::vector<Vendor> vendors_;
  std::vector<Trade> trades_;
  ChatService chat_;
  // A character keeps the serial it first entered the world with for as long as the
  // server runs, as the client's per-character files (window layouts) expect; keyed by
  // account name and slot.
  std::map<std::pair<std::string, int>, uint32_t> characterSerials_;
  std::mt19937 random_;
  std::map<SessionId, CopiedPtr<Session>> sessions_;
  // Position in handlerTable_ plus one, 0 for none: an index, so a copy stays whole.
  std::array<uint8_t, 256> handlers_{};
  std::vector<HandlerEntry> handlerTable_;
  std::unordered_map<uint32_t, PendingRelay> relays_;
  SessionId nextSession_ = 1;
  uint8_t lightLevel_ = 0;
  // Set by the demo words "night" and "day"; the clock's level otherwise.
  std::optional<uint8_t> lightOverride_;
};

}  // namespace kv::server
