/*
 * Each event callback formats its arguments into one text line and appends it to log, and the few
 * queries return fields that the test has set. Three local helpers give the lines a fixed shape:
 * serials as eight hex digits, uncontainable objects as "static", and number lists joined by
 * commas, so tests can compare whole strings. Speech, labels, journal and system lines are logged
 * first and then passed through Echo to the optional sink. BindTo registers the one object in all
 * nine slots of an EventBindings.
 */
#include "world/recording_events.h"

#include <algorithm>
#include <cstdio>

#include "world/item_objects.h"
#include "world/mobile_object.h"

namespace kv::world::testing {

namespace {

// Formats a 32-bit value as eight upper-case hex digits padded with zeros, so serial 0x50 becomes
// "00000050", as the hidden-flag test expects. The 16-byte buffer holds the eight digits and the
// terminator.
std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", unsigned(value));
  return text;
}

// Objects that cannot be contained have no serial to print and show as "static". For the rest the
// serial is read through ItemObject.
std::string SerialOf(const GameObject& object) {
  if (!object.CanBeContained()) return "static";
  return Hex(static_cast<const ItemObject&>(object).serial);
}

// Joins the values with commas and no spaces: {104, 100, 2} gives "104,100,2" and an empty list
// gives an empty string. Taking long long makes uint8_t, int8_t and bool arguments print as
// numbers, so a temperature of -5 shows as "-5" rather than as a character.
std::string Numbers(std::initializer_list<long long> values) {
  std::string text;
  for (long long v : values) {
    if (!text.empty()) text += ',';
    text += std::to_string(v);
  }
  return text;
}

}  // namespace

// Registers this one object for all nine event groups, matching the nine interfaces it derives
// from.
void RecordingEvents::BindTo(EventBindings& bindings) {
  bindings.BindGumps(this);
  bindings.BindTexts(this);
  bindings.BindSounds(this);
  bindings.BindView(this);
  bindings.BindMovement(this);
  bindings.BindEnvironment(this);
  bindings.BindTrade(this);
  bindings.BindDialogs(this);
  bindings.BindSession(this);
}

void RecordingEvents::CloseGumpsAfterStep() { log.push_back("close-after-step"); }

// Returns the cursor field, which is empty unless a test assigns it.
std::optional<CursorOffset> RecordingEvents::CursorFromViewCentre() const { return cursor; }

void RecordingEvents::CloseGumpsOf(const ItemObject& object) {
  log.push_back("close-gumps " + Hex(object.serial));
}

void RecordingEvents::RefreshGumpsOf(const ItemObject& object) {
  log.push_back("refresh-gumps " + Hex(object.serial));
}

void RecordingEvents::ItemAdded(const ContainerObject& container, const ItemObject& item) {
  log.push_back("item-added " + Hex(container.serial) + " " + Hex(item.serial));
}

// A null object is logged as "none", and the with-object suffix appears only when the flag is set,
// e.g. "open-container 40000001 9 with-object".
void RecordingEvents::OpenContainer(ItemObject* object, uint16_t art, bool withObject) {
  log.push_back("open-container " + (object ? Hex(object->serial) : std::string("none")) + " " +
                std::to_string(art) + (withObject ? " with-object" : ""));
}

// Volume is printed with two decimals, so 0.5 is logged as "0.50"; snprintf truncates a longer
// line instead of writing past the buffer.
void RecordingEvents::PlaySound(uint16_t id, int x, int y, int z, float volume) {
  char text[96];
  std::snprintf(text, sizeof text, "sound %u at %d,%d,%d volume %.2f", unsigned(id), x, y, z,
                double(volume));
  log.push_back(text);
}

void RecordingEvents::PlayNonPositional(uint16_t id) {
  log.push_back("sound " + std::to_string(id));
}

void RecordingEvents::SetBackgroundSound(uint16_t id) {
  log.push_back("background " + std::to_string(id));
}

void RecordingEvents::Footstep(int x, int y, int z) {
  log.push_back("footstep " + std::to_string(x) + "," + std::to_string(y) + "," +
                std::to_string(z));
}

void RecordingEvents::PlayMusic(uint16_t number, bool force) {
  log.push_back("music " + std::to_string(number) + (force ? " forced" : ""));
}

