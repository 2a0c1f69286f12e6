// Speech from the server, groups and text prompts.
#include <string>

#include "world/handlers/handler_list.h"
#include "world/handlers/handler_support.h"
#include "world/handlers/message_fields.h"
#include "world/handlers/speech_filter.h"
#include "world/handlers/world_texts.h"
#include "world/serial.h"
#include "world/world_manager.h"

namespace kv::world::handlers {
namespace {

constexpr size_t kSpeakerNameBytes = 30;
constexpr size_t kLanguageBytes = 4;
constexpr size_t kMaxUnicodeUnits = 2048;
constexpr uint8_t kSystemType = 1;
constexpr uint8_t kFirstLabelType = 6;
constexpr uint8_t kSecondLabelType = 7;
constexpr uint8_t kOverheadSecondFlagType = 10;

// Types 1, 5, 6 and 7 are not overhead: 1 is a system line, 6 and 7 are labels, and ShowLine drops
// 5 and anything above 10.
bool IsOverheadType(uint8_t type) {
  switch (type) {
    case 0:
    case 2:
    case 3:
    case 4:
    case 8:
    case 9:
    case kOverheadSecondFlagType:
      return true;
    default:
      return false;
  }
}

// The fields 0x1C and 0xAE share before the language and the text.
SpeechLine ReadSpeechHeader(Reader& r) {
  SpeechLine line;
  line.serial = r.U32();
  r.Skip(2);  // the speaker's graphic
  line.type = r.U8();
  line.hue = r.U16();
  line.font = r.U16();
  return line;
}

bool IsLabelType(uint8_t type) { return type == kFirstLabelType || type == kSecondLabelType; }

// A system line always goes to the journal, with the prefix when it has no speaker serial and led
// by the speaker's name otherwise. Labels and overhead speech need a known speaker and fall back
// to a plain journal line without one.
void ShowLine(WorldContext& c, const SpeechLine& line) {
  if (line.type == kSystemType) {
    const std::string text = line.serial == kNoSerial
                                 ? std::string(texts::kSystemPrefix) + line.text
                                 : line.name + ": " + line.text;
    c.texts().JournalLine(text, line.hue, line.font);
    return;
  }
  if (!IsLabelType(line.type) && !IsOverheadType(line.type)) return;
  GameObject* speaker = FindKnown(c, line.serial);
  if (!speaker) {
    c.texts().JournalLine(line.text, line.hue, line.font);
  } else if (IsLabelType(line.type)) {
    c.texts().ShowLabel(*speaker, line);
  } else if (!c.texts().IsIgnored(line.name)) {
    c.texts().ShowSpeech(*speaker, line, line.type == kOverheadSecondFlagType);
  }
}

}  // namespace

void OnSpeech(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  SpeechLine line = ReadSpeechHeader(*r);
  line.name = ReadFixedText(*r, kSpeakerNameBytes);
  std::string text = r->Text0();
  // While the player is dead, every speech message is dropped after the full read, system lines
  // included.
  if (!r->ok() || c.state.dead) return;
  // The filter runs on the raw single-byte text before the Latin-1 conversion, so each byte is
  // compared with one UTF-16 unit of a listed word.
  if (c.settings.obscenityFilter) ObscureWords(text, c.texts().ObscenityWords());
  line.text = Latin1ToUtf8(text);
  ShowLine(c, line);
}

void OnUnicodeSpeech(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  SpeechLine line = ReadSpeechHeader(*r);
  r->Skip(kLanguageBytes);
  line.name = ReadFixedText(*r, kSpeakerNameBytes);
  std::u16string text = ReadUtf16Z(*r, kMaxUnicodeUnits);
  if (!r->ok() || c.state.dead) return;
  if (c.settings.obscenityFilter) ObscureWords(text, c.texts().ObscenityWords());
  line.text = Utf16ToUtf8(text);
  line.unicode = true;
  ShowLine(c, line);
}

void OnGroup(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint32_t leader = r->U32();
  const uint32_t member = r->U32();
  if (!r->ok()) return;
  // Example: leader 0 with member 0 reports an illegal group, leader 0 with member 1 reports a
  // removal, and any other pair is spoken only when the leader is the player.
  if (leader == 0 && member == 0) {
    SayOverPlayer(c, texts::kIllegalGroup);
  } else if (leader == 0 && member == 1) {
    SayOverPlayer(c, texts::kRemovedFromGroup);
  } else if (c.world.hasPlayer() && c.world.IsPlayerSerial(leader)) {
    SayOverPlayer(c, texts::kNowGrouped);
  }
}

void OnTextPrompt(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  PromptState prompt;
  prompt.serial = r->U32();
  prompt.promptId = r->U32();
  r->Skip(4);
  if (!r->ok()) return;
  prompt.pending = true;
  // Replaces any prompt that is still pending; the four skipped bytes must still be present,
  // because a short message fails the ok() check.
  c.state.prompt = prompt;
}

}  // namespace kv::world::handlers
