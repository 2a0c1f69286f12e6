#pragma once
// What the world asks of the parts built on top of it: gumps, sound, overhead text,
// the path walker and the light. Each is a small interface; the world model only
// calls them. RecordingWorldEvents (recording_events.h) stands in until the real ones
// exist, and shows tests what was asked.
#include <cstdint>
#include <string_view>

namespace kv::world {

class GameObject;
class ItemObject;
class ContainerObject;

class GumpEvents {
 public:
  virtual ~GumpEvents() = default;
  // Closes every open gump that shows the object (it died, hid or left).
  virtual void CloseGumpsOf(const ItemObject& object) = 0;
  // Redraws every open gump that shows the object (paperdoll, status, container).
  virtual void RefreshGumpsOf(const ItemObject& object) = 0;
  // An item entered a container whose gump is open.
  virtual void ItemAdded(const ContainerObject& container, const ItemObject& item) = 0;
  // Opens the gump of gump art `art` for the object (null: a gump without one);
  // `withObject` tells the opener that the gump shows the object's contents.
  virtual void OpenContainer(ItemObject* object, uint16_t art, bool withObject) = 0;
};

class SoundEvents {
 public:
  virtual ~SoundEvents() = default;
  virtual void PlaySound(uint16_t id, int x, int y, int z, float volume) = 0;
  virtual void PlayNonPositional(uint16_t id) = 0;
  virtual void PlayMusic(uint16_t number) = 0;
};

class TextEvents {
 public:
  virtual ~TextEvents() = default;
  // Text over an object's head.
  virtual void ShowOverhead(const GameObject& object, std::string_view text, uint16_t hue,
                            uint16_t font) = 0;
  // A system line in the journal.
  virtual void SystemLine(std::string_view text) = 0;
};

class PathEvents {
 public:
  virtual ~PathEvents() = default;
  // Plans a path of at most `maxNodes` nodes to (x, y, z) and starts walking it;
  // false when there is none.
  virtual bool WalkPathTo(int x, int y, int z, int maxNodes) = 0;
  virtual void StopPathWalk() = 0;
};

class LightEvents {
 public:
  virtual ~LightEvents() = default;
  // Adds to (or, negative, takes from) the light level around the player.
  virtual void AddPersonalLight(int delta) = 0;
  // The whole view must be drawn again (the light changed).
  virtual void RequestFullRepaint() = 0;
};

// The set the world manager is given; a null entry is replaced by a recorder.
struct WorldEvents {
  GumpEvents* gumps = nullptr;
  SoundEvents* sounds = nullptr;
  TextEvents* texts = nullptr;
  PathEvents* paths = nullptr;
  LightEvents* light = nullptr;
};

}  // namespace kv::world
