// The queue behind window.h's messages, shared by every backend: the backend
// posts what its window's events mean and says how it waits for them; the
// queue hands them out in order.
#pragma once

#include "platform/window.h"

namespace plat::messages {

// Adds a message at the end of the queue.
void post(MessageType type, int param);

// Queues kFileDropped for the file at `path`, which droppedFile() gives
// once that message is taken.
void postDroppedFile(const std::string& path);

// True when no message waits.
bool empty();

// True when a kClose waits, so that a second request to close adds nothing.
bool closeWaits();

// Removes and returns the first message; the queue must not be empty.
Message take();

// Forgets every waiting message.
void clear();

// Defined by the backend: gathers the system's events until a message is
// queued. False when none could ever arrive (messageGet then gives kQuit).
bool waitForMessage();

}  // namespace plat::messages
