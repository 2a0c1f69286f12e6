// Server-described windows: menus, generic gumps, text entry, hue picker, maps, books,
// signs, tips, help, profiles, names and regions.
#include <cstdint>
#include <string>
#include <vector>

#include "world/handlers/handler_list.h"
#include "world/handlers/handler_support.h"
#include "world/handlers/message_fields.h"
#include "world/handlers/world_texts.h"
#include "world/world_manager.h"

namespace kv::world::handlers {
namespace {

constexpr uint16_t kLowestMapArt = 5020;
constexpr uint8_t kMapEditDenied = 8;
constexpr size_t kBookTitleBytes = 60;
constexpr size_t kBookAuthorBytes = 30;
constexpr size_t kRegionTextBytes = 40;
constexpr uint8_t kNoticeKind = 1;
constexpr char kLineBreak = '\r';
// Texts that must end in a 0 unit: running out of message before it fails the read.
constexpr size_t kUntilTerminator = SIZE_MAX;

// Starts with one empty line and opens a new one at each '\r': "" gives one empty line, "a\rb"
// gives "a" and "b", and "a\r" gives "a" and an empty line. Every other character, '\n' included,
// is kept.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char ch : text) {
    if (ch == kLineBreak)
      lines.emplace_back();
    else
      lines.back() += ch;
  }
  return lines;
}

MenuEntry ReadMenuEntry(Reader& r) {
  MenuEntry entry;
  entry.graphic = r.U16();
  entry.hue = r.U16();
  entry.text = ReadShortText(r);
  return entry;
}

BookPage ReadBookPage(Reader& r) {
  BookPage page;
  page.number = r.U16();
  const uint16_t lineCount = r.U16();
  // The loop stops once the reader fails, so a large line count in a short message adds no lines
  // past the first failed read.
  for (int i = 0; i < lineCount && r.ok(); ++i) page.lines.push_back(ReadText0(r));
  return page;
}

ItemObject* FindMapItem(const WorldContext& c, uint32_t serial) {
  ItemObject* object = FindKnown(c, serial);
  return object && object->IsMapItem() ? object : nullptr;
}

}  // namespace

void OnMenu(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  MenuSpec menu;
  menu.serial = r->U32();
  menu.menuId = r->U16();
  menu.title = ReadShortText(*r);
  const uint8_t count = r->U8();
  // The count is one byte, so a menu has at most 255 entries; the loop stops at the first failed
  // read, and the check below then discards the whole menu.
  for (int i = 0; i < count && r->ok(); ++i) menu.entries.push_back(ReadMenuEntry(*r));
  if (!r->ok()) return;
  c.dialogs().OpenMenu(menu);
}

void OnGenericGump(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  GenericGumpSpec gump;
  gump.serial = r->U32();
  gump.gumpId = r->U32();
  gump.x = r->I32();
  gump.y = r->I32();
  gump.layout = ReadLongText(*r);
  const uint16_t lineCount = r->U16();
  for (int i = 0; i < lineCount && r->ok(); ++i) {
    // Each line carries its own length, read just before its text.
    const uint16_t length = r->U16();
    gump.lines.push_back(ReadUtf16(*r, length));
  }
  if (!r->ok()) return;
  c.dialogs().OpenGenericGump(gump);
}

void OnTextEntryGump(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  TextEntrySpec entry;
  entry.serial = r->U32();
  entry.parentId = r->U16();
  entry.text = ReadLongText(*r);
  entry.cancelAllowed = r->U8() != 0;
  entry.style = r->U8();
  entry.maximum = r->U32();
  entry.description = ReadLongText(*r);
  if (!r->ok()) return;
  c.dialogs().OpenTextEntry(entry);
}

void OnHuePicker(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint32_t serial = r->U32();
  const uint16_t value = r->U16();
  const uint16_t graphic = r->U16();
  if (!r->ok()) return;
  c.dialogs().OpenHuePicker(serial, value, graphic);
}

void OnMapDetails(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  MapDetails d;
  d.serial = r->U32();
  d.art = r->U16();
  d.left = r->U16();
  d.top = r->U16();
  d.right = r->U16();
  d.bottom = r->U16();
  d.width = r->U16();
  d.height = r->U16();
  // Only arts strictly above kLowestMapArt are accepted: 5020 is dropped and 5021 proceeds. The
  // serial must also name a known map item.
  if (!r->ok() || d.art <= kLowestMapArt) return;
  if (ItemObject* map = FindMapItem(c, d.serial)) c.dialogs().OpenMap(*map, d);
}