// The speaker comes out as "static" or as its serial via SerialOf. The text goes last, after a
// colon, so it may contain spaces.
void RecordingEvents::ShowOverhead(const GameObject& object, std::string_view text, uint16_t hue,
                                   uint16_t font) {
  log.push_back("overhead " + SerialOf(object) + " hue " + std::to_string(hue) + " font " +
                std::to_string(font) + ": " + std::string(text));
}

// The line is logged before it is echoed, so a test without an echo sink still sees it in log.
void RecordingEvents::SystemLine(std::string_view text) {
  log.push_back("system-line " + std::string(text));
  Echo(text);
}

// Logs the request, then answers with pathExists. A test sets that field false to make the caller
// take its no-path branch, as the follow test does.
bool RecordingEvents::WalkPathTo(int x, int y, int z, int maxNodes) {
  log.push_back("walk-path " + std::to_string(x) + "," + std::to_string(y) + "," +
                std::to_string(z) + " max " + std::to_string(maxNodes));
  return pathExists;
}

void RecordingEvents::StopPathWalk() { log.push_back("stop-path"); }

void RecordingEvents::SetGlobalLight(int level) {
  log.push_back("global-light " + std::to_string(level));
}

// Unlike the other setters, this one also keeps a running total: calls of +3 and -1 leave
// personalLight at 2, while log holds both deltas.
void RecordingEvents::AddPersonalLight(int delta) {
  personalLight += delta;
  log.push_back("personal-light " + std::to_string(delta));
}

void RecordingEvents::RequestFullRepaint() { log.push_back("full-repaint"); }

// With a null sink nothing is echoed, and texts are only logged.
void RecordingEvents::Echo(std::string_view text) {
  if (echo_) echo_->PrintSystemMessage(text);
}

void RecordingEvents::SetWindowTitle(std::string_view title) {
  log.push_back("title " + std::string(title));
}
void RecordingEvents::CloseWaitingGumps() { log.push_back("close-waiting"); }
void RecordingEvents::CloseLoginGumps() { log.push_back("close-login"); }
void RecordingEvents::EnterWorldMode() { log.push_back("world-mode"); }
void RecordingEvents::ShowMessageBox(std::string_view text, std::string_view title) {
  log.push_back("message-box " + std::string(title) + ": " + std::string(text));
}
void RecordingEvents::ForgetPlayedCharacter() { log.push_back("forget-character"); }
void RecordingEvents::ExitClient() { log.push_back("exit"); }
void RecordingEvents::OpenWebPage(std::string_view address) {
  log.push_back("web " + std::string(address));
}

void RecordingEvents::CloseTransientGump() { log.push_back("close-transient"); }
void RecordingEvents::CloseDragGump() { log.push_back("close-drag"); }
void RecordingEvents::CloseDeathGump() { log.push_back("close-death"); }
void RecordingEvents::OpenDeathMenu() { log.push_back("open-death-menu"); }
void RecordingEvents::CloseSecondaryGumps() { log.push_back("close-secondary"); }
void RecordingEvents::RefreshLightGump() { log.push_back("refresh-light-gump"); }

void RecordingEvents::CenterView(int x, int y, int z, int viewMode) {
  log.push_back("center " + Numbers({x, y, z}) + " mode " + std::to_string(viewMode));
}
void RecordingEvents::SetViewMode(int viewMode) {
  log.push_back("view-mode " + std::to_string(viewMode));
}

void RecordingEvents::ResetWalk(int x, int y, int z) {
  log.push_back("reset-walk " + Numbers({x, y, z}));
}
void RecordingEvents::AcknowledgeStep(uint8_t sequence) {
  log.push_back("ack-step " + std::to_string(sequence));
}
void RecordingEvents::ForcedStep(uint8_t direction) {
  log.push_back("forced-step " + std::to_string(direction));
}
void RecordingEvents::SetServerFollow(bool following) {
  log.push_back(following ? "server-follow on" : "server-follow off");
}
void RecordingEvents::RequestPath(int x, int y, int z) {
  log.push_back("path " + Numbers({x, y, z}));
}

