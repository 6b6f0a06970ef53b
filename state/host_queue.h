// The host message queue: 8-byte messages (a code byte and payload) in
// arrival order, in msgList under g_MsgLock. The host's thread fills it; the
// frame loops of the menu and the game screen take at most one message per
// frame into ex_cMultiPlayMsg.
#pragma once

#include <array>
#include <cstddef>

constexpr int kHostMessageSize = 8;
using HostMessage = std::array<char, kHostMessageSize>;

// A flood from a misbehaving host (or an opponent relayed through it) cannot
// grow the queue past this; later messages are dropped until it drains.
constexpr size_t kHostMessageLimit = 1024;

// Appends a message; false when the queue is full.
bool queue_host_message(const HostMessage& message);
// Number of queued messages.
int getMessageCount();
// Clears ex_cMultiPlayMsg[0]; when a message is queued, moves the oldest into
// ex_cMultiPlayMsg.
void getMessage();
// Empties the queue.
void clear_host_messages();

// What a frame loop does once per frame: when a message waits, take it into
// ex_cMultiPlayMsg and return true (then dispatch on ex_cMultiPlayMsg[0]).
bool take_frame_message();
