/*
 * Implements the recording world events. Each call appends one text line to the log, with serials
 * written as eight upper-case hex digits. WalkPathTo also answers from pathExists, and
 * AddPersonalLight also keeps a running total. Nothing else happens, so tests read the log to see
 * which calls were made and in what order.
 */
#include "world/recording_events.h"

#include <cstdio>

#include "world/item_objects.h"

namespace kv::world {

namespace {

std::string Hex(uint32_t value) {
  char text[16];
  // %08X pads to eight digits, so serial 0x40000001 prints as 40000001 and 1 prints as 00000001;
  // 16 bytes hold any 32-bit value.
  std::snprintf(text, sizeof text, "%08X", unsigned(value));
  return text;
}

std::string SerialOf(const GameObject& object) {
  // An object that cannot be contained is not read as an ItemObject and has no serial to print
  // here, so it is written as the word static.
  if (!object.CanBeContained()) return "static";
  return Hex(static_cast<const ItemObject&>(object).serial);
}

}  // namespace

void RecordingWorldEvents::CloseGumpsOf(const ItemObject& object) {
  log.push_back("close-gumps " + Hex(object.serial));
}

void RecordingWorldEvents::RefreshGumpsOf(const ItemObject& object) {
  log.push_back("refresh-gumps " + Hex(object.serial));
}

void RecordingWorldEvents::ItemAdded(const ContainerObject& container, const ItemObject& item) {
  log.push_back("item-added " + Hex(container.serial) + " " + Hex(item.serial));
}

void RecordingWorldEvents::OpenContainer(ItemObject* object, uint16_t art, bool withObject) {
  // A null object is written as none, and the with-object suffix appears only when the flag is
  // set.
  log.push_back("open-container " + (object ? Hex(object->serial) : std::string("none")) + " " +
                std::to_string(art) + (withObject ? " with-object" : ""));
}

void RecordingWorldEvents::PlaySound(uint16_t id, int x, int y, int z, float volume) {
  char text[96];
  // The volume is rounded to two places, so 0.5 is written as 0.50; snprintf cuts the line short
  // rather than overrun the buffer.
  std::snprintf(text, sizeof text, "sound %u at %d,%d,%d volume %.2f", unsigned(id), x, y, z,
                double(volume));
  log.push_back(text);
}

void RecordingWorldEvents::PlayNonPositional(uint16_t id) {
  log.push_back("sound " + std::to_string(id));
}

void RecordingWorldEvents::PlayMusic(uint16_t number) {
  log.push_back("music " + std::to_string(number));
}

void RecordingWorldEvents::ShowOverhead(const GameObject& object, std::string_view text,
                                        uint16_t hue, uint16_t font) {
  log.push_back("overhead " + SerialOf(object) + " hue " + std::to_string(hue) + " font " +
                std::to_string(font) + ": " + std::string(text));
}

void RecordingWorldEvents::SystemLine(std::string_view text) {
  log.push_back("system-line " + std::string(text));
}

bool RecordingWorldEvents::WalkPathTo(int x, int y, int z, int maxNodes) {
  log.push_back("walk-path " + std::to_string(x) + "," + std::to_string(y) + "," +
                std::to_string(z) + " max " + std::to_string(maxNodes));
  // No path is searched; the answer is whatever the test put in pathExists.
  return pathExists;
}

void RecordingWorldEvents::StopPathWalk() { log.push_back("stop-path"); }

void RecordingWorldEvents::AddPersonalLight(int delta) {
  // The net total is kept beside the logged delta, so a test can check the light after several
  // calls.
  personalLight += delta;
  log.push_back("personal-light " + std::to_string(delta));
}

void RecordingWorldEvents::RequestFullRepaint() { log.push_back("full-repaint"); }

}  // namespace kv::world
