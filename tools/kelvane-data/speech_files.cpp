// The side files of speech and macros: the key names of the keyboard's scan codes, a few
// macros worth trying in the demo, and empty ignore and obscenity lists.
#include <array>
#include <string>
#include <string_view>

#include "install_files.h"

namespace kv::demo {
namespace {

// Line i names scan code i.
constexpr std::array<std::string_view, 89> kKeyNames = {
    "Unknown", "Esc",   "1",         "2",       "3",       "4",        "5",           "6",
    "7",       "8",     "9",         "0",       "-",       "=",        "Backspace",   "Tab",
    "Q",       "W",     "E",         "R",       "T",       "Y",        "U",           "I",
    "O",       "P",     "[",         "]",       "Enter",   "Ctrl",     "A",           "S",
    "D",       "F",     "G",         "H",       "J",       "K",        "L",           ";",
    "'",       "`",     "Shift",     "\\",      "Z",       "X",        "C",           "V",
    "B",       "N",     "M",         ",",       ".",       "/",        "Right Shift", "Num *",
    "Alt",     "Space", "Caps Lock", "F1",      "F2",      "F3",       "F4",          "F5",
    "F6",      "F7",    "F8",        "F9",      "F10",     "Num Lock", "Scroll Lock", "Num 7",
    "Num 8",   "Num 9", "Num -",     "Num 4",   "Num 5",   "Num 6",    "Num +",       "Num 1",
    "Num 2",   "Num 3", "Num 0",     "Num Del", "Sys Req", "Key 85",   "Key 86",      "F11",
    "F12"};

// Key line: name, Ctrl, Alt, Shift.
constexpr std::string_view kDemoMacros =
    "F2 0 0 0\n"
    "Say Well met!\n"
    "########\n"
    "F3 0 0 0\n"
    "Emote waves\n"
    "########\n"
    "F1 1 0 0\n"
    "Open Journal\n"
    "########\n"
    "J 0 1 0\n"
    "Open Journal\n"
    "########\n"
    "C 0 1 0\n"
    "Open Chat\n"
    "########\n"
    "F5 0 0 0\n"
    "Bow\n"
    "########\n"
    "F6 0 0 0\n"
    "Salute\n"
    "########\n"
    "N 1 0 1\n"
    "AllNames\n"
    "########\n"
    "F7 0 0 0\n"
    "CastSpell Mend Wounds\n"
    "########\n"
    "F8 0 0 0\n"
    "LastSpell\n"
    "########\n"
    "F9 0 0 0\n"
    "Minimize Spellbook\n"
    "########\n"
    "F10 0 0 0\n"
    "Maximize Spellbook\n"
    "########\n";

}  // namespace

// Writes four text files into dir: the key names, the demo macros, and empty ignore.lst and
// kvobscene.lst. It returns false as soon as one write fails and skips the files after it.
bool WriteSpeechFiles(const std::string& dir) {
  std::string names;
  // Each name ends in its own newline, the last one too, giving 89 lines in kKeyNames order.
  for (std::string_view name : kKeyNames) names += std::string(name) + "\n";
  // The macro text is copied as it stands. Each macro is a key line holding the key name and the
  // Ctrl, Alt and Shift flags, such as "N 1 0 1" for Ctrl+Shift+N, then the command, then a
  // "########" separator line. Every key name it uses appears in keynames.txt.
  return WriteText(dir, "keynames.txt", names) &&
         WriteText(dir, "macros.txt", std::string(kDemoMacros)) &&
         WriteText(dir, "ignore.lst", "") && WriteText(dir, "kvobscene.lst", "");
}

}  // namespace kv::demo
