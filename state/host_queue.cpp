#include "state/host_queue.h"

#include <cstring>
#include <mutex>

#include "state/globals.h"

bool queue_host_message(const HostMessage& message) {
  std::lock_guard<std::mutex> lock(g_MsgLock);
  if (msgList.size() >= kHostMessageLimit) return false;
  msgList.push_back(message);
  return true;
}

int getMessageCount() {
  std::lock_guard<std::mutex> lock(g_MsgLock);
  return static_cast<int>(msgList.size());
}

void getMessage() {
  std::lock_guard<std::mutex> lock(g_MsgLock);
  ex_cMultiPlayMsg[0] = 0;
  if (msgList.empty()) return;
  std::memcpy(ex_cMultiPlayMsg, msgList.front().data(), kHostMessageSize);
  msgList.pop_front();
}

void clear_host_messages() {
  std::lock_guard<std::mutex> lock(g_MsgLock);
  msgList.clear();
}

bool take_frame_message() {
  // Count and take under one lock, so a language call emptying the queue in
  // between cannot make the frame take a message that is no longer there.
  std::lock_guard<std::mutex> lock(g_MsgLock);
  if (msgList.empty()) return false;
  std::memcpy(ex_cMultiPlayMsg, msgList.front().data(), kHostMessageSize);
  msgList.pop_front();
  return true;
}
