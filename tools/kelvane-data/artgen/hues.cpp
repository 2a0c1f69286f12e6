// "hues.mul": 3000 colour ramps, and "palette.mul". Hue numbers 1..1000 cycle through
// the colour wheel in families of five; 1002..1058 are skin tones, 1102..1149 hair
// colours, 1150..1199 materials; the numbers the client's windows name (notoriety,
// highlight, text ink, the ghost grey) have ramps chosen for their use.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "byte_sink.h"
#include "tables.h"

namespace kv::artgen {
namespace {

constexpr int kHues = 3000;
using Ramp = std::array<uint16_t, 32>;

Rgb FromHsv(float h, float s, float v) {
  h = std::fmod(h, 360.0f);
  if (h < 0) h += 360.0f;
  float c = v * s, x = c * (1.0f - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1.0f)), m = v - c;
  float r = 0, g = 0, b = 0;
  if (h < 60)
    r = c, g = x;
  else if (h < 120)
    r = x, g = c;
  else if (h < 180)
    g = c, b = x;
  else if (h < 240)
    g = x, b = c;
  else if (h < 300)
    r = x, b = c;
  else
    r = c, b = x;
  return MakeRgb(int((r + m) * 255.0f), int((g + m) * 255.0f), int((b + m) * 255.0f));
}

// Dark to bright through `base`, which sits about three quarters up the ramp; the
// top end turns toward white.
Ramp RampThrough(Rgb base) {
  Ramp ramp{};
  for (int i = 0; i < 32; ++i) {
    float v = float(i) / 31.0f;
    Rgb c = Scale(base, std::min(1.0f, (0.05f + v) / 0.76f));
    if (v > 0.76f) c = Mix(c, MakeRgb(255, 255, 255), (v - 0.76f) * 1.4f);
    ramp[size_t(i)] = To555(c);
  }
  return ramp;
}

// Ink: every step dark, the faint steps lighter so anti-aliased edges fade out.
Ramp InkRamp(Rgb ink) {
  Ramp ramp{};
  for (int i = 0; i < 32; ++i)
    ramp[size_t(i)] = To555(Mix(Scale(ink, 2.6f), ink, float(i) / 31.0f));
  return ramp;
}

Rgb WheelColour(int hue) {
  int idx = hue - 2;
  int family = idx / 5, variant = idx % 5;
  // Anchor angles inside one cycle of 22 families, so that the numbers the client
  // uses land on the expected colours (34 red, 53 yellow, 63 green, 89 blue).
  static constexpr float kAnchorFamily[] = {0, 4, 6, 11, 16, 22};
  static constexpr float kAnchorAngle[] = {0, 52, 120, 222, 290, 360};
  float f = std::fmod(float(family - 6) + 220.0f, 22.0f);
  float angle = 0;
  for (int i = 0; i < 5; ++i)
    if (f >= kAnchorFamily[i] && f <= kAnchorFamily[i + 1])
      angle = kAnchorAngle[i] + (kAnchorAngle[i + 1] - kAnchorAngle[i]) * (f - kAnchorFamily[i]) /
                                    (kAnchorFamily[i + 1] - kAnchorFamily[i]);
  int cycle = (family + 16) / 22;
  static constexpr float kSat[5] = {0.85f, 0.55f, 0.9f, 0.35f, 0.7f};
  static constexpr float kVal[5] = {0.9f, 0.95f, 0.6f, 0.75f, 0.45f};
  float sat = kSat[variant] * (cycle % 2 ? 0.7f : 1.0f);
  return FromHsv(angle + float(cycle % 3) * 6.0f, sat, kVal[variant]);
}

Rgb SkinTone(int i) {  // 0..56
  float t = float(i) / 56.0f;
  Rgb light = MakeRgb(240, 200, 170), mid = MakeRgb(196, 140, 100), dark = MakeRgb(110, 70, 46);
  return t < 0.5f ? Mix(light, mid, t * 2.0f) : Mix(mid, dark, (t - 0.5f) * 2.0f);
}

Rgb HairColour(int i) {  // 0..47
  static constexpr Rgb kHair[] = {
      MakeRgb(30, 24, 20),   MakeRgb(70, 44, 24),    MakeRgb(110, 70, 36), MakeRgb(160, 110, 50),
      MakeRgb(210, 170, 90), MakeRgb(230, 214, 160), MakeRgb(140, 50, 30), MakeRgb(180, 180, 180)};
  Rgb base = kHair[i % 8];
  return Scale(base, 0.8f + 0.06f * float(i / 8));
}

struct Hue {
  Ramp ramp{};
  std::string name;
};

Hue Make(const std::string& name, const Ramp& ramp) { return Hue{ramp, name}; }

std::array<Hue, kHues> BuildHues() {
  std::array<Hue, kHues> hues;
  char name[32];
  for (int h = 1; h <= kHues; ++h) {
    Rgb base;
    if (h >= 1002 && h <= 1058)
      base = SkinTone(h - 1002);
    else if (h >= 1102 && h <= 1149)
      base = HairColour(h - 1102);
    else if (h == 1 || h == 1001)
      base = Grey(200);
    else
      base = WheelColour(h <= 1000 ? h : 2 + (h * 7) % 999);
    std::snprintf(name, sizeof name, "hue %d", h);
    hues[size_t(h - 1)] = Make(name, RampThrough(base));
  }
  auto set = [&](int h, const char* n, const Ramp& r) { hues[size_t(h - 1)] = Make(n, r); };
  set(0x22, "murderer red", RampThrough(MakeRgb(220, 30, 24)));
  set(0x26, "apple red", RampThrough(MakeRgb(200, 36, 30)));
  set(0x35, "highlight", RampThrough(MakeRgb(250, 214, 60)));
  set(0x3F, "friend green", RampThrough(MakeRgb(40, 200, 60)));
  set(0x59, "innocent blue", RampThrough(MakeRgb(50, 110, 240)));
  set(0x90, "enemy orange", RampThrough(MakeRgb(250, 140, 30)));
  set(349, "map land", RampThrough(MakeRgb(150, 110, 60)));
  set(0x386, "ink", InkRamp(MakeRgb(28, 18, 10)));
  set(0x3B2, "ghost grey", RampThrough(MakeRgb(196, 200, 210)));
  set(0x3C0, "disabled grey", RampThrough(MakeRgb(120, 120, 120)));
  set(1152, "oak", RampThrough(MakeRgb(150, 100, 56)));
  set(1153, "jet", RampThrough(MakeRgb(54, 50, 70)));
  set(1174, "iron", RampThrough(MakeRgb(150, 154, 170)));
  set(1175, "leather", RampThrough(MakeRgb(120, 80, 46)));
  return hues;
}

}  // namespace

void WriteHues(const std::string& outDir) {
  std::array<Hue, kHues> hues = BuildHues();
  ByteSink out;
  for (int h = 0; h < kHues; ++h) {
    if (h % 8 == 0) out.U32(0);  // group header
    const Hue& hue = hues[size_t(h)];
    for (uint16_t c : hue.ramp) out.U16(c);
    out.U16(hue.ramp[4]);   // tableStart
    out.U16(hue.ramp[24]);  // tableEnd
    out.FixedText(hue.name, 20);
  }
  WriteOutputFile(outDir, "hues.mul", out.Bytes());
}

void WritePalette(const std::string& outDir) {
  // A 6 x 6 x 6 colour cube, then greys.
  ByteSink out;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) {
        out.U8(uint8_t(r * 51));
        out.U8(uint8_t(g * 51));
        out.U8(uint8_t(b * 51));
      }
  for (int i = 216; i < 256; ++i) {
    uint8_t v = uint8_t((i - 216) * 255 / 39);
    out.U8(v);
    out.U8(v);
    out.U8(v);
  }
  WriteOutputFile(outDir, "palette.mul", out.Bytes());
}

}  // namespace kv::artgen
