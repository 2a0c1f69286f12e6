#pragma once
// Stands in for every world event interface until the real gumps, sound, text, path
// walker and light exist: it only writes down what it was asked, one line per call,
// so that tests (and a debug dump) can see it.
#include <string>
#include <vector>

#include "world/world_events.h"

namespace kv::world {

class RecordingWorldEvents final : public GumpEvents,
                                   public SoundEvents,
                                   public TextEvents,
                                   public PathEvents,
                                   public LightEvents {
 public:
  void CloseGumpsOf(const ItemObject& object) override;
  void RefreshGumpsOf(const ItemObject& object) override;
  void ItemAdded(const ContainerObject& container, const ItemObject& item) override;
  void OpenContainer(ItemObject* object, uint16_t art, bool withObject) override;
  void PlaySound(uint16_t id, int x, int y, int z, float volume) override;
  void PlayNonPositional(uint16_t id) override;
  void PlayMusic(uint16_t number) override;
  void ShowOverhead(const GameObject& object, std::string_view text, uint16_t hue,
                    uint16_t font) override;
  void SystemLine(std::string_view text) override;
  bool WalkPathTo(int x, int y, int z, int maxNodes) override;
  void StopPathWalk() override;
  void AddPersonalLight(int delta) override;
  void RequestFullRepaint() override;

  WorldEvents Events() { return {this, this, this, this, this}; }
  // Drops what was recorded so far.
  void Clear() { log.clear(); }

  // One line per call, e.g. "close-gumps 40000001", "system-line Hello".
  std::vector<std::string> log;
  // What WalkPathTo answers.
  bool pathExists = true;
  int personalLight = 0;
};

}  // namespace kv::world
