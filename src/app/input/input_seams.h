#pragma once
// What the window input does to the rest of the client, as small interfaces the
// application wires to movement, pathfinding, the session, the gumps, the macros and
// the speech line. Each default does nothing, so a part can be plugged in on its own.
#include <array>
#include <cstdint>
#include <optional>

#include "common/bytes.h"
#include "platform/events.h"
#include "world/events/gump_input.h"
#include "world/events/macro_input.h"
#include "world/events/speech_input.h"

namespace kv::app::input {

// The gump manager, the macro table and the speech line live below the application and
// implement these themselves.
using world::GumpInput;
using world::MacroInput;
using world::SpeechInput;

// Movement and pathfinding.
class WalkControl {
 public:
  virtual ~WalkControl() = default;
  // One step. `directionPlusOne` is the direction + 1 (0 stands for 7); `runMode` is
  // 0 walk, 1 run, -1 by the cursor's distance from the view centre.
  virtual void RequestStep(int /*directionPlusOne*/, int /*runMode*/) {}
  // Mouse walking asks for a step only while not resynchronising and once every
  // queued step has been animated.
  virtual bool ReadyForMouseStep() const { return false; }
  // A double click walks to a clicked object by pathfinding (with the click caller's
  // own conditions and texts).
  virtual void WalkTo(int /*x*/, int /*y*/, int /*z*/) {}
};

// The game session.
class SessionControl {
 public:
  virtual ~SessionControl() = default;
  virtual bool InWorld() const { return false; }
  // The player's war state as the server last set it.
  virtual bool WarMode() const { return false; }
  // The three combat values of the server's last war-mode message, sent back with ours.
  virtual std::array<uint8_t, 3> CombatSettings() const { return {}; }
  virtual void Send(Bytes /*message*/) {}
  // A pending text prompt is answered with an empty text (0x9A).
  virtual bool PromptPending() const { return false; }
  virtual void AnswerPromptEmpty() {}
  virtual bool TargetPending() const { return false; }
  virtual void CancelTarget() {}
};

// The world under the pointer and the clicks on it (look, use, lift, target).
class WorldPointer {
 public:
  virtual ~WorldPointer() = default;
  struct Picked {
    int x = 0, y = 0, z = 0;
    bool isPlayer = false;
  };
  // The topmost object under a point of the world view (view pixels), land included.
  virtual std::optional<Picked> Pick(int /*viewX*/, int /*viewY*/) { return std::nullopt; }
  // The cursor manager's button operations over the world (screen pixels); `mods` are
  // the platform's modifier bits held at the press.
  virtual void LeftDown(int /*x*/, int /*y*/, int /*clicks*/, uint16_t /*mods*/) {}
  virtual void LeftUp(int /*x*/, int /*y*/) {}
  virtual void RightDown(int /*x*/, int /*y*/) {}
  virtual void RightUp(int /*x*/, int /*y*/) {}
  // The pointer moved (screen pixels), and the game tick: clicks wait for their time.
  virtual void PointerMoved(int /*x*/, int /*y*/) {}
  virtual void Idle() {}
};

// The application's own switches.
class AppCommands {
 public:
  virtual ~AppCommands() = default;
  virtual void CloseWindow() {}
  virtual void ToggleMusic() {}
  virtual void ToggleSound() {}
  virtual void ToggleObscenityFilter() {}
  virtual void ToggleFootsteps() {}
};

// Every seam; a null one behaves like its default.
struct InputSeams {
  WalkControl* walk = nullptr;
  SessionControl* session = nullptr;
  GumpInput* gumps = nullptr;
  MacroInput* macros = nullptr;
  SpeechInput* speech = nullptr;
  WorldPointer* world = nullptr;
  AppCommands* app = nullptr;
};

}  // namespace kv::app::input
