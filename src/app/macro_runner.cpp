/*
 * Loads the key names and macro table from the install directory, finds the macro bound to a key
 * and its modifiers, and runs its steps in order. Each step either calls into the actions object
 * (speech, walking, windows, war mode, quitting) or is sent as a command message built from a type
 * byte and text. Pasting works anywhere; every other step is skipped outside the world. The runner
 * keeps the last skill used itself, while the last spell comes from the actions object.
 */
#include "app/macro_runner.h"

#include <array>
#include <charconv>

#include "data/spell_table.h"
#include "net/requests/other_requests.h"
#include "platform/files.h"
#include "text/utf16.h"

namespace kv::app {
namespace {

using config::MacroAction;

constexpr uint8_t kOpenDoorCommand = 0x58;
constexpr uint8_t kSkillCommand = 0x24;
constexpr uint8_t kSpellCommand = 0x56;
constexpr uint8_t kActionCommand = 0xC7;
// Size limit handed to the file read for both macro files: 1 << 20 bytes.
constexpr size_t kMaxMacroFileBytes = 1u << 20;
constexpr size_t kCommandBytes = 160;

// A file that cannot be read gives empty text rather than an error.
std::string ReadText(const std::string& path) {
  auto file = platform::ReadRegularFile(path, kMaxMacroFileBytes);
  if (file.status != platform::FileReadStatus::Ok) return {};
  return std::string(file.bytes.begin(), file.bytes.end());
}

// Accepts only a whole decimal int: "12" gives 12, while "12a", an empty string or a number too
// large for int give nothing.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Say and any other step type map to normal speech.
text::SpeechMode SpeechModeOf(MacroAction type) {
  switch (type) {
    case MacroAction::Emote:
      return text::SpeechMode::Emote;
    case MacroAction::Whisper:
      return text::SpeechMode::Whisper;
    case MacroAction::Yell:
      return text::SpeechMode::Yell;
    default:
      return text::SpeechMode::Normal;
  }
}

}  // namespace

// Key names are read first because ParseMacros is handed keys_.
void MacroRunner::LoadMacros(const std::string& installDir) {
  keys_.Parse(ReadText(platform::JoinPath(installDir, "keynames.txt")));
  macros_ = config::ParseMacros(ReadText(platform::JoinPath(installDir, "macros.txt")), keys_);
}

// Writes the table back through the same key names; false when the atomic write fails.
bool MacroRunner::SaveMacros(const std::string& installDir) const {
  return platform::WriteFileAtomically(platform::JoinPath(installDir, "macros.txt"),
                                       config::WriteMacros(macros_, keys_));
}

// False when no macro matches the key and modifiers, leaving the key unhandled; on a match the
// actions object hears of the hot key before the steps run.
bool MacroRunner::RunMacroFor(uint32_t key, bool ctrl, bool alt, bool shift) {
  auto number = config::FindMacro(macros_, key, ctrl, alt, shift);
  if (!number) return false;
  actions_->HotKeyRan(key, ctrl, alt);
  RunMacro(*number);
  return true;
}

void MacroRunner::RunMacro(size_t number) {
  // An out-of-range number runs nothing.
  if (number >= macros_.size()) return;
  // A copy: an action may change the table (a window that edits macros).
  const std::vector<config::MacroStep> steps = macros_[number].actions;
  for (const config::MacroStep& step : steps) RunStep(step);
}

void MacroRunner::RunStep(const config::MacroStep& step) {
  if (step.type == MacroAction::Paste) {
    actions_->Paste();
    return;
  }
  if (!actions_->InWorld()) return;
  switch (step.type) {
    case MacroAction::Say:
    case MacroAction::Emote:
    case MacroAction::Whisper:
    case MacroAction::Yell:
      actions_->Speak(text::Utf16FromUtf8(step.text), SpeechModeOf(step.type));
      break;
    case MacroAction::Walk:
      // The file counts from north-west; the world from north.
      actions_->Walk((step.number + 7) % 8);
      break;
    case MacroAction::WarPeace:
      actions_->ToggleWarMode();
      break;
    case MacroAction::Open:
    case MacroAction::Close:
    case MacroAction::Minimize:
    case MacroAction::Maximize:
      actions_->Window(step.type, config::MacroWindow(step.number));
      break;
    case MacroAction::OpenDoor:
      SendCommand(kOpenDoorCommand, "");
      break;
    case MacroAction::UseSkill:
      // The server's skill list may come after the macros were read.
      if (auto skill = actions_->SkillNumber(step.text)) UseSkill(*skill);
      break;
    case MacroAction::LastSkill:
      // Does nothing until UseSkill has run at least once.
      if (lastSkill_) UseSkill(*lastSkill_);
      break;
    case MacroAction::CastSpell: {
      // By name; a number counts from 0 as the table does.
      auto spell = data::SpellNumberOf(step.text);
      // A name not in the spell table is tried as a whole number, so "5" casts spell 5; text that
      // is neither is ignored.
      if (!spell) spell = Number(step.text);
      if (spell) CastSpell(*spell);
      break;
    }
    case MacroAction::LastSpell:
      if (auto last = actions_->LastSpell()) CastSpell(*last);
      break;
    case MacroAction::LastObject:
      actions_->UseLastObject();
      break;
    case MacroAction::Bow:
      SendCommand(kActionCommand, "bow");
      break;
    case MacroAction::Salute:
      SendCommand(kActionCommand, "salute");
      break;
    case MacroAction::QuitGame:
      actions_->QuitGame();
      break;
    case MacroAction::AllNames:
      actions_->AllNames();
      break;
    default:
      break;
  }
}

void MacroRunner::SendCommand(uint8_t type, std::string_view text) {
  std::array<uint8_t, kCommandBytes> buffer{};
  actions_->Send(net::BuildCommand(buffer, type, text));
}

void MacroRunner::UseSkill(int number) {
  lastSkill_ = number;
  // The command text is the skill number followed by " 0": skill 21 sends "21 0".
  SendCommand(kSkillCommand, std::to_string(number) + " 0");
}

void MacroRunner::CastSpell(int number) {
  // The actions object hears of the cast first; the server is sent the number plus one, so spell 0
  // goes out as "1".
  actions_->SpellCast(number);
  // Widened: the largest number a macro file may name must not overflow.
  SendCommand(kSpellCommand, std::to_string(int64_t(number) + 1));
}

}  // namespace kv::app
