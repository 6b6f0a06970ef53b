/*
 * Creates the shared lock on first use and returns that same object.
 */
#include "state/state_lock.h"

std::recursive_mutex& g_StateLock() {
  static std::recursive_mutex lock;
  return lock;
}
