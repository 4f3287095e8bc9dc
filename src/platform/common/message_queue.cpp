// The window's message queue, and the calls of window.h that only use it.
#include "platform/common/message_queue.h"

#include <deque>
#include <string>

namespace plat {
namespace {

std::deque<Message> queue;
// The paths of the kFileDropped messages waiting in the queue, in order: a
// drop of several files queues one message per file, each naming its own.
std::deque<std::string> waitingDrops;
std::string dropped;  // that of the last kFileDropped taken

}  // namespace

void messages::post(MessageType type, int param) {
  queue.push_back(Message{type, param});
}

void messages::postDroppedFile(const std::string& path) {
  waitingDrops.push_back(path);
  post(MessageType::kFileDropped, 0);
}

std::string droppedFile() {
  return dropped;
}

bool messages::empty() {
  return queue.empty();
}

bool messages::closeWaits() {
  for (const Message& message : queue) {
    if (message.type == MessageType::kClose) return true;
  }
  return false;
}

Message messages::take() {
  const Message message = queue.front();
  queue.pop_front();
  if (message.type == MessageType::kFileDropped && !waitingDrops.empty()) {
    dropped = std::move(waitingDrops.front());
    waitingDrops.pop_front();
  }
  return message;
}

void messages::clear() {
  queue.clear();
  waitingDrops.clear();
}

Message messageGet() {
  // Without a way for messages to arrive: leave the loop.
  if (!messages::waitForMessage()) return Message{MessageType::kQuit, 0};
  return messages::take();
}

void messagePostQuit(int exitCode) {
  messages::post(MessageType::kQuit, exitCode);
}

void messagePostClose() {
  messages::post(MessageType::kClose, 0);
}

}  // namespace plat
