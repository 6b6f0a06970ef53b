// The five save files in the writable directory. Every multi-byte field is
// little-endian and packed; no file has a header or checksum. Each read
// returns true when the file opened; a short file replaces only the bytes it
// holds. Each write returns false when the path is not built yet or the file
// cannot be written, and leaves the in-memory state alone.
#pragma once

#include <array>
#include <cstdint>

constexpr const char* kInfoFile = "vantorInfo.dat";
constexpr const char* kProbFile = "vantorProb.dat";
constexpr const char* kTimeFile = "vantorTime.dat";
constexpr const char* kItemFile = "vantorItem.dat";
constexpr const char* kUuidFile = "vantoruuid.dat";
constexpr int kInfoSize = 5, kProbSize = 5000, kTimeSize = 19, kItemSize = 18, kUuidSize = 38;

bool infoRead();
bool infoWrite();
bool probRead();
bool probWrite(bool send);
bool timeRead();
bool timeWrite();
bool itemscoreRead();
bool itemscoreWrite(bool send, bool versus);
bool uuidInforead();
bool uuidInfoWrite();

// Start-up: initial values, then each file read or created with its defaults,
// then the current stage.
void load_global_state();

// The progress snapshot sent to the host and merged back from it.
struct Snapshot {
  std::array<int32_t, 7> numbers{};
  std::array<int8_t, 5003> bytes{};
};
Snapshot make_snapshot();
void doInfoChange();
void doMultiPlayResult();
void doArcdPlayResult();
