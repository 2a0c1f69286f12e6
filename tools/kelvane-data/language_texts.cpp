/*
 * Builds the demo's English language sections as numbered texts, ready to be serialized. The help
 * sections list their texts by gump art id, and HelpTexts rebases them to string numbers and sizes
 * each section to its highest number plus one. The options and chat sections are numbered
 * directly. DemoTextSections gathers the six sections in a fixed order, and DemoIntroLines gives
 * the intro film's lines with their font, colour, position and frame span.
 */
#include "language_texts.h"

namespace kv::demo {
namespace {

// String n of a help-text section belongs to gump art `base` + n.
DemoSection HelpTexts(std::string_view name, int base, std::vector<NumberedText> byArtId) {
  // The count comes from the highest rebased number, not from the number of entries: 0x474 = 1140
  // minus base 1010 is string 130, and the last id 0x47D gives 139, so gt_1010 holds 140 strings,
  // most of them empty.
  int count = 0;
  for (NumberedText& entry : byArtId) {
    // An id must be at least base, or its number comes out negative.
    entry.number -= base;
    if (entry.number + 1 > count) count = entry.number + 1;
  }
  return {name, count, std::move(byArtId)};
}

DemoSection TallMessageHelp() {
  return HelpTexts("gt_1010", 1010,
                   {
                       {0x474, "A message from the game."},
                       {0x478, "Cancel: stop waiting and close this message."},
                       {0x479, "Cancel: stop waiting and close this message."},
                       {0x47A, "Cancel: stop waiting and close this message."},
                       {0x47B, "Okay: close this message."},
                       {0x47C, "Okay: close this message."},
                       {0x47D, "Okay: close this message."},
                   });
}

// Rebased, 0x816..0x81C become strings 70..76, so this section has 77 strings.
DemoSection MessageHelp() {
  return HelpTexts("gt_2000", 2000,
                   {
                       {0x816, "A message from the game."},
                       {0x817, "Cancel: stop waiting and close this message."},
                       {0x818, "Cancel: stop waiting and close this message."},
                       {0x819, "Cancel: stop waiting and close this message."},
                       {0x81A, "Okay: close this message."},
                       {0x81B, "Okay: close this message."},
                       {0x81C, "Okay: close this message."},
                   });
}

// 0x983..0x986 become strings 35..38, and 0x98B and 0x98C become strings 43 and 44, giving 45
// strings with 39..42 left empty.
DemoSection FieldHelp() {
  return HelpTexts("gt_2400", 2400,
                   {
                       {0x983, "Scroll up."},
                       {0x984, "Scroll up."},
                       {0x985, "Scroll down."},
                       {0x986, "Scroll down."},
                       {0x98B, "Click here to type."},
                       {0x98C, "Type here; press Enter when done."},
                   });
}

// 0x1388 and 0x1389 are 5000 and 5001 (strings 0 and 1), and 0x13BA and 0x13BB are strings 50 and
// 51. The loop adds the death text for 0x13EC..0x13F4, strings 100..108, so the section counts
// 109.
DemoSection OptionsAndDeathHelp() {
  std::vector<NumberedText> texts = {
      {0x1388, "Change the game's options."},
      {0x1389, "Change the game's options."},
      {0x13BA, "Choose this way back to the world."},
      {0x13BB, "Choose this way back to the world."},
  };
  // The bound is inclusive, so nine ids get the same text.
  for (int id = 0x13EC; id <= 0x13F4; ++id) {
    texts.push_back({id, "You have died. Choose how to return to the world."});
  }
  return HelpTexts("gt_5000", 5000, std::move(texts));
}

// The options screen, built from string 1 on: "##" and "#TABn" open a tab with two
// texts, then label and directive pairs ("#KIND%Key"; a slider and a font choice name
// their range before the key, radio buttons their values), up to "#END".
DemoSection Options() {
  constexpr std::string_view kLines[] = {
      "##",
      "#TAB0",
      "General",
      "General settings",
      "Walk by pathfinding",
      "#CHECKBOX%AllowPathfind",
      "Hold Tab for combat mode",
      "#CHECKBOX%HoldTabForCombat",
      "Offset new windows",
      "#CHECKBOX%OffsetGumps",
      "Arrange minimized windows",
      "#CHECKBOX%AutoArrangeMinimized",
      "Always play as a ghost",
      "#CHECKBOX%AssumePlayAsGhost",
      "Show the intro film",
      "#CHECKBOX%ShowIntroAnim",
      "Save the journal",
      "#CHECKBOX%SaveJournal",
      "Remember the password",
      "#CHECKBOX%RememberAcctPW",
      "Filter obscene words",
      "#CHECKBOX%ObscenityFilter",
      "Show tooltips",
      "#CHECKBOX%UseToolTips",
      "##",
      "#TAB1",
      "Sound",
      "Sound and music",
      "Sound effects",
      "#CHECKBOX%Sound",
      "Sound volume",
      "#SLIDER 0 255%SoundVol",
      "Music",
      "#CHECKBOX%Music",
      "Music volume",
      "#SLIDER 0 255%MusicVol",
      "Footsteps",
      "#CHECKBOX%Footsteps",
      "##",
      "#TAB2",
      "Video",
      "Display",
      "Full screen",
      "#CHECKBOX%FullScreen",
      "Skip frames when slow",
      "#CHECKBOX%FrameSkipping",
      "Circle of transparency",
      "#CHECKBOX%UseCircleTrans",
      "Transparency radius",
      "#SLIDER 32 200%CircleTransRadius",
      "Tooltip font",
      "#UNIFONT 0 2%ToolTipFont",
      "##",
      "#TAB3",
      "Chat",
      "Chat colours",
      "Typed text",
      "#COLOR%ChatColorInput",
      "Names",
      "#COLOR%ChatColorName",
      "Texts",
      "#COLOR%ChatColorText",
      "System messages",
      "#COLOR%ChatColorSystemMessage",
      "Chat font",
      "#RADIO 0 1 2%ChatFontNumber",
      "##",
      "#TAB4",
      "Highlight",
      "Highlight colours",
      "Innocent",
      "#HUE%HighlightColorInnocent",
      "Friend",
      "#HUE%HighlightColorFriend",
      "Criminal",
      "#HUE%HighlightColorCriminal",
      "Enemy",
      "#HUE%HighlightColorEnemy",
      "Murderer",
      "#HUE%HighlightColorMurderer",
      "#END",
  };
  // String 0 is the screen's title. The loop numbers each line by the current size, so kLines[0]
  // becomes string 1 and the count is the number of lines plus one.
  DemoSection section{"options", 0, {{0, "Options"}}};
  for (std::string_view line : kLines) {
    section.strings.push_back({int(section.strings.size()), line});
  }
  section.count = int(section.strings.size());
  return section;
}

// Chat texts: 1 the title outside conferences, 15 and 16 the join dialog, 20..60 the
// server's chat messages 1..41, 61..88 the command words, 90 entering a conference.
// "%1" stands for the first parameter, "%2" for the second.
DemoSection Chat() {
  std::vector<NumberedText> texts = {
      {1, "No conference"},
      {15, "Enter the name of the conference to join:"},
      {16, "Password (leave empty for none):"},
  };
  constexpr std::string_view kMessages[41] = {
      "You are already in the conference %1.",
      "%1 has joined the conference.",
      "%1 has left the conference.",
      "There is no conference named %1.",
      "The conference %1 already exists.",
      "Enter a name for the conference.",
      "You have created the conference %1.",
      "Wrong password for the conference %1.",
      "The conference %1 is full.",
      "You are banned from the conference %1.",
      "%1 has been banned from the conference.",
      "%1 has been removed from the conference.",
      "%1 removed you from the conference.",
      "%1 is now a moderator.",
      "%1 is no longer a moderator.",
      "%1 can no longer speak.",
      "%1 can speak again.",
      "You can no longer speak in this conference.",
      "You can speak again.",
      "The conference is now moderated.",
      "The conference is no longer moderated.",
      "%1 is not in the conference.",
      "You are ignoring %1.",
      "You are no longer ignoring %1.",
      "%1 is ignoring you.",
      "There is no user named %1.",
      "The conference password is now %1.",
      "The conference has no password now.",
      "The conference %1 is now called %2.",
      "You are now known as %1.",
      "That name is already in use.",
      "Only a moderator can do that.",
      "%1 is away: %2",
      "%1 does not accept private messages.",
      "You now accept private messages.",
      "You no longer accept private messages.",
      "%1: %2",
      "%1 %2",
      "%1 (privately): %2",
      "Conferences: %1",
      "Users in %1: %2",
  };
  // Message n goes to string n + 19, so message 1 is string 20 and message 41 is string 60.
  for (int n = 1; n <= 41; ++n) texts.push_back({n + 19, kMessages[n - 1]});
  constexpr std::string_view kCommandWords[28] = {
      "/say",  "/emote",   "/join",     "/create",   "/leave", "/list",    "/users",
      "/msg",  "/ignore",  "/unignore", "/kick",     "/ban",   "/mute",    "/unmute",
      "/op",   "/deop",    "/password", "/rename",   "/nick",  "/whois",   "/away",
      "/back", "/private", "/public",   "/moderate", "/exit",  "/exitall", "/exit!",
  };
  // Command word i becomes string 61 + i, filling 61..88 and leaving 89 empty.
  for (int i = 0; i < 28; ++i) texts.push_back({61 + i, kCommandWords[i]});
  texts.push_back({90, "You have entered the conference %1."});
  // A count of 91 covers the highest number, 90. Unlisted strings 0, 2..14, 17..19 and 89 stay
  // empty, and true makes this the only section here written with 2-byte characters.
  return {"chat", 91, std::move(texts), true};
}

}  // namespace

std::vector<DemoSection> DemoTextSections() {
  // WriteLanguageFiles writes the section files in this order.
  return {TallMessageHelp(), MessageHelp(), FieldHelp(), OptionsAndDeathHelp(), Options(), Chat()};
}

std::vector<IntroLine> DemoIntroLines() {
  // Each line's fields are text, font, red, green, blue, x, y, first frame and last frame. The
  // frame spans 0..59, 60..149, 150..239 and 240..299 follow one another without gap or overlap.
  return {
      {"Brannock presents", 1, 200, 180, 120, 240, 200, 0, 59},
      {"Kelvane Online", 0, 255, 128, 0, 250, 220, 60, 149},
      {"A world its people shape", 1, 220, 220, 220, 220, 260, 150, 239},
      {"Version 1.25.35", 1, 160, 160, 160, 270, 440, 240, 299},
  };
}

}  // namespace kv::demo
