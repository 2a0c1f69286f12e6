#pragma once
// The English texts of the demo install's language sections.
#include <string_view>
#include <vector>

namespace kv::demo {

struct NumberedText {
  int number;
  std::string_view text;
};

struct DemoSection {
  std::string_view name;
  int count;                          // strings in the section; those not listed are empty
  std::vector<NumberedText> strings;  // by string number
  bool utf16 = false;                 // written with 2-byte characters
};

// A line of the intro film: shown from frame `first` to `last` at (x, y).
struct IntroLine {
  std::string_view text;
  int font;
  int red, green, blue;
  int x, y;
  int first, last;
};

// The help texts of the gump art the client shows (sections gt_NNNN, string n = art
// id NNNN + n), the options screen's description and the chat texts.
std::vector<DemoSection> DemoTextSections();
std::vector<IntroLine> DemoIntroLines();

}  // namespace kv::demo
