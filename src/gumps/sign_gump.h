#pragma once
// A sign: its gump art with a heading and a text written into the picture. It moves
// when dragged and closes on a right click.
#include <cstdint>
#include <string>
#include <string_view>

#include "gumps/gump.h"
#include "gumps/gump_context.h"

namespace kv::gumps {

class CSignGump : public CGump {
 public:
  // The text keeps this far from the picture's edges.
  static constexpr int kTextMargin = 28;
  // Between the heading and the text.
  static constexpr int kHeadingGap = 6;
  static constexpr int kFont = 1;
  static constexpr uint16_t kTextHue = 0x386;

  // `owner` is the serial of the sign's object.
  CSignGump(const GumpContext& context, int x, int y, int gumpArt, std::string_view heading,
            std::string_view text, uint32_t owner);

  std::string_view name() const override { return "sign gump"; }
  std::string_view kind() const override { return "CSignGump"; }
  std::string title() const override { return heading_; }
  bool IsSign() const override { return true; }

  void OnLeftDown(int x, int y) override;
  void OnLeftUp(int x, int y) override;
  void OnRightUp(int x, int y) override;

  int signArt() const { return signArt_; }
  const std::string& text() const { return text_; }

 private:
  int signArt_;
  std::string heading_;
  std::string text_;
};

}  // namespace kv::gumps
