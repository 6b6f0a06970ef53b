#include "state/save_files.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/bounded_read.h"
#include "engine/clock.h"
#include "engine/file_utils.h"
#include "state/codes.h"
#include "state/globals.h"
#include "state/host_bridge.h"
#include "state/host_calls.h"
#include "state/text_tables.h"
#include "state/uuid.h"

namespace {

// Low byte first whatever the machine's byte order: 0x1234 in 2 bytes becomes 34 12.
void put_le(uint8_t* p, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint64_t get_le(const uint8_t* p, int n) {
  uint64_t v = 0;
  for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return v;
}

std::string& build_path(std::string& global, const char* name) {
  if (global.empty()) global = engine::FileUtils::instance().writable_path() + name;
  return global;
}

// Overlays the file's bytes on `buffer` (which holds the current values), so
// a short file replaces only what it holds. Anything in the data folder that
// is no regular file (a FIFO or a folder under a save file's name) counts as
// missing instead of holding up the start.
bool read_into(const std::string& path, uint8_t* buffer, int size) {
  const engine::BoundedRead read = engine::read_bounded(path, static_cast<size_t>(size));
  if (!read.ok) return false;
  std::memcpy(buffer, read.data.data(), read.data.size());
  return true;
}

// The player hears of it when saving starts to fail (a full disk, a folder
// that became read-only), and again at most once a minute while it keeps
// failing. Nothing is queued: every change writes its file again, so saving
// resumes by itself at the first change after the folder takes files again.
constexpr int64_t kSaveFailureRepeat = 60;

void note_save(bool written) {
  if (written) {
    g_bSaveFailing = false;
    return;
  }
  const int64_t now = engine::clock::wall_seconds();
  if (g_bSaveFailing && engine::clock::seconds_between(g_lSaveFailureToast, now) < kSaveFailureRepeat) return;
  g_bSaveFailing = true;
  g_lSaveFailureToast = now;
  doToastMessage(host_text(kHostSaveFailed));
}

bool write_out(const std::string& path, const uint8_t* buffer, int size) {
  if (path.empty()) return false;
  const bool written = write_file_atomically(path, buffer, static_cast<size_t>(size));
  note_save(written);
  return written;
}

// unpack_time reads the same offsets: two 8-byte times at 0 and 8, the index at 16 and the stars
// at 18, 19 bytes in all.
void pack_time(uint8_t* b) {
  put_le(b, static_cast<uint64_t>(ex_lSpinTime), 8);
  put_le(b + 8, static_cast<uint64_t>(ex_lTreasureTime), 8);
  put_le(b + 16, static_cast<uint16_t>(ex_nTreasureIdx), 2);
  b[18] = static_cast<uint8_t>(ex_cTreasureStar);
}

// A saved time outside the clock's range (a damaged file, a clock once set to
// the end of its range) reads as no time saved.
int64_t saved_time(uint64_t raw) {
  const auto seconds = static_cast<int64_t>(raw);
  return engine::clock::in_range(seconds) ? seconds : 0;
}

void unpack_time(const uint8_t* b) {
  ex_lSpinTime = saved_time(get_le(b, 8));
  ex_lTreasureTime = saved_time(get_le(b + 8, 8));
  ex_nTreasureIdx = static_cast<int16_t>(get_le(b + 16, 2));
  ex_cTreasureStar = static_cast<int8_t>(b[18]);
}

// Gold takes bytes 0 to 3, item k starts at 4 + 2k, and the score takes 14 to 17. Item 4 ends at
// byte 13, so a sixth item would run into the score; unpack_item must keep the same offsets.
void pack_item(uint8_t* b) {
  put_le(b, static_cast<uint32_t>(ex_nGold), 4);
  for (int k = 0; k < kItemCount; ++k) put_le(b + 4 + 2 * k, static_cast<uint16_t>(ex_nItem[k]), 2);
  put_le(b + 14, static_cast<uint32_t>(ex_nArcdScore), 4);
}

void unpack_item(const uint8_t* b) {
  ex_nGold = static_cast<int32_t>(get_le(b, 4));
  for (int k = 0; k < kItemCount; ++k) ex_nItem[k] = static_cast<int16_t>(get_le(b + 4 + 2 * k, 2));
  ex_nArcdScore = static_cast<int32_t>(get_le(b + 14, 4));
}

// Five groups of 8, 4, 4, 4 and 12 hexadecimal digits joined by dashes, then
// zeros: anything else (an empty or damaged file) holds no identifier.
bool holds_identifier(const uint8_t* b) {
  for (int i = 0; i < 36; ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // A zero byte is neither a dash nor a hexadecimal digit, so a file cut short fails here.
    if (dash ? b[i] != '-' : !std::isxdigit(b[i])) return false;
  }
  return b[36] == 0;
}

void send_snapshot(const char* method) {
  Snapshot s = make_snapshot();
  host_call(
      method, "([I[B)V",
      {std::vector<int32_t>(s.numbers.begin(), s.numbers.end()), std::vector<int8_t>(s.bytes.begin(), s.bytes.end())});
}

}  // namespace

bool infoRead() {
  uint8_t b[kInfoSize];
  std::memcpy(b, ex_cInfo, kInfoSize);
  if (!read_into(build_path(g_strInfoName, kInfoFile), b, kInfoSize)) return false;
  std::memcpy(ex_cInfo, b, kInfoSize);
  return true;
}

bool infoWrite() { return write_out(g_strInfoName, reinterpret_cast<const uint8_t*>(ex_cInfo), kInfoSize); }

bool probRead() {
  std::vector<uint8_t> b(kProbSize);
  std::memcpy(b.data(), ex_cProb, kProbSize);
  if (!read_into(build_path(g_strProbName, kProbFile), b.data(), kProbSize)) return false;
  std::memcpy(ex_cProb, b.data(), kProbSize);
  return true;
}

bool probWrite(bool send) {
  // A failed write ends here, so the host is not sent progress that was not saved.
  if (!write_out(g_strProbName, reinterpret_cast<const uint8_t*>(ex_cProb), kProbSize)) return false;
  if (send) doInfoChange();
  return true;
}

bool timeRead() {
  uint8_t b[kTimeSize];
  pack_time(b);
  if (!read_into(build_path(g_strTimeName, kTimeFile), b, kTimeSize)) return false;
  unpack_time(b);
  return true;
}

bool timeWrite() {
  uint8_t b[kTimeSize];
  pack_time(b);
  return write_out(g_strTimeName, b, kTimeSize);
}

bool itemscoreRead() {
  uint8_t b[kItemSize];
  pack_item(b);
  if (!read_into(build_path(g_strItemName, kItemFile), b, kItemSize)) return false;
  unpack_item(b);
  return true;
}

bool itemscoreWrite(bool send, bool versus) {
  uint8_t b[kItemSize];
  pack_item(b);
  if (!write_out(g_strItemName, b, kItemSize)) return false;
  if (send) {
    // The versus flag only picks the host method; the snapshot has the same content either way.
    if (versus)
      doMultiPlayResult();
    else
      doInfoChange();
  }
  return true;
}

bool uuidInforead() {
  // Cleared first, so a failed read leaves an empty text and no old identifier.
  std::memset(ex_szUuid, 0, sizeof ex_szUuid);
  uint8_t b[kUuidSize] = {};
  if (!read_into(build_path(g_strUuidInfoName, kUuidFile), b, kUuidSize)) return false;
  if (!holds_identifier(b)) return false;  // counts as missing: a new one is made
  std::memcpy(ex_szUuid, b, kUuidSize);
  ex_szUuid[kUuidSize - 1] = 0;  // the text always ends inside the buffer
  return true;
}

bool uuidInfoWrite() {
  std::memset(ex_szUuid, 0, sizeof ex_szUuid);
  M_Create_UUID(ex_szUuid);
  return write_out(g_strUuidInfoName, reinterpret_cast<const uint8_t*>(ex_szUuid), kUuidSize);
}

// Defaults come first because the reads overlay them and a missing progress file is created from
// them. The search for the current stage comes last, once the progress file is in.
void load_global_state() {
  ex_bFirst = false;
  ex_cPopup = popup_id::none;
  ex_sndTime = engine::clock::processor_ticks();
  ex_cProb[0] = kProbCurrent;
  std::memset(ex_cProb + 1, kProbLocked, kStageCount - 1);
  ex_nProbIdx = 0;

  if (!infoRead()) {
    infoWrite();
    ex_bFirst = true;
  } else if (ex_cInfo[3] < 10) {
    // Counts starts up to 10: 9 becomes 10, while 10 and the sign-in value 100 stay.
    ex_cInfo[3] += 1;
    infoWrite();
  }
  if (!probRead()) probWrite(false);
  if (!timeRead()) timeWrite();
  if (!itemscoreRead()) itemscoreWrite(false, false);
  if (!uuidInforead()) uuidInfoWrite();

  // Stands when no stage is current, as when all are cleared.
  ex_nProbIdx = kStageCount - 1;
  for (int i = 0; i < kStageCount; ++i) {
    if (ex_cProb[i] == kProbCurrent) {
      ex_nProbIdx = static_cast<int16_t>(i);
      break;
    }
  }
}

// The positions must agree with merge_numbers, merge_flags and merge_progress, which read them
// back: score, gold, then items; three info bytes, then progress from byte 3.
Snapshot make_snapshot() {
  Snapshot s;
  s.numbers[0] = ex_nArcdScore;
  s.numbers[1] = ex_nGold;
  for (int k = 0; k < kItemCount; ++k) s.numbers[2 + k] = ex_nItem[k];
  s.bytes[0] = ex_cInfo[2];
  s.bytes[1] = ex_cInfo[3];
  s.bytes[2] = ex_cInfo[4];
  std::memcpy(s.bytes.data() + 3, ex_cProb, kStageCount);
  return s;
}

void doInfoChange() { send_snapshot("doInfoChange"); }
void doMultiPlayResult() { send_snapshot("doMultiPlayResult"); }
void doArcdPlayResult() { send_snapshot("doArcdPlayResult"); }
