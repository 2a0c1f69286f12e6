/*
 * Generic handlers are templates over a pointer to a Settings member, so each instantiation is a
 * plain function matching KeyHandler and can sit in the constant key table. Special keys are
 * declared after them and defined out of line.
 */
#pragma once
// Handlers of the key table: generic ones per value type, bound to a settings field,
// and the keys with rules of their own.
#include <algorithm>
#include <string>
#include <string_view>

#include "config/config_keys.h"
#include "config/value_types.h"

namespace kv::config::handlers {

template <bool Settings::*Field>
void Bool(ApplyContext& c, std::string_view v) {
  c.settings.*Field = ParseBool(v);
}

template <bool Settings::*Field>
void Bool4(ApplyContext& c, std::string_view v) {
  c.settings.*Field = ParseBool4(v);
}

template <bool Settings::*Field>
void Tri(ApplyContext& c, std::string_view v) {
  // An unparsable value leaves the field as it was, whereas PopupHelpPersistant falls back to
  // true.
  if (auto parsed = ParseTri(v)) c.settings.*Field = *parsed;
}

template <int Settings::*Field>
void Int(ApplyContext& c, std::string_view v) {
  c.settings.*Field = ParseInt(v);
}

// Delays shorter than 100 ms are raised to 100.
template <int Settings::*Field>
void Delay(ApplyContext& c, std::string_view v) {
  // For example, 50 is stored as 100 and 250 stays 250.
  c.settings.*Field = std::max(ParseInt(v), 100);
}

// Font numbers of the tool-tip style texts: 0..2.
template <int Settings::*Field>
void SmallFont(ApplyContext& c, std::string_view v) {
  // Out-of-range numbers are pulled to the nearest end: 5 becomes 2, -1 becomes 0.
  c.settings.*Field = std::clamp(ParseInt(v), 0, 2);
}

template <uint16_t Settings::*Field>
void Colour(ApplyContext& c, std::string_view v) {
  c.settings.*Field = ParseColour(v);
}

// A hue number as written ("-N"); 0 leaves the notoriety hue.
template <uint16_t Settings::*Field>
void Highlight(ApplyContext& c, std::string_view v) {
  // Its parsing is the same as Colour's; the two differ only in which keys use them.
  c.settings.*Field = ParseColour(v);
}

template <std::string Settings::*Field>
void String(ApplyContext& c, std::string_view v) {
  // The value is stored whole, including any blanks it contains.
  c.settings.*Field = std::string(v);
}

template <std::string Settings::*Field>
void Coded(ApplyContext& c, std::string_view v) {
  // The field holds the decoded text, while WriteConfigValue expects the coded form, so a value
  // taken from here must be coded again before it is written.
  c.settings.*Field = DecodePassword(v);
}

void Ignore(ApplyContext& c, std::string_view v);
void CdRomDataPath(ApplyContext& c, std::string_view v);
void HdUsage(ApplyContext& c, std::string_view v);
void PageFlip(ApplyContext& c, std::string_view v);
void GdiFullScreen(ApplyContext& c, std::string_view v);
void UserCentral(ApplyContext& c, std::string_view v);
void OrderCache(ApplyContext& c, std::string_view v);
void LoginServer(ApplyContext& c, std::string_view v);
void BackupLoginServer(ApplyContext& c, std::string_view v);
void NextLoginKey(ApplyContext& c, std::string_view v);
void DefaultChar(ApplyContext& c, std::string_view v);
void MouseThread(ApplyContext& c, std::string_view v);
void Mouse(ApplyContext& c, std::string_view v);
void JournalSaveFile(ApplyContext& c, std::string_view v);
void CircleTransPos(ApplyContext& c, std::string_view v);
void PopupHelpPersistant(ApplyContext& c, std::string_view v);
void TranslationServerAddress(ApplyContext& c, std::string_view v);
void WindowScale(ApplyContext& c, std::string_view v);

}  // namespace kv::config::handlers
