#pragma once
// Running macros: the table read from "keynames.txt" and "macros.txt", matched on every
// key press, each action carried out through the client's parts. Actions other than
// Paste do nothing outside the world.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "config/macro_file.h"
#include "text/speech_entry.h"
#include "world/events/macro_input.h"

namespace kv::app {

// What the actions reach; each default does nothing.
class MacroActions {
 public:
  virtual ~MacroActions() = default;
  virtual bool InWorld() const { return false; }
  virtual void Speak(std::u16string_view /*text*/, text::SpeechMode /*mode*/) {}
  // `direction` 0 north, clockwise.
  virtual void Walk(int /*direction*/) {}
  virtual void ToggleWarMode() {}
  virtual void Paste() {}
  virtual void Window(config::MacroAction /*action*/, config::MacroWindow /*window*/) {}
  virtual void Send(Bytes /*message*/) {}
  // The 1-based number of a skill of the server's list, by name.
  virtual std::optional<int> SkillNumber(std::string_view /*name*/) const { return std::nullopt; }
  // A spell was cast (0-based): the spellbooks share the last one with the macros.
  virtual void SpellCast(int /*spell*/) {}
  // The last spell cast by a macro or a spellbook.
  virtual std::optional<int> LastSpell() const { return std::nullopt; }
  virtual void UseLastObject() {}
  virtual void QuitGame() {}
  virtual void AllNames() {}
  // A macro ran from a key: the character the key may also type is not taken.
  virtual void HotKeyRan(uint32_t /*key*/, bool /*ctrl*/, bool /*alt*/) {}
};

class MacroRunner final : public world::MacroInput {
 public:
  MacroRunner() = default;
  // Null: the actions do nothing.
  void SetActions(MacroActions* actions) { actions_ = actions ? actions : &none_; }

  // Reads both files from the install directory; missing files leave no macros.
  void LoadMacros(const std::string& installDir);
  bool SaveMacros(const std::string& installDir) const;
  void SetMacros(std::vector<config::Macro> macros) { macros_ = std::move(macros); }
  void SetKeyNames(config::KeyNames keys) { keys_ = std::move(keys); }
  const std::vector<config::Macro>& macros() const { return macros_; }

  // MacroInput
  bool RunMacroFor(uint32_t key, bool ctrl, bool alt, bool shift) override;
  // A number past the list does nothing.
  void RunMacro(size_t number);

 private:
  void RunStep(const config::MacroStep& step);
  void SendCommand(uint8_t type, std::string_view text);
  void UseSkill(int number);
  void CastSpell(int number);

  MacroActions none_;
  MacroActions* actions_ = &none_;
  config::KeyNames keys_;
  std::vector<config::Macro> macros_;
  std::optional<int> lastSkill_;
};

}  // namespace kv::app