// The gold part is added only for an extended status, and the renamable mark only when it is set.
// A plain status therefore ends with the hits pair, such as 10,25.
void RecordingEvents::ShowStatus(const MobileStatus& s) {
  log.push_back("status " + Hex(s.serial) + " " + s.name + " " + Numbers({s.hits, s.maxHits}) +
                (s.extended ? " gold " + std::to_string(s.gold) : "") +
                (s.renamable ? " renamable" : ""));
}
void RecordingEvents::ShowPlayerGold(uint32_t gold) {
  log.push_back("gold " + std::to_string(gold));
}
void RecordingEvents::ShowAttributes(const MobileAttributes& a) {
  log.push_back("attributes " + Hex(a.serial) + " " + std::to_string(a.pairs) + " " +
                Numbers({a.hits, a.maxHits, a.mana, a.maxMana, a.stamina, a.maxStamina}));
}
void RecordingEvents::RedrawStatus(uint32_t serial) {
  log.push_back("redraw-status " + Hex(serial));
}
void RecordingEvents::SkillListArrived() { log.push_back("skill-list"); }
void RecordingEvents::OpenSkills(int x, int y) { log.push_back("open-skills " + Numbers({x, y})); }
void RecordingEvents::RefreshSkills() { log.push_back("refresh-skills"); }

// The log keeps the speech type and text. The echo puts the speaker's name and a colon in front
// when the line has a name, and otherwise echoes the bare text.
void RecordingEvents::ShowSpeech(const GameObject& speaker, const SpeechLine& line,
                                 bool secondFlag) {
  log.push_back("speech " + SerialOf(speaker) + " " + std::to_string(line.type) + " " + line.text +
                (secondFlag ? " (second)" : ""));
  Echo(line.name.empty() ? line.text : line.name + ": " + line.text);
}
void RecordingEvents::ShowLabel(const GameObject& speaker, const SpeechLine& line) {
  log.push_back("label " + SerialOf(speaker) + " " + std::to_string(line.type) + " " + line.text);
  Echo(line.text);
}
void RecordingEvents::JournalLine(std::string_view text, uint16_t hue, uint16_t font) {
  log.push_back("journal " + Numbers({hue, font}) + " " + std::string(text));
  Echo(text);
}
// An exact, case-sensitive match against ignoredNames; an empty list ignores nobody.
bool RecordingEvents::IsIgnored(std::string_view name) const {
  return std::find(ignoredNames.begin(), ignoredNames.end(), name) != ignoredNames.end();
}

// reverse and repeat go through Numbers, so they print as 0 or 1.
void RecordingEvents::StartAction(MobileObject& mobile, const ActionRequest& r) {
  log.push_back("action " + Hex(mobile.serial) + " " +
                Numbers({r.action, r.frameCount, r.repeatCount, r.reverse, r.repeat, r.delay}));
}

void RecordingEvents::SetTime(int hour, int minute, int second) {
  log.push_back("time " + Numbers({hour, minute, second}));
}
// Weather values are widened through Numbers, so the signed temperature keeps its sign and the
// counts print as digits.
void RecordingEvents::SetWeather(uint8_t type, uint8_t count, int8_t temperature) {
  log.push_back("weather " + Numbers({type, count, temperature}));
}

void RecordingEvents::BeginTargeting(uint8_t type, uint32_t cursorId, uint8_t flag) {
  log.push_back("target " + std::to_string(type) + " " + Hex(cursorId) + " " +
                std::to_string(flag));
}
void RecordingEvents::ShowMultiPreview(uint16_t multi, int dx, int dy, int dz) {
  log.push_back("preview-multi " + std::to_string(multi) + " " + Numbers({dx, dy, dz}));
}
// Only the anchor point and the number of parts are logged, not the parts themselves.
void RecordingEvents::ShowPartsPreview(int x, int y, int z, std::span<const PreviewPart> parts) {
  log.push_back("preview-parts " + Numbers({x, y, z}) + " " + std::to_string(parts.size()));
}

void RecordingEvents::OpenSpellbook(ContainerObject& book) {
  log.push_back("open-spellbook " + Hex(book.serial));
}
void RecordingEvents::RefreshContainerGump(const ContainerObject& container) {
  log.push_back("refresh-container " + Hex(container.serial));
}
void RecordingEvents::CloseGumpOfArt(uint16_t art) {
  log.push_back("close-gump-art " + std::to_string(art));
}
void RecordingEvents::CloseShopGumpsOf(const ItemObject& owner) {
  log.push_back("close-shop " + Hex(owner.serial));
}

