#pragma once
// DeviceId: the device's unique identifier, a random 128-bit id written as 32 lower-case hex
// digits. It is made once, kept in the data folder's file "device-id" and read back from then
// on. It says nothing about the machine: it is not derived from any hardware or system id.
//
// A missing or malformed file gets a fresh id written over it. When the folder cannot be written
// the id still holds for the rest of the process (and a warning says it will change next time).
#include <string>
#include <string_view>

namespace dr {

class DataFolder;

class DeviceId {
public:
  static constexpr const char* kFileName = "device-id";

  static std::string get(const DataFolder& folder);
  static bool isValid(std::string_view id);
  // A new random id (from the system's entropy source).
  static std::string generate();
};

} // namespace dr
