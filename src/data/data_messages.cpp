/*
 * Builds the text and title of each box the data-file manager may show. The functions only format;
 * the caller decides whether a box fails start-up, warns or stops the client. Boxes about
 * unopenable files share one title, as do the two mapping errors, and a box with a path or error
 * code splices it into a fixed sentence.
 */
#include "data/data_messages.h"

#include <string>

namespace kv::data {
namespace {

constexpr std::string_view kUnableToOpen = "Unable to open file";
constexpr std::string_view kMmfError = "MMF Error";

// Joins the three pieces in order: "Failed to open '", "art.mul" and "'..." give text beginning
// "Failed to open 'art.mul'".
std::string Quote(std::string_view before, std::string_view value, std::string_view after) {
  std::string text(before);
  text += value;
  text += after;
  return text;
}

}  // namespace

DataError MaxInstallOpenError(std::string_view fileName) {
  return {Quote("Failed to open '", fileName,
                "' from HD using a maximum install.  Either this file is not readable, your "
                "system needs to be rebooted, or the file does not exist and you either need "
                "to reinstall or  switch to a non-maximum install."),
          std::string(kUnableToOpen)};
}

DataError BothFromCdAndHdError(std::string_view fileName) {
  return {Quote("Failed to open '", fileName, "' both from CD and HD."),
          std::string(kUnableToOpen)};
}

DataError MaxInstallWriteError() {
  return {
      "You are using a maximum install, but do not have your CdRomDataPath set to the "
      "installed directory in your kv.cfg file. With a maximum install, this should not "
      "point to your cdrom drive, but instead to the location where the files are "
      "installed.",
      "Error"};
}

DataError CachingError() {
  return {
      "Cache is entirely filled with versioned data.  Please increase your cache size, "
      "or buy an updated cd.",
      "Caching Error"};
}

// The code is the errno value the caller captured after the failed read-only mapping;
// CacheFileError differs only in naming the writable mapping.
DataError MappedFileError(std::string_view path, int code) {
  return {Quote("Failed to open mmf ", path, ": Error " + std::to_string(code) + "."),
          std::string(kMmfError)};
}

DataError CacheFileError(std::string_view path, int code) {
  return {Quote("Failed to open mmf_wr ", path, ": Error " + std::to_string(code) + "."),
          std::string(kMmfError)};
}

DataError OutOfMemoryError(std::string_view path) {
  return {Quote("Out of memory while mapping ", path, "."), "Out of Memory"};
}

// Receives the raw configured value, so a negative or oversized setting is printed as given.
DataError CacheSizeError(int cacheSize) {
  return {"CacheSize " + std::to_string(cacheSize) +
              " in kv.cfg is out of range: the disk cache holds from 1 to 4294 millions of "
              "bytes, or 0 for none. The client runs without a disk cache.",
          "Caching Error"};
}

}  // namespace kv::data
