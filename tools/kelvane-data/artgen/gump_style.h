#pragma once
// The look shared by window graphics: surface materials, framed panels, bevelled
// insets and buttons with their up, pressed and hover pictures.
#include <cstdint>
#include <functional>
#include <string_view>

#include "canvas.h"
#include "text_render.h"

namespace kv::artgen {

enum class Skin : uint8_t { Parchment, Stone, Wood, Dark, Leather, Paper, Gold };

// The surface colour of a material at (x, y), repeating every `period` pixels.
Rgb SkinAt(Skin skin, int x, int y, uint32_t seed, int period = 256);

// Fills the box with the material; Parchment and Paper darken toward their edges.
void FillSkin(Canvas& c, Box box, Skin skin, uint32_t seed);
// A raised frame `width` pixels wide around the inside of the box.
void FrameSkin(Canvas& c, Box box, Skin skin, int width, uint32_t seed);
// A sunken well (text field, list area).
void Inset(Canvas& c, Box box, Rgb fill);
// A thin gold line around the box.
void GoldLine(Canvas& c, Box box);

// A panel of the given size: a frame of `frame` around a surface of `surface`.
Canvas Panel(int w, int h, Skin surface, Skin frame, int frameWidth, uint32_t seed);

enum class ButtonState : uint8_t { Up, Down, Hover };

// A rectangular button with a centred label.
Canvas TextButton(TextRenderer& text, int w, int h, std::string_view label, ButtonState state,
                  Skin skin = Skin::Stone);
// A round gem button with an icon drawn by `icon` (centre x, centre y, radius).
Canvas GemButton(int diameter, ButtonState state, Rgb gem,
                 const std::function<void(Canvas&, float, float, float)>& icon);

constexpr Rgb kInk = MakeRgb(40, 26, 14);
constexpr Rgb kGoldText = MakeRgb(236, 200, 96);

}  // namespace kv::artgen
