#pragma once
// What the data-file manager tells the player, and the channel it tells it through.
// Start-up failures come back as values; failures during play go to a reporter.
#include <string>
#include <string_view>

namespace kv::data {

// A message box: its text and its title.
struct DataError {
  std::string text;
  std::string title;
};

class DataReporter {
 public:
  virtual ~DataReporter() = default;
  // A box the player sees; the client goes on running.
  virtual void Warn(const DataError& error) = 0;
  // The client must exit with status 1 once this box has been shown.
  virtual void Stop(const DataError& error) = 0;
};

DataError MaxInstallOpenError(std::string_view fileName);
DataError BothFromCdAndHdError(std::string_view fileName);
DataError MaxInstallWriteError();
DataError CachingError();
DataError MappedFileError(std::string_view path, int code);
DataError CacheFileError(std::string_view path, int code);
DataError OutOfMemoryError(std::string_view path);
DataError CacheSizeError(int cacheSize);

}  // namespace kv::data
