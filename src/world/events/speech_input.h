#pragma once
// What the window input asks of the speech entry line. Each default does nothing, so
// the input works before the text subsystem exists.
namespace kv::world {

class SpeechInput {
 public:
  virtual ~SpeechInput() = default;
  // Text has been typed and not yet sent.
  virtual bool HasText() const { return false; }
  virtual void TypeChar(char16_t /*c*/) {}
  virtual void RecallLastLine() {}
};

}  // namespace kv::world
