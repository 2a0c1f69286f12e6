// Input scripts: any bytes are refused with a line number or read into events, and the
// events then go through the release into a headless display. The display (its screen
// takes longer to make than most inputs) is made once; every input leaves its queue
// drained, which is all an input changes in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/input_script.h"
#include "app/scripted_input.h"
#include "platform/display.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  kv::app::InputScript script = kv::app::ParseInputScript(text);
  // A refused script names its line and runs nothing.
  if (!script.error.empty() && (script.error.rfind("line ", 0) != 0 || !script.events.empty())) {
    std::abort();
  }
  static const auto display = kv::platform::MakeHeadlessDisplay({});
  auto& headless = static_cast<kv::platform::HeadlessDisplay&>(*display);
  kv::app::ScriptedInput input(script);
  kv::platform::Event event;
  for (uint32_t elapsed : {0u, 1000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    // Every anchor happens at the second release: the world, and any window.
    auto happened = [elapsed](std::string_view) { return elapsed > 0; };
    input.Release({elapsed, elapsed > 0, happened, happened}, headless);
    while (display->PollEvent(event)) {
    }
  }
  return 0;
}