// The prefix tells a text-only menu from a picture menu; the entries are only counted.
void RecordingEvents::OpenMenu(const MenuSpec& menu) {
  log.push_back(std::string(menu.textOnly() ? "text-menu " : "picture-menu ") + Hex(menu.serial) +
                " " + menu.title + " " + std::to_string(menu.entries.size()));
}
void RecordingEvents::OpenGenericGump(const GenericGumpSpec& gump) {
  log.push_back("generic-gump " + Hex(gump.serial) + " " + Hex(gump.gumpId) + " " +
                Numbers({gump.x, gump.y}) + " " + gump.layout + " " +
                std::to_string(gump.lines.size()));
}
void RecordingEvents::OpenTextEntry(const TextEntrySpec& entry) {
  log.push_back("text-entry " + Hex(entry.serial) + " " + entry.text + " / " + entry.description);
}
void RecordingEvents::OpenHuePicker(uint32_t serial, uint16_t value, uint16_t graphic) {
  log.push_back("hue-picker " + Hex(serial) + " " + Numbers({value, graphic}));
}
void RecordingEvents::OpenSign(const SignSpec& sign) {
  log.push_back("sign " + Hex(sign.serial) + " " + std::to_string(sign.art) + " " + sign.caption +
                " / " + sign.text);
}
void RecordingEvents::OpenTip(const TipSpec& tip) {
  log.push_back(std::string(tip.notice ? "notice " : "tip ") + std::to_string(tip.number) + " " +
                std::to_string(tip.lines.size()));
}
// The UTF-16 text is not converted; only its length in code units is logged.
void RecordingEvents::ShowHelpText(const ItemObject& object, std::u16string_view text) {
  log.push_back("help " + Hex(object.serial) + " " + std::to_string(text.size()));
}
void RecordingEvents::OpenProfile(const ProfileSpec& profile) {
  log.push_back("profile " + Hex(profile.serial) + " " + profile.title +
                (profile.editable ? " editable" : ""));
}
void RecordingEvents::ShowRegion(const RegionRecord& region) {
  log.push_back("region " + region.name + " / " + region.text);
}
void RecordingEvents::NameReplyArrived() { log.push_back("name-reply"); }

// The six map bounds are logged in the order left, top, right, bottom, width, height.
void RecordingEvents::OpenMap(ItemObject& map, const MapDetails& d) {
  log.push_back("map " + Hex(map.serial) + " " + std::to_string(d.art) + " " +
                Numbers({d.left, d.top, d.right, d.bottom, d.width, d.height}));
}
void RecordingEvents::MapCommandArrived(ItemObject& map, const MapCommand& c) {
  log.push_back("map-command " + Hex(map.serial) + " " +
                Numbers({c.command, c.argument, c.x, c.y}));
}
void RecordingEvents::FillBookPages(uint32_t book, std::span<const BookPage> pages) {
  log.push_back("book-pages " + Hex(book) + " " + std::to_string(pages.size()));
}
void RecordingEvents::ShowBookHeader(const BookHeader& h) {
  log.push_back("book-header " + Hex(h.serial) + " " + h.title + " / " + h.author);
}

void RecordingEvents::SetShopPrices(ContainerObject& container, std::span<const ShopPrice> prices) {
  log.push_back("shop-prices " + Hex(container.serial) + " " + std::to_string(prices.size()));
}
void RecordingEvents::OpenSellList(uint32_t vendor, std::span<const SellEntry> entries) {
  log.push_back("sell-list " + Hex(vendor) + " " + std::to_string(entries.size()));
}
// The flag is spelled out as "reset" or "close", so both outcomes stay distinct when logs are
// compared.
void RecordingEvents::ShopClosed(uint32_t vendor, bool reset) {
  log.push_back("shop-closed " + Hex(vendor) + (reset ? " reset" : " close"));
}
// Logs the action number, then the trade serial and the two container serials in hex, then the
// name.
void RecordingEvents::TradeChanged(const TradeAction& a) {
  log.push_back("trade " + std::to_string(a.action) + " " + Hex(a.serial) + " " +
                Hex(a.firstContainer) + " " + Hex(a.secondContainer) + " " + a.name);
}
void RecordingEvents::OpenBoard(ItemObject& board, std::string_view name) {
  log.push_back("board " + Hex(board.serial) + " " + std::string(name));
}
void RecordingEvents::AddBoardSummary(ContainerObject& board, ItemObject& message,
                                      const BoardSummary& s) {
  log.push_back("board-summary " + Hex(board.serial) + " " + Hex(message.serial) + " " + s.subject);
}
void RecordingEvents::OpenBoardMessage(ItemObject& message, const BoardMessage& body) {
  log.push_back("board-message " + Hex(message.serial) + " " + body.subject + " " +
                std::to_string(body.lines.size()));
}

}  // namespace kv::world::testing
