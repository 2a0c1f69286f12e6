#pragma once
// What every gump may reach: art, fonts, hues, the clock and the user's settings. The
// application owns these and hands the context to the manager and to gump makers.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/settings.h"
#include "data/font_ascii.h"
#include "data/font_unicode.h"
#include "data/hues.h"
#include "gumps/busy_count.h"
#include "gumps/gump_art_source.h"
#include "gumps/journal_source.h"
#include "gumps/options_host.h"
#include "gumps/picture_store.h"
#include "gumps/radar_source.h"
#include "platform/clock.h"
#include "platform/message_box.h"

namespace kv::gumps {

// The help text shown as a tooltip for a gump art id.
class HelpTexts {
 public:
  virtual ~HelpTexts() = default;
  virtual std::optional<std::string> HelpTextFor(int gumpArtId) const = 0;
};

// The requests windows send to the game server, and who the player is.
class GumpRequests {
 public:
  virtual ~GumpRequests() = default;
  // 0 before the player is known.
  virtual uint32_t PlayerSerial() const = 0;
  virtual void RequestStatus(uint32_t serial) = 0;
  virtual void RequestSkills() = 0;
  // `skill` counts from 0.
  virtual void UseSkill(int skill) = 0;
  // The cast request for spell `spell` (0 to 63); it becomes the last spell cast.
  virtual void CastSpell(int /*spell*/) {}
  // The last spell cast by any book or macro; -1 when none.
  virtual int LastSpell() const { return -1; }
  // A line for the journal.
  virtual void SystemMessage(std::string_view text) = 0;
};

struct GumpContext {
  GumpArtSource* art = nullptr;
  const data::AsciiFonts* fonts = nullptr;
  const data::HueTable* hues = nullptr;
  platform::MessageBoxes* boxes = nullptr;
  platform::Clock* clock = nullptr;
  const config::Settings* settings = nullptr;
  const HelpTexts* help = nullptr;
  BusyCount* busy = nullptr;
  // The lines the journal window shows; null: it does not open.
  const JournalSource* journal = nullptr;
  // Null: windows send nothing.
  GumpRequests* requests = nullptr;
  // What the radar shows; null: an empty map.
  const RadarSource* radar = nullptr;
  // Null: the options screen does not open.
  OptionsHost* options = nullptr;
  // The chat's text; null: chat windows show no text.
  data::UnicodeFonts* unicodeFonts = nullptr;
  // Where windows leave their pictures for the next; null: each makes its own.
  PictureStore* pictures = nullptr;

  // A cleared picture for a window's frame, from the store when there is one.
  Bitmap NewPicture(int width, int height) const {
    return pictures ? pictures->Take(width, height) : Bitmap(width, height);
  }
  // A window going away leaves its frames to the store.
  void LeavePictures(std::vector<Bitmap>& frames) const {
    if (!pictures) return;
    for (Bitmap& frame : frames) pictures->Give(std::move(frame));
  }

  const Bitmap* Art(int id) const { return art && id >= 0 ? art->Art(id) : nullptr; }
  // An item's picture by its art index (0x4000 + the static graphic).
  const Bitmap* ItemPicture(int artIndex) const {
    return art && artIndex >= 0x4000 ? art->ItemArt(artIndex - 0x4000) : nullptr;
  }
  // The art's size; 0, 0 when it is missing.
  int ArtWidth(int id) const {
    const Bitmap* b = Art(id);
    return b ? b->width : 0;
  }
  int ArtHeight(int id) const {
    const Bitmap* b = Art(id);
    return b ? b->height : 0;
  }
};

}  // namespace kv::gumps
