// "animdata.mul", "animinfo.mul", the light shapes and the skill names.
#include <algorithm>
#include <cmath>

#include "byte_sink.h"
#include "demo_ids.h"
#include "demo_skills.h"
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
  IndexedFile skills(demo::kDemoSkills.size());
  for (size_t i = 0; i < demo::kDemoSkills.size(); ++i) {
    ByteSink entry;
    entry.U8(demo::kDemoSkills[i].usable ? 1 : 0);
    for (const char* p = demo::kDemoSkills[i].name; *p; ++p) entry.U8(uint8_t(*p));
    entry.U8(0);
    skills.Put(i, entry.Take());
  }
  skills.Write(outDir, "skills.idx", "skills.mul");
}

}  // namespace kv::artgen
