// Graphic effects, mobile animations, sounds, sequences and music.
#include <variant>
#include <vector>

#include "world/handlers/handler_list.h"
#include "world/handlers/handler_support.h"
#include "world/handlers/message_fields.h"
#include "world/handlers/world_texts.h"
#include "world/world_manager.h"

namespace kv::world::handlers {
namespace {

constexpr uint8_t kMovingEffect = 0;
constexpr uint8_t kDragEffectSpeed = 5;
constexpr uint8_t kNonPositionalSound = 0;
// Sound ids from here on are past the sound table.
constexpr uint16_t kFirstInvalidSound = 655;
constexpr float kFullVolume = 1.0f;
// A sequence the server never closes must not hold back an unbounded queue.
constexpr size_t kMaxSequenceEntries = 1024;

// Holds the entry back while a sequence is open; false when none is.
bool Hold(WorldContext& c, const SequenceEntry& entry) {
  if (!c.state.sequence) return false;
  // Once the cap is reached, further entries are discarded yet still reported as held, so they are
  // neither queued nor played.
  if (c.state.sequence->size() < kMaxSequenceEntries) c.state.sequence->push_back(entry);
  return true;
}

// The serial when it names a known mobile, else 0 (the effect uses the position).
uint32_t KnownMobileOrNone(const WorldContext& c, uint32_t serial) {
  return FindKnownMobile(c, serial) ? serial : 0;
}

// Sounds play at full volume at their stored position; actions look up their mobile again before
// starting.
void PlayQueued(WorldContext& c, const SequenceEntry& entry) {
  if (const auto* sound = std::get_if<QueuedSound>(&entry)) {
    c.sounds().PlaySound(sound->id, sound->x, sound->y, sound->z, kFullVolume);
  } else if (const auto* action = std::get_if<ActionRequest>(&entry)) {
    // The mobile may have gone while the sequence was open.
    if (MobileObject* mobile = FindKnownMobile(c, action->mobileSerial)) {
      c.view().StartAction(*mobile, *action);
    }
  }
}

}  // namespace

void OnDragEffect(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  EffectSpec spec;
  spec.type = kMovingEffect;
  const uint16_t graphic = r->U16();
  const int8_t increment = r->I8();
  // The signed increment is added to the graphic: 100 with increment 2 gives 102, and with −1
  // gives 99.
  spec.graphic = uint16_t(graphic + increment);
  r->Skip(4);
  spec.sourceSerial = r->U32();
  spec.sourceX = int16_t(r->U16());
  spec.sourceY = int16_t(r->U16());
  spec.sourceZ = r->I8();
  spec.targetSerial = r->U32();
  spec.targetX = int16_t(r->U16());
  spec.targetY = int16_t(r->U16());
  spec.targetZ = r->I8();
  if (!r->ok()) return;
  // Unknown serials are zeroed only after every field has been read successfully.
  spec.sourceSerial = KnownMobileOrNone(c, spec.sourceSerial);
  spec.targetSerial = KnownMobileOrNone(c, spec.targetSerial);
  // The message carries no type or speed, so every drag effect is the moving kind at the fixed
  // drag speed.
  spec.speed = kDragEffectSpeed;
  c.world.CreateEffect(spec);
}

void OnGraphicEffect(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  EffectSpec spec;
  spec.type = r->U8();
  spec.sourceSerial = r->U32();
  spec.targetSerial = r->U32();
  spec.graphic = r->U16();
  spec.sourceX = int16_t(r->U16());
  spec.sourceY = int16_t(r->U16());
  spec.sourceZ = r->I8();
  spec.targetX = int16_t(r->U16());
  spec.targetY = int16_t(r->U16());
  spec.targetZ = r->I8();
  spec.speed = r->U8();
  spec.duration = r->U8();
  r->Skip(2);
  spec.fixedDirection = r->U8() != 0;
  spec.explodes = r->U8() != 0;
  if (!r->ok()) return;
  // Unlike the drag effect, type, speed and duration come from the message.
  spec.sourceSerial = KnownMobileOrNone(c, spec.sourceSerial);
  spec.targetSerial = KnownMobileOrNone(c, spec.targetSerial);
  c.world.CreateEffect(spec);
}

void OnMobileAnimation(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  ActionRequest request;
  request.mobileSerial = r->U32();
  request.action = r->U16();
  request.frameCount = r->U16();
  request.repeatCount = r->U16();
  request.reverse = r->U8() != 0;
  request.repeat = r->U8() != 0;
  request.delay = r->U8();
  if (!r->ok()) return;
  // The mobile must be known now and, if the request is held, again when the sequence closes.
  MobileObject* mobile = FindKnownMobile(c, request.mobileSerial);
  if (!mobile) return;
  // Inside an open sequence the request is queued; otherwise it starts at once.
  if (!Hold(c, request)) c.view().StartAction(*mobile, request);
}

void OnSound(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint8_t mode = r->U8();
  QueuedSound sound;
  sound.id = r->U16();
  r->Skip(2);
  sound.x = r->U16();
  sound.y = r->U16();
  // z is read as 16 unsigned bits and reinterpreted as signed, so 0xFFFE becomes −2.
  sound.z = int16_t(r->U16());
  if (!r->ok()) return;
  // Any id may change the background: 0xFFFF stops it.
  if (mode == kNonPositionalSound) {
    c.sounds().SetBackgroundSound(sound.id);
  } else if (sound.id < kFirstInvalidSound && !Hold(c, sound)) {
    PlayQueued(c, sound);
  }
}

void OnSequence(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint8_t flag = r->U8();
  if (!r->ok()) return;
  // Flag 0 opens a sequence; a second open while one is active only shows a message and keeps the
  // existing queue.
  if (flag == 0) {
    if (c.state.sequence) {
      c.session().ShowMessageBox(texts::kAlreadySequencing, {});
    } else {
      c.state.sequence.emplace();
    }
    return;
  }
  // Any non-zero flag closes a sequence; closing when none is open only shows a message.
  if (!c.state.sequence) {
    c.session().ShowMessageBox(texts::kNotSequencing, {});
    return;
  }
  // The queue is moved out and the sequence cleared before playback, so entries play in arrival
  // order with no sequence open.
  const std::vector<SequenceEntry> queued = std::move(*c.state.sequence);
  c.state.sequence.reset();
  for (const SequenceEntry& entry : queued) PlayQueued(c, entry);
}

void OnMusic(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint16_t music = r->U16();
  if (!r->ok()) return;
  // The second argument is false for every music message.
  c.sounds().PlayMusic(music, false);
}

}  // namespace kv::world::handlers
