#pragma once
// What the world messages ask of the parts built on top of the world model: the
// screens and gumps, the view, movement, speech, animations, weather and light, the
// target cursor, shops, books and dialogs. Each is a small interface; the handlers
// only call them. RecordingHandlerEvents stands in until the real ones exist.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "world/handlers/handler_records.h"

namespace kv::world {
class GameObject;
class ItemObject;
class ContainerObject;
class MobileObject;
}  // namespace kv::world

namespace kv::world::handlers {

// The login-phase screens, the window and the client as a whole.
class SessionEvents {
 public:
  virtual ~SessionEvents() = default;
  virtual void SetWindowTitle(std::string_view title) = 0;
  virtual void CloseWaitingGumps() = 0;
  // The world has been entered: the login-phase gumps close.
  virtual void CloseLoginGumps() = 0;
  virtual bool loginGumpOpen() const = 0;
  // Opens the game view and its standard gumps, or, while a login gump is open, arms
  // it to do so when it closes.
  virtual void EnterWorldMode() = 0;
  virtual void ShowMessageBox(std::string_view text, std::string_view title) = 0;
  // The character being played is gone from the character list.
  virtual void ForgetPlayedCharacter() = 0;
  virtual void ExitClient() = 0;
  virtual void OpenWebPage(std::string_view address) = 0;
  // The window title names the character and the server ("name (server)").
  virtual std::string_view characterName() const = 0;
  virtual std::string_view serverName() const = 0;
};

// Gumps of the gump manager that the world closes.
class GumpListEvents {
 public:
  virtual ~GumpListEvents() = default;
  virtual void CloseTransientGump() = 0;
  virtual void CloseDragGump() = 0;
  virtual void CloseDeathGump() = 0;
  virtual void CloseSecondaryGumps() = 0;
  // The gump registered for light changes.
  virtual void RefreshLightGump() = 0;
};

class ViewEvents {
 public:
  virtual ~ViewEvents() = default;
  virtual void CenterView(int x, int y, int z, int viewMode) = 0;
  // A new view mode without moving the view.
  virtual void SetViewMode(int viewMode) = 0;
};

// The player's walk queue and the path walker.
class MovementEvents {
 public:
  virtual ~MovementEvents() = default;
  virtual void ResetWalk(int x, int y, int z) = 0;
  virtual void AcknowledgeStep(uint8_t sequence) = 0;
  // A step the server already accepted (direction 0..7).
  virtual void ForcedStep(uint8_t direction) = 0;
  // While set, a step is animated only once acknowledged.
  virtual void SetServerFollow(bool following) = 0;
  // The server asks the player to walk to (x, y, z).
  virtual void RequestPath(int x, int y, int z) = 0;
};

class StatusEvents {
 public:
  virtual ~StatusEvents() = default;
  // Copied into every status gump of the mobile, which is redrawn.
  virtual void ShowStatus(const MobileStatus& status) = 0;
  // The player's gold for the open gumps of the second kind.
  virtual void ShowPlayerGold(uint32_t gold) = 0;
  virtual void ShowAttributes(const MobileAttributes& attributes) = 0;
  // The mobile's status flags changed.
  virtual void RedrawStatus(uint32_t serial) = 0;
  // A full skill list arrived: opens the skills gump if it was asked for, else refreshes.
  virtual void SkillListArrived() = 0;
  virtual void OpenSkills(int x, int y) = 0;
  virtual void RefreshSkills() = 0;
};

class SpeechEvents {
 public:
  virtual ~SpeechEvents() = default;
  // Over the speaker's head; `secondFlag` is the overhead routine's second flag.
  virtual void ShowSpeech(const GameObject& speaker, const SpeechLine& line,
                          bool secondFlag) = 0;
  // Types 6 and 7: the two label routines.
  virtual void ShowLabel(const GameObject& speaker, const SpeechLine& line) = 0;
  virtual void JournalLine(std::string_view text, uint16_t hue, uint16_t font) = 0;
  // Whether the user ignores speakers of that name.
  virtual bool IsIgnored(std::string_view name) const = 0;
  // The words the obscenity filter hides.
  virtual std::span<const std::u16string> ObscenityWords() const = 0;
};

class AnimationEvents {
 public:
  virtual ~AnimationEvents() = default;
  virtual void StartAction(MobileObject& mobile, const ActionRequest& request) = 0;
};

// The clock, the weather and the global light.
class EnvironmentEvents {
 public:
  virtual ~EnvironmentEvents() = default;
  virtual void SetTime(int hour, int minute, int second) = 0;
  virtual void SetWeather(uint8_t type, uint8_t count, int8_t temperature) = 0;
};

class TargetEvents {
 public:
  virtual ~TargetEvents() = default;
  // Cancels any current targeting first.
  virtual void BeginTargeting(uint8_t type, uint32_t cursorId, uint8_t flag) = 0;
  virtual void ShowMultiPreview(uint16_t multi, int dx, int dy, int dz) = 0;
  virtual void ShowPartsPreview(int x, int y, int z, std::span<const PreviewPart> parts) = 0;
};

// Container, spellbook and paperdoll gumps beyond what the world model asks itself.
class ContainerGumpEvents {
 public:
  virtual ~ContainerGumpEvents() = default;
  virtual void OpenSpellbook(ContainerObject& book) = 0;
  // Redraws the container's gump over its whole area.
  virtual void RefreshContainerGump(const ContainerObject& container) = 0;
  // Closes the open gump of that art (the kinds opened without an object).
  virtual void CloseGumpOfArt(uint16_t art) = 0;
  virtual void CloseShopGumpsOf(const ItemObject& owner) = 0;
};

// Server-described windows: menus, gumps, text entry, hue picker, signs, tips, help,
// profiles, regions.
class DialogEvents {
 public:
  virtual ~DialogEvents() = default;
  virtual void OpenMenu(const MenuSpec& menu) = 0;
  virtual void OpenGenericGump(const GenericGumpSpec& gump) = 0;
  virtual void OpenTextEntry(const TextEntrySpec& entry) = 0;
  virtual void OpenHuePicker(uint32_t serial, uint16_t value, uint16_t graphic) = 0;
  virtual void OpenSign(const SignSpec& sign) = 0;
  virtual void OpenTip(const TipSpec& tip) = 0;
  virtual void ShowHelpText(const ItemObject& object, std::u16string_view text) = 0;
  // Unless one is open for that serial.
  virtual void OpenProfile(const ProfileSpec& profile) = 0;
  virtual void ShowRegion(const RegionRecord& region) = 0;
  // The character-creation screen may go on with its pending step.
  virtual void NameReplyArrived() = 0;
};

class BookMapEvents {
 public:
  virtual ~BookMapEvents() = default;
  virtual void OpenMap(ItemObject& map, const MapDetails& details) = 0;
  virtual bool mapGumpOpen(const ItemObject& map) const = 0;
  // Only for a map item whose gump is open; commands 1..5 move the route pins.
  virtual void MapCommandArrived(ItemObject& map, const MapCommand& command) = 0;
  virtual void FillBookPages(uint32_t book, std::span<const BookPage> pages) = 0;
  virtual void ShowBookHeader(const BookHeader& header) = 0;
};

// Vendors, secure trade and bulletin boards.
class TradeEvents {
 public:
  virtual ~TradeEvents() = default;
  virtual void SetShopPrices(ContainerObject& container, std::span<const ShopPrice> prices) = 0;
  // Closes the vendor's old shop gump first.
  virtual void OpenSellList(uint32_t vendor, std::span<const SellEntry> entries) = 0;
  // Resets (true) or closes (false) the vendor's shop gumps.
  virtual void ShopClosed(uint32_t vendor, bool reset) = 0;
  // Kind 0 opens, 1 closes, 2 sets the two acceptance boxes.
  virtual void TradeChanged(const TradeAction& action) = 0;
  // Whether the user ignores a trade partner of that name.
  virtual bool IsIgnored(std::string_view name) const = 0;
  virtual void OpenBoard(ItemObject& board, std::string_view name) = 0;
  virtual void AddBoardSummary(ContainerObject& board, ItemObject& message,
                               const BoardSummary& summary) = 0;
  virtual void OpenBoardMessage(ItemObject& message, const BoardMessage& body) = 0;
};

// The set the handlers are given; a null entry is replaced by a recorder.
struct HandlerEvents {
  SessionEvents* session = nullptr;
  GumpListEvents* gumpList = nullptr;
  ViewEvents* view = nullptr;
  MovementEvents* movement = nullptr;
  StatusEvents* status = nullptr;
  SpeechEvents* speech = nullptr;
  AnimationEvents* animation = nullptr;
  EnvironmentEvents* environment = nullptr;
  TargetEvents* targets = nullptr;
  ContainerGumpEvents* containers = nullptr;
  DialogEvents* dialogs = nullptr;
  BookMapEvents* booksAndMaps = nullptr;
  TradeEvents* trade = nullptr;
};

}  // namespace kv::world::handlers
