/*
 * Runs the sessions of the socketless server. Receive appends bytes to a session's input and
 * passes each complete message to Dispatch. Dispatch looks up the message's first byte in
 * handlers_, then calls the matching handlerTable_ entry only if that entry's phase mask holds the
 * session's phase. Drop only marks a session. The owner polls ShouldDrop, ShouldClose and
 * PendingOutput, calls ConsumeOutput, and finally calls Close, which takes the character out of
 * the world and destroys the session. Tick applies the time limits, expires relays, moves
 * townsfolk and updates light.
 */
#include "server_core.h"

#include "common/log.h"
#include "demo_town.h"
#include "net/message_table.h"

namespace kv::server {
namespace {

// One bit per Phase, so a handler's allowed phases form a mask; this needs fewer than 32 phases
// for the shift to be defined.
constexpr uint32_t Bit(Phase phase) { return 1u << uint32_t(phase); }
constexpr uint32_t kFirstMessagePhases = Bit(Phase::AwaitAccount) | Bit(Phase::AwaitGameLogin);
// Once the client has logged in; before that only the login itself is taken.
constexpr uint32_t kAfterLogin = ~kFirstMessagePhases;

}  // namespace

ServerCore::ServerCore(CoreSettings settings, const Terrain& terrain, AccountStore& accounts,
                       platform::Clock& clock)
    : settings_(settings),
      accounts_(accounts),
      clock_(clock),
      world_(terrain),
      chat_([this](SessionId id, const Message& message) {
        // The session is looked up by id on each message, so a message for a session already
        // closed is silently not sent.
        if (Session* s = SessionOf(id)) Send(*s, message);
      }),
      random_(settings.randomSeed) {
  RegisterHandlers();
  PopulateDemoTown(world_, clock_.TickCount());
  if (settings_.crowd) AddCrowd(world_, clock_.TickCount(), settings_.crowd);
  vendors_ = AddVendors(world_, clock_.TickCount());
  // Starts from the clock's level so the first light update has something to compare against.
  lightLevel_ = CurrentLightLevel();
}

ServerCore::~ServerCore() = default;

void ServerCore::RegisterHandlers() {
  const uint32_t world = Bit(Phase::InWorld);
  handlerTable_ = {
      {0x80, Bit(Phase::AwaitAccount), &ServerCore::OnAccountLogin},
      {0xA0, Bit(Phase::ChoosingServer), &ServerCore::OnServerSelect},
      {0x91, Bit(Phase::Relayed) | Bit(Phase::AwaitGameLogin), &ServerCore::OnGameLogin},
      {0x5D, Bit(Phase::ChoosingCharacter), &ServerCore::OnPlayCharacter},
      {0x00, Bit(Phase::ChoosingCharacter), &ServerCore::OnCreateCharacter},
      {0x83, Bit(Phase::ChoosingCharacter), &ServerCore::OnDeleteCharacter},
      {0x84, Bit(Phase::ChoosingCharacter), &ServerCore::OnChangePassword},
      {0xA4, kAfterLogin, &ServerCore::OnHardwareProfile},
      {0x01, kAfterLogin, &ServerCore::OnReturnToStart},
      {0x73, kAfterLogin, &ServerCore::OnKeepAlive},
      {0x02, world, &ServerCore::OnWalk},
      {0x22, world, &ServerCore::OnWalkResync},
      {0x03, world, &ServerCore::OnSpeech},
      {0xAD, world, &ServerCore::OnUnicodeSpeech},
      {0x06, world, &ServerCore::OnUse},
      {0x09, world, &ServerCore::OnLook},
      {0x34, world, &ServerCore::OnStatusRequest},
      {0x2C, world, &ServerCore::OnDeathChoice},
      {0x9A, world, &ServerCore::OnPromptAnswer},
      {0xB1, world, &ServerCore::OnGumpReply},
      {0x12, world, &ServerCore::OnCommand},
      {0x07, world, &ServerCore::OnLift},
      {0x08, world, &ServerCore::OnDrop},
      {0x13, world, &ServerCore::OnEquip},
      {0x6C, world, &ServerCore::OnTargetAnswer},
      {0x3B, world, &ServerCore::OnBuyList},
      {0x9F, world, &ServerCore::OnSellList},
      {0x6F, world, &ServerCore::OnTrade},
      {0xB5, world, &ServerCore::OnOpenChat},
      {0xB3, world, &ServerCore::OnChatRequest},
  };
  handlers_.fill(0);
  // Stores position plus one so 0 means no handler: 0x80 is the first entry, so handlers_[0x80]
  // becomes 1. The uint8_t limits the table to 255 entries, and a repeated id would leave the
  // later entry.
  for (size_t i = 0; i < handlerTable_.size(); ++i) handlers_[handlerTable_[i].id] = uint8_t(i + 1);
}

SessionId ServerCore::Open(Port port) {
  // Ids count up from 1 and are not reused by this core.
  const SessionId id = nextSession_++;
  sessions_[id] = CopiedPtr<Session>::Make(
      id, port, settings_.standalone ? SeedMode::Absent : SeedMode::Detect, clock_.TickCount());
  log::Write(log::Category::Net, "session %u opened on the %s port", id,
             port == Port::Login ? "login" : "game");
  return id;
}

Session* ServerCore::SessionOf(SessionId id) {
  auto it = sessions_.find(id);
  return it == sessions_.end() ? nullptr : it->second.get();
}

const Session* ServerCore::FindSession(SessionId id) const {
  auto it = sessions_.find(id);
  return it == sessions_.end() ? nullptr : it->second.get();
}

void ServerCore::Receive(SessionId id, Bytes bytes) {
  Session* s = SessionOf(id);
  // A dropped session takes no more input, and its lastHeard stops advancing.
  if (!s || s->dropped) return;
  s->lastHeard = clock_.TickCount();
  s->input.Feed(bytes);
  // Stops as soon as a handler drops or closes the session, leaving any later messages unread in
  // the input.
  while (!s->dropped && !s->closing) {
    std::optional<Bytes> message = s->input.Next();
    if (!message) break;
    Dispatch(*s, *message);
  }
  if (s->input.broken()) Drop(*s, StreamErrorText(s->input.error()));
  // A trickle of bytes must not keep a message from ever being late.
  if (!s->input.partial()) {
    s->partialSince.reset();
  } else if (!s->partialSince) {
    s->partialSince = s->lastHeard;
  }
}

void ServerCore::Dispatch(Session& s, Bytes message) {
  const uint8_t id = message[0];
  const HandlerEntry* entry = handlers_[id] ? &handlerTable_[handlers_[id] - 1] : nullptr;
  if (entry && (entry->phases & Bit(s.phase))) {
    (this->*entry->handler)(s, message);
    return;
  }
  // Anything but a login as the first message is not a client of ours.
  if (Bit(s.phase) & kFirstMessagePhases) {
    Drop(s, "unexpected first message");
    return;
  }
  // Past the login phases, an unknown or out-of-phase message is only logged, and the session goes
  // on.
  log::Write(log::Category::Net, "session %u: %s (0x%02X) ignored", s.id,
             net::MessageName(id, net::Direction::ClientToServer), id);
}

void ServerCore::Send(Session& s, const Message& message) {
  if (s.dropped) return;
  if (!s.output.Send(message)) Drop(s, "the client does not read what it is sent");
}

void ServerCore::Drop(Session& s, const char* reason) {
  // Idempotent: only the first reason is logged.
  if (s.dropped) return;
  s.dropped = true;
  log::Write(log::Category::Net, "session %u dropped: %s", s.id, reason);
}

Bytes ServerCore::PendingOutput(SessionId id) const {
  const Session* s = FindSession(id);
  // A dropped session reports no output, so nothing more is written for it.
  return s && !s->dropped ? s->output.pending() : Bytes{};
}

void ServerCore::ConsumeOutput(SessionId id, size_t count) {
  if (Session* s = SessionOf(id)) s->output.Consume(count);
}

bool ServerCore::ShouldDrop(SessionId id) const {
  const Session* s = FindSession(id);
  return !s || s->dropped;
}

bool ServerCore::ShouldClose(SessionId id) const {
  const Session* s = FindSession(id);
  return !s || s->dropped || s->closing;
}

void ServerCore::Close(SessionId id) {
  Session* s = SessionOf(id);
  if (!s) return;
  // Must happen before the erase, which destroys the session that LeaveWorld is given.
  if (s->phase == Phase::InWorld) LeaveWorld(*s);
  log::Write(log::Category::Net, "session %u closed", id);
  sessions_.erase(id);
}

bool ServerCore::AwaitingLogin(SessionId id) const {
  const Session* s = FindSession(id);
  return s && (Bit(s->phase) & kFirstMessagePhases);
}

void ServerCore::DropIfLate(Session& s, uint32_t now) {
  // Unsigned subtraction survives the tick counter wrapping: lastHeard 0xFFFFFF00 and now 0x100
  // give 0x200 ms.
  if (now - s.lastHeard > kIdleLimitMs) {
    Drop(s, "idle");
  } else if ((Bit(s.phase) & kFirstMessagePhases) && now - s.opened > kLoginWaitMs) {
    Drop(s, "no login in time");
  } else if (s.partialSince && now - *s.partialSince > kLoginWaitMs) {
    Drop(s, "a message stalled half-way");
  }
}

void ServerCore::Tick() {
  const uint32_t now = clock_.TickCount();
  // Only marks late sessions; they stay in sessions_ until Close.
  for (auto& [id, s] : sessions_) DropIfLate(*s, now);
  std::erase_if(relays_,
                [now](const auto& entry) { return now - entry.second.issued > kRelayLifetimeMs; });
  WanderTownsfolk(now);
  UpdateLight();
}

}  // namespace kv::server
