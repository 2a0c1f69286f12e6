#pragma once
// The options screen's description, read from the strings of the "options" language
// section: tabs ("##", "#TABn", the tab's name and heading) holding label and directive
// pairs ("#KIND parameters%Key"), up to "#END". What cannot be read ends the description.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv::gumps {

enum class OptionControlKind { CheckBox, Colour, Hue, Radio, UniFont, Slider, Dummy };

struct OptionControl {
  std::string label;
  OptionControlKind kind = OptionControlKind::Dummy;
  std::string key;
  // The numbers between the directive's word and "%": a slider's low and high end, a
  // radio group's values.
  std::vector<int> numbers;
};

struct OptionTab {
  int number = 0;
  std::string name;
  std::string heading;
  std::vector<OptionControl> controls;
};

struct OptionsLayout {
  std::vector<OptionTab> tabs;
};

// The strings from number 1 on. A control is kept only when `knownKey` accepts its key;
// a slider needs its two numbers.
OptionsLayout ParseOptionsLayout(std::span<const std::string> strings,
                                 const std::function<bool(std::string_view key)>& knownKey);

}  // namespace kv::gumps
