#pragma once
// What the world's texts become in this client: speech, labels and overhead text as
// barks over their object, system lines as barks along the bottom of the game area,
// each also written once to the journal; outside the world (or without windows) they go
// to the journal alone. The user's ignore and obscenity lists answer the world's
// questions.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/system_lines.h"
#include "config/settings.h"
#include "gumps/bark_stacks.h"
#include "net/outbox.h"
#include "text/word_lists.h"
#include "world/events/text_events.h"

namespace kv::render {
class WorldRenderer;
}
namespace kv::world {
class WorldManager;
}

namespace kv::app {

class GumpSession;

// The journal: every line with its colour.
class JournalSink {
 public:
  virtual ~JournalSink() = default;
  virtual void AddJournalLine(std::string_view text, uint16_t hue) = 0;
};

inline constexpr uint16_t kSystemLineHue = 0x3B2;
inline constexpr uint16_t kSystemLineFont = 3;

class SpeechTexts final : public world::TextEvents,
                          public SystemLineSink,
                          private gumps::BarkAnchors {
 public:
  SpeechTexts(JournalSink& journal, const config::Settings& settings)
      : journal_(journal), settings_(settings) {}

  // The parts barks need; until then (and after Detach) lines go to the journal alone.
  // A double click on a mobile's bark sends the use request through `outbox`.
  void Attach(GumpSession& gumps, world::WorldManager& world, render::WorldRenderer& view,
              const net::Outbox& outbox);
  void Detach();
  // Each tick: expired barks go and the rest follow their objects.
  void UpdateBarks(uint32_t now);
  // What a single click on a mobile's bark does to the mobile (null: nothing).
  void SetOnBarkClick(std::function<void(uint32_t serial)> action) {
    onBarkClick_ = std::move(action);
  }

  text::WordLists& wordLists() { return words_; }

  // TextEvents
  void ShowOverhead(const world::GameObject& object, std::string_view text, uint16_t hue,
                    uint16_t font) override;
  void ShowSpeech(const world::GameObject& speaker, const world::SpeechLine& line,
                  bool secondFlag) override;
  void ShowLabel(const world::GameObject& speaker, const world::SpeechLine& line) override;
  void SystemLine(std::string_view text) override;
  void JournalLine(std::string_view text, uint16_t hue, uint16_t) override {
    journal_.AddJournalLine(text, hue);
  }
  bool IsIgnored(std::string_view name) const override { return words_.IsIgnored(name); }
  std::span<const std::u16string> ObscenityWords() const override { return words_.obscene; }
  // SystemLineSink: the client's own system lines are shown the same way.
  void PrintSystemMessage(std::string_view text) override { SystemLine(text); }
  // A bark hanging on a window over its point (x, y), with its journal line.
  void BarkOnWindow(gumps::CGump& window, int x, int y, std::string_view text, uint16_t hue,
                    uint16_t font);

 private:
  // The journal line, then the bark when the player is in the world; `atPointer` places
  // it at the pointer rather than over the object.
  void Bark(const world::GameObject* object, std::string_view text, uint16_t hue, uint16_t font,
            bool atPointer = false);
  std::optional<gumps::BarkAnchor> AnchorOf(uint32_t owner) const override;
  std::optional<gumps::BarkAnchor> AnchorOfObject(const world::GameObject& object) const;
  // An item inside a container whose window is open: that window and the point over
  // the item in it.
  bool AttachToContainer(const world::GameObject& object, gumps::BarkSpec& spec) const;
  void AddBark(const world::GameObject* object, std::string_view text, gumps::BarkSpec spec,
               const gumps::BarkAnchor& anchor);

  JournalSink& journal_;
  const config::Settings& settings_;
  text::WordLists words_;
  GumpSession* gumps_ = nullptr;
  world::WorldManager* world_ = nullptr;
  render::WorldRenderer* view_ = nullptr;
  std::optional<gumps::BarkStacks> stacks_;
  std::function<void(uint32_t)> onBarkClick_;
};

}  // namespace kv::app
