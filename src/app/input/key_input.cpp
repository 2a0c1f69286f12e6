/*
 * Routes key presses and typed characters. A key goes through Tab's war mode first, then to a
 * focused gump that takes keys, then to the macros, then to the world console when no gump has
 * focus. Characters become walking steps, Escape handling, input for the focused gump or the
 * speech line. UTF-8 text is decoded into UTF-16 units that go through Char one by one.
 */
#include "app/input/key_input.h"

#include <array>

#include "platform/events.h"

namespace kv::app::input {

namespace {

// PageUp, PageDown, End, Home, Left, Up, Right, Down: the walking direction + 1.
constexpr std::array<int, 8> kKeyWalks = {1, 3, 5, 7, 6, 0, 2, 4};
// Characters 0xFFF8..0xFFFF: the walking direction + 1.
constexpr std::array<int, 8> kCharWalks = {3, 4, 5, 2, 6, 1, 0, 7};
constexpr char16_t kFirstWalkChar = 0xFFF8;
constexpr int kAutomaticRun = -1;

bool IsNavigationKey(uint32_t key) { return key >= vk::kPageUp && key <= vk::kDown; }

}  // namespace

void KeyInput::KeyDown(uint32_t key, uint16_t mods, bool repeat) {
  // Tab is handled before the focus check, so war mode changes even while a gump takes keys.
  if (key == vk::kTab) TabDown(repeat);
  GumpInput& gumps = seams_.gumps;
  if (gumps.HasFocus() && gumps.FocusTakesKeys()) {
    gumps.KeyToFocus(key, mods);
    return;
  }
  bool ctrl = mods & platform::kModCtrl, alt = mods & platform::kModAlt,
       shift = mods & platform::kModShift;
  // A macro bound to the key ends it before the console or gump navigation sees it.
  if (seams_.macros.RunMacroFor(key, ctrl, alt, shift)) return;
  if (!gumps.HasFocus()) {
    ConsoleKey(key, mods);
    return;
  }
  // A focused gump that does not take keys gets only navigation keys and Delete, as 0xE000 plus
  // the key. Delete (0x2E) becomes 0xE02E.
  if (IsNavigationKey(key) || key == vk::kDelete) gumps.CharToFocus(char16_t(kGumpKeyBase + key));
}

void KeyInput::TabDown(bool repeat) {
  // Key repeats are ignored, so holding Tab calls ToggleWarMode once.
  if (repeat || !seams_.session.InWorld()) return;
  // Without hold-for-combat, every press calls ToggleWarMode with -1. With it, a press acts only
  // outside war, and the flag records that Tab entered war, so only that Tab's release calls it
  // with 0.
  if (!settings_.holdTabForCombat) {
    ToggleWarMode(seams_.session, -1);
    return;
  }
  if (seams_.session.WarMode()) return;
  ToggleWarMode(seams_.session, 1);
  tabEnteredWar_ = true;
}

void KeyInput::KeyUp(uint32_t key) {
  if (key != vk::kTab || !tabEnteredWar_) return;
  tabEnteredWar_ = false;
  if (settings_.holdTabForCombat && seams_.session.InWorld()) ToggleWarMode(seams_.session, 0);
}

void KeyInput::ConsoleKey(uint32_t key, uint16_t mods) {
  // Alt+F4 and Alt+Tab belong to the window system.
  if ((mods & platform::kModAlt) && (key == vk::kF4 || key == vk::kTab)) return;
  // No walking or recall outside the world, under a modal gump, or while the speech line holds
  // text.
  if (!seams_.session.InWorld() || seams_.gumps.ModalOpen() || seams_.speech.HasText()) return;
  if (IsNavigationKey(key)) {
    seams_.walk.RequestStep(kKeyWalks[key - vk::kPageUp], kAutomaticRun);
    return;
  }
  if (key == 'Q' && (mods & platform::kModCtrl)) seams_.speech.RecallLastLine();
}

void KeyInput::Char(char16_t c) {
  // Characters 0xFFF8 to 0xFFFF are walking steps. 0xFFF8 is index 0, which gives 3.
  if (c >= kFirstWalkChar) {
    seams_.walk.RequestStep(kCharWalks[c - kFirstWalkChar], kAutomaticRun);
    return;
  }
  GumpInput& gumps = seams_.gumps;
  // A Tab character never reaches the speech line.
  if (c == vk::kTab) {
    if (gumps.HasFocus()) gumps.CharToFocus(c);
    return;
  }
  if (c == vk::kEscape) {
    Escape();
    return;
  }
  if (gumps.HasFocus()) {
    gumps.CharToFocus(c);
  } else {
    seams_.speech.TypeChar(c);
  }
}

void KeyInput::Escape() {
  SessionControl& session = seams_.session;
  // Escape answers a pending prompt first, then cancels a target, then goes to a focused gump, and
  // only otherwise closes the topmost gump.
  if (session.PromptPending()) {
    session.AnswerPromptEmpty();
  } else if (session.TargetPending()) {
    session.CancelTarget();
  } else if (seams_.gumps.HasFocus()) {
    seams_.gumps.CharToFocus(char16_t(vk::kEscape));
  } else {
    seams_.gumps.CloseTopmost();
  }
}

void KeyInput::Text(std::string_view utf8) {
  size_t i = 0;
  while (i < utf8.size()) {
    auto lead = uint8_t(utf8[i]);
    // The lead byte gives the count of continuation bytes: 110xxxxx one, 1110xxxx two, 11110xxx
    // three. A stray continuation byte or any other lead is -1.
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    // A sequence cut off by the end of the text is skipped too.
    if (extra < 0 || i + size_t(extra) >= utf8.size()) {
      ++i;  // a broken sequence is skipped byte by byte
      continue;
    }
    // The mask keeps the lead's payload bits: 0x1F for one extra byte, 0x0F for two, 0x07 for
    // three.
    uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    bool broken = false;
    for (int k = 1; k <= extra; ++k) {
      auto next = uint8_t(utf8[i + size_t(k)]);
      if ((next & 0xC0) != 0x80) broken = true;
      code = (code << 6) | (next & 0x3F);
    }
    // Only the lead byte is skipped, so the bytes after it are examined again as possible leads.
    if (broken) {
      ++i;
      continue;
    }
    i += size_t(extra) + 1;
    // Code points above 0xFFFF become a surrogate pair. U+1F600 gives 0xF600, then 0xD83D and
    // 0xDE00.
    if (code >= 0x10000 && code <= 0x10FFFF) {
      code -= 0x10000;
      Char(char16_t(0xD800 + (code >> 10)));
      Char(char16_t(0xDC00 + (code & 0x3FF)));
    } else if (code < 0xD800 || (code > 0xDFFF && code < kFirstWalkChar)) {
      Char(char16_t(code));
    }
  }
}

}  // namespace kv::app::input
