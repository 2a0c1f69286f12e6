// "animdata.mul", "animinfo.mul", the light shapes and the skill names.
#include <algorithm>
#include <cmath>

#include "byte_sink.h"
#include "demo_ids.h"
#include "tables.h"

namespace kv::artgen {

void WriteAnimData(const std::string& outDir) {
  constexpr int kEntries = 16384;
  ByteSink out;
  for (int g = 0; g < kEntries; ++g) {
    if (g % 8 == 0) out.U32(0);
    bool fountain = g == demo::kStaticFountain;
    for (int f = 0; f < 64; ++f) out.I8(fountain && f < demo::kFountainFrames ? int8_t(f) : 0);
    out.U8(0);                                     // unused
    out.U8(fountain ? demo::kFountainFrames : 0);  // count
    out.U8(fountain ? 2 : 8);                      // interval
    out.U8(0);                                     // start
  }
  WriteOutputFile(outDir, "animdata.mul", out.Bytes());
}

void WriteAnimInfo(const std::string& outDir) {
  ByteSink out;
  for (int body = 0; body < 1000; ++body) {
    // Horses and dogs step a little quicker; everything else keeps the usual timing.
    bool quick = body == 200 || body == 217;
    out.I8(quick ? 3 : 4);
    out.I8(2);
  }
  WriteOutputFile(outDir, "animinfo.mul", out.Bytes());
}

// Each light shape is a square of intensities 0..31 (31 = full light at the source),
// `extra` holding width << 16 | height like gump art.
void WriteLights(const std::string& outDir) {
  constexpr int kShapes = 10;
  IndexedFile lights(kShapes);
  for (int n = 0; n < kShapes; ++n) {
    int radius = n == demo::kLightLamp    ? 90
                 : n == demo::kLightTorch ? 64
                 : n == demo::kLightForge ? 110
                                          : 30 + 12 * n;
    int size = 2 * radius;
    ByteSink shape;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        float d = std::hypot(float(x) + 0.5f - float(radius), float(y) + 0.5f - float(radius)) /
                  float(radius);
        float t = std::clamp(1.0f - d, 0.0f, 1.0f);
        shape.U8(uint8_t(std::lround(31.0f * t * t * (3.0f - 2.0f * t))));
      }
    lights.Put(size_t(n), shape.Take(), int32_t((uint32_t(size) << 16) | uint32_t(size)));
  }
  lights.Write(outDir, "lightidx.mul", "light.mul");
}

// Skill entry n: u8 1 when the skill has a use button, then its name, NUL-terminated.
void WriteSkills(const std::string& outDir) {
  static constexpr struct {
    bool usable;
    const char* name;
  } kSkills[] = {
      {false, "Alchemy"},
      {true, "Anatomy"},
      {true, "Animal Lore"},
      {true, "Appraisal"},
      {false, "Armour Repair"},
      {false, "Battle Defense"},
      {true, "Begging"},
      {false, "Blacksmithing"},
      {false, "Bowcraft"},
      {true, "Calming"},
      {false, "Camping"},
      {false, "Carpentry"},
      {false, "Cartography"},
      {false, "Cooking"},
      {true, "Detect Hidden"},
      {true, "Enticement"},
      {true, "Evaluate Wits"},
      {false, "First Aid"},
      {false, "Fishing"},
      {true, "Forensics"},
      {false, "Herding"},
      {true, "Hiding"},
      {true, "Incitement"},
      {true, "Inscription"},
      {false, "Lockpicking"},
      {false, "Magery"},
      {false, "Magic Defense"},
      {false, "Melee"},
      {false, "Mining"},
      {false, "Musicianship"},
      {true, "Peek"},
      {true, "Poisoning"},
      {false, "Ranged Weapons"},
      {true, "Meditation"},
      {true, "Stealing"},
      {false, "Tailoring"},
      {true, "Taming"},
      {true, "Taste Testing"},
      {false, "Tinkering"},
      {true, "Tracking"},
      {false, "Veterinary"},
      {false, "Swordsmanship"},
      {false, "Mace Fighting"},
      {false, "Fencing"},
      {false, "Wrestling"},
      {false, "Lumberjacking"},
      {false, "Herbalism"},
      {true, "Stealth"},
      {true, "Spirit Speaking"},
  };
  constexpr size_t kCount = sizeof kSkills / sizeof kSkills[0];
  IndexedFile skills(kCount);
  for (size_t i = 0; i < kCount; ++i) {
    ByteSink entry;
    entry.U8(kSkills[i].usable ? 1 : 0);
    for (const char* p = kSkills[i].name; *p; ++p) entry.U8(uint8_t(*p));
    entry.U8(0);
    skills.Put(i, entry.Take());
  }
  skills.Write(outDir, "skills.idx", "skills.mul");
}

}  // namespace kv::artgen
