// The program's one window and its message queue.
//
// The shell runs a message loop over these calls: messages are taken from the
// queue between frames and handed to the shell's window procedure. Everything
// but the few messages below reaches the program through the input devices.
#pragma once

#include <string>

namespace plat {

enum class MessageType {
  kActivate,       // param: 1 the program became active, 0 it lost the focus
  kEscapeKeyDown,  // the Escape key went down (never sent for key repeat)
  kPlayerAway,     // the player turned away (a page hidden or left): a game in play pauses;
                   // sent only where the program keeps running out of sight (the browser)
  kFileDropped,    // a file was dropped on the window: droppedFile() names it
  kClose,          // the window was asked to close
  kDestroy,        // the window is gone
  kQuit,           // leave the message loop; param is the exit code
};

struct Message {
  MessageType type;
  int param;
};

// Creates the window titled `title`, hidden until the display opens, with no
// visible mouse cursor. Returns false when no window system is available.
bool windowCreate(const char* title);

// Destroys the window and queues kDestroy (what closing a window does).
void windowDestroy();

// True when a message waits. Gathers pending system events first.
bool messagePending();

// Removes and returns the next message, waiting for one if none is queued.
Message messageGet();

// Blocks until a message waits.
void messageWait();

// Queues kQuit with `exitCode`.
void messagePostQuit(int exitCode);

// Queues kClose.
void messagePostClose();

// The path of the file of the last kFileDropped taken from the queue, for the
// program to read with the file calls; empty before any.
std::string droppedFile();

// True when Escape is held now or was pressed since the previous call.
bool escapeKeyPolled();

}  // namespace plat
