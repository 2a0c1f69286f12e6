#pragma once
// What the macros reach in this client: speech, walking, war mode, the windows by kind,
// commands to the server and the server's skill list.
#include <cstdint>
#include <functional>

#include "app/gump_session.h"
#include "app/macro_runner.h"
#include "app/play_session.h"
#include "app/speech_session.h"
#include "app/world_session.h"
#include "net/outbox.h"
#include "platform/display.h"

namespace kv::app {

class ClientMacroActions final : public MacroActions {
 public:
  struct Parts {
    SpeechSession& speech;
    PlaySession& play;
    GumpSession& gumps;
    WorldSession& world;
    const net::Outbox& outbox;
    const platform::Display& display;
    // Whether the player is in the world.
    std::function<bool()> inWorld;
    // Asks "Quit Kelvane Online?" unless the question is already open.
    std::function<void()> askQuit;
    // Raises the chat window or asks the server to open chat.
    std::function<void()> openChat;
  };
  explicit ClientMacroActions(Parts parts) : parts_(std::move(parts)) {}

  bool InWorld() const override { return parts_.inWorld(); }
  void Speak(std::u16string_view text, text::SpeechMode mode) override {
    parts_.speech.Say(text, mode);
  }
  void Walk(int direction) override { parts_.play.StepToward(direction); }
  void ToggleWarMode() override { parts_.play.ToggleWar(); }
  // The clipboard's first line, as far as the entry line takes it.
  void Paste() override;
  void Window(config::MacroAction action, config::MacroWindow window) override;
  void Send(Bytes message) override { parts_.outbox.Send(message); }
  std::optional<int> SkillNumber(std::string_view name) const override;
  void SpellCast(int spell) override { parts_.gumps.worldGumps().NoteSpellCast(spell); }
  std::optional<int> LastSpell() const override;
  void AllNames() override;
  void UseLastObject() override;
  void QuitGame() override { parts_.askQuit(); }
  void HotKeyRan(uint32_t key, bool ctrl, bool alt) override;

 private:
  void BackpackWindow(config::MacroAction action);
  void SpellbookWindow(config::MacroAction action);
  void ChatWindow(config::MacroAction action);
  // Close, minimize or restore an open window (none: nothing).
  static void Apply(config::MacroAction action, gumps::CGump* open);

  Parts parts_;
};

}  // namespace kv::app
