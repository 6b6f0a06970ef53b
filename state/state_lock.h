// The one serialisation path between the host's threads and the frame thread.
//
// The frame thread holds this lock for the whole of every frame; a host call
// that changes game-wide state (purchase, reward, cloud save) takes it too, so
// it lands between two frames and never in the middle of one. The lock is
// recursive because the desktop host answers on the frame thread itself.
#pragma once

#include <mutex>

std::recursive_mutex& g_StateLock();

using StateGuard = std::lock_guard<std::recursive_mutex>;
