#pragma once
// The windows of the client: the gump manager with its art, fonts and settings, drawn
// over the world view, fed by the window input and updated every tick; the windows the
// world asks for; popup help; the player's window layout, loaded on entering the world
// and saved on leaving it. Every window opened or closed is reported to --echo-gumps;
// message gumps also reach stderr in headless runs, as message boxes do.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/gump_echo.h"
#include "app/tick_system.h"
#include "config/settings.h"
#include "data/file_manager.h"
#include "data/font_ascii.h"
#include "data/font_unicode.h"
#include "data/hues.h"
#include "gumps/desktop_store.h"
#include "gumps/gump_art_source.h"
#include "gumps/gump_input_handler.h"
#include "gumps/gump_manager.h"
#include "gumps/gump_observer.h"
#include "gumps/popup_help.h"
#include "gumps/world_gumps.h"
#include "net/outbox.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "render/world_renderer.h"
#include "text/language_manager.h"

namespace kv::app {

// The help texts of gump art from the language sections, in the ASCII fonts' Latin-1.
class LanguageHelpTexts final : public gumps::HelpTexts {
 public:
  explicit LanguageHelpTexts(text::LanguageManager* languages) : languages_(languages) {}
  std::optional<std::string> HelpTextFor(int gumpArtId) const override;

 private:
  text::LanguageManager* languages_;
};

class GumpSession final : public TickSystem, private gumps::GumpObserver {
 public:
  struct Services {
    data::FileManager& files;
    const data::HueTable& hues;
    platform::Clock& clock;
    platform::MessageBoxes& boxes;
    const config::Settings& settings;
    GumpEcho& echo;
    const net::Outbox& outbox;
    std::string installDir;
    // The tooltips' help texts; null: none.
    text::LanguageManager* languages = nullptr;
    // The journal window's lines; null: it does not open.
    const gumps::JournalSource* journal = nullptr;
    // Message gumps are also written as message boxes (headless runs: stderr).
    bool echoMessages = false;
  };

  explicit GumpSession(Services services);
  ~GumpSession() override;

  // Draws over the renderer's frames, queues changed areas in its buffer and asks its
  // view what lies under the pointer.
  void AttachTo(render::WorldRenderer& renderer);
  void Detach();
  // The pointer, popup help, idle calls and every gump's update.
  void Update(TickContext& tick) override;

  // A modal message box; `title` goes only to the stderr copy.
  void ShowMessage(std::string_view text, std::string_view title = {});
  void CloseMessages();
  // A message box with that text is open.
  bool MessageShowing(std::string_view text) const;

  // The player entered the world as the character of `slot`: its window layout comes
  // back. Leaving saves the layout and closes the world's windows.
  void EnterWorld(int slot, uint32_t playerSerial);
  void LeaveWorld();
  bool inWorld() const { return inWorld_; }

  gumps::GumpManager& manager() { return manager_; }
  gumps::GumpInputHandler& input() { return input_; }
  gumps::WorldGumps& worldGumps() { return worldGumps_; }
  // Popup help for `serial` at once, as a click on its bark asks (when popup help is on).
  void RequestPopupHelp(uint32_t serial);
  const data::AsciiFonts& fonts() const { return fonts_; }
  bool busy() const { return busy_.busy(); }

 private:
  void Opened(const gumps::CGump& gump) override;
  void Closed(const gumps::CGump& gump) override;
  void UpdatePopupHelp(uint32_t now);
  uint32_t ObjectUnderPointer();

  Services services_;
  LanguageHelpTexts help_{services_.languages};
  // What keeps the pointer busy (a busy message box, for one); the cursor's wait shape
  // follows it once the cursor reads it.
  gumps::BusyCount busy_;
  // The screens' pictures, handed from one screen to the next; outlives the manager.
  gumps::PictureStore pictures_;
  data::AsciiFonts fonts_;
  // The chat's text.
  data::UnicodeFonts unicodeFonts_{services_.installDir};
  gumps::FileGumpArtSource art_;
  gumps::GumpManager manager_;
  gumps::GumpInputHandler input_{manager_};
  gumps::WorldGumps worldGumps_{manager_, services_.outbox};
  gumps::PopupHelp popupHelp_;
  gumps::DesktopStore desktop_;
  render::WorldRenderer* renderer_ = nullptr;
  bool inWorld_ = false;
  // The last object found under the pointer: found again only once the pointer moved or
  // the world view drew something.
  struct PointerPick {
    int x = 0;
    int y = 0;
    uint64_t drawCount = 0;
    bool valid = false;
    uint32_t serial = 0;
  };
  PointerPick lastPick_;
};

}  // namespace kv::app
