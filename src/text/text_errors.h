#pragma once
// Where the language texts report bad files. The text library never ends the process:
// after a fatal report the operation that made it returns failure, and the application
// decides what a fatal report means (a message box and exit status 1).
#include <string_view>

namespace kv::text {

class TextErrors {
 public:
  virtual ~TextErrors() = default;
  // Something odd that the reader stepped over; reading goes on.
  virtual void Warn(std::string_view text, std::string_view title) = 0;
  // The file cannot be used; the operation that reports it fails.
  virtual void Fatal(std::string_view text, std::string_view title) = 0;
};

// Drops every report: for callers that only care whether an operation succeeded.
class SilentTextErrors final : public TextErrors {
 public:
  void Warn(std::string_view, std::string_view) override {}
  void Fatal(std::string_view, std::string_view) override {}
};

}  // namespace kv::text