void OnMapCommand(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  MapCommand command;
  command.serial = r->U32();
  command.command = r->U8();
  command.argument = r->U8();
  command.x = r->U16();
  command.y = r->U16();
  if (!r->ok()) return;
  ItemObject* map = FindMapItem(c, command.serial);
  // Commands are dropped unless the map item is known and its gump is open.
  if (!map || !c.dialogs().MapGumpOpen(*map)) return;
  if (command.command == kMapEditDenied) {
    c.lines.PrintSystemMessage(texts::kEditDenied);
  } else {
    c.dialogs().MapCommandArrived(*map, command);
  }
}

void OnBookPages(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint32_t book = r->U32();
  const uint16_t pageCount = r->U16();
  std::vector<BookPage> pages;
  // Like the line loop in ReadBookPage, this stops at the first failed read; any failure discards
  // all the pages.
  for (int i = 0; i < pageCount && r->ok(); ++i) pages.push_back(ReadBookPage(*r));
  if (!r->ok()) return;
  c.dialogs().FillBookPages(book, pages);
}

void OnBookHeader(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  BookHeader header;
  header.serial = r->U32();
  header.writable = r->U8() != 0;
  header.pageCount = r->U16();
  // These are fixed-width fields of 60 and 30 bytes, so the reader advances by those amounts
  // whatever the text length.
  header.title = ReadFixedText(*r, kBookTitleBytes);
  header.author = ReadFixedText(*r, kBookAuthorBytes);
  if (!r->ok()) return;
  c.dialogs().ShowBookHeader(header);
}

void OnSignGump(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  SignSpec sign;
  sign.serial = r->U32();
  sign.art = r->U16();
  sign.caption = ReadLongText(*r);
  sign.text = ReadLongText(*r);
  if (!r->ok()) return;
  c.dialogs().OpenSign(sign);
}

void OnTipNotice(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  TipSpec tip;
  // Only kind 1 counts as a notice; every other kind is treated as a tip.
  tip.notice = r->U8() == kNoticeKind;
  r->Skip(4);
  tip.number = r->U16();
  const std::string text = ReadLongText(*r);
  if (!r->ok()) return;
  // A notice is shown only if its number exceeds the stored one: with lastTip 4, notice 4 is
  // dropped and notice 5 is shown and stored. Tips skip this check but still overwrite lastTip.
  if (tip.notice && int(tip.number) <= c.settings.lastTip) return;
  tip.lines = SplitLines(text);
  c.settings.lastTip = tip.number;
  // The number is persisted only when a settings writer is present; the in-memory value is updated
  // either way.
  if (c.settings.writer) c.settings.writer->StoreLastTip(tip.number);
  c.dialogs().OpenTip(tip);
}

void OnHelpText(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint32_t serial = r->U32();
  // Half the remaining bytes bounds the UTF-16 units read: 10 bytes left allow at most 5 units.
  std::u16string text = ReadUtf16Z(*r, r->remaining() / 2);
  // Empty text, or help texts turned off, shows nothing, as does an unknown serial below.
  if (!r->ok() || text.empty() || !c.settings.helpTexts) return;
  if (ItemObject* object = FindKnown(c, serial)) c.dialogs().ShowHelpText(*object, text);
}

void OnProfile(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  ProfileSpec profile;
  profile.serial = r->U32();
  profile.title = ReadText0(*r);
  profile.text = ReadUtf16Z(*r, kUntilTerminator);
  profile.footer = ReadUtf16Z(*r, kUntilTerminator);
  if (!r->ok()) return;
  // The profile is editable only when a player exists and the profile's serial is the player's.
  profile.editable = c.world.hasPlayer() && c.world.IsPlayerSerial(profile.serial);
  c.dialogs().OpenProfile(profile);
}

void OnNameReply(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  // The four bytes are skipped only to check they are present; a shorter message never notifies.
  r->Skip(4);
  if (!r->ok()) return;
  c.dialogs().NameReplyArrived();
}

void OnRegionRecord(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  RegionRecord region;
  // A fixed 40-byte field; the text further down uses the same width.
  region.name = ReadFixedText(*r, kRegionTextBytes);
  r->Skip(4);
  // The area, point and values arrays are filled in that order from consecutive 16-bit fields.
  for (uint16_t& value : region.area) value = r->U16();
  for (uint16_t& value : region.point) value = r->U16();
  r->Skip(4);
  region.text = ReadFixedText(*r, kRegionTextBytes);
  for (uint16_t& value : region.values) value = r->U16();
  region.flag = r->U8();
  if (!r->ok()) return;
  c.dialogs().ShowRegion(region);
}

}  // namespace kv::world::handlers
