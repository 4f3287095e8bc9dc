#include "screens/instructions.h"

#include "shell/startup.h"

namespace vx {

Sprite* instructionPages[6] = {};

namespace {

constexpr const char* kPagePaths[6] = {
    "pics/options/in/in1.bmp", "pics/options/in/in2.bmp", "pics/options/in/in3.bmp",
    "pics/options/in/in4.bmp", "pics/options/in/in5.bmp", "pics/options/in/in6.bmp",
};

}  // namespace

void createInstructionPages() {
  destroyInstructionPages();
  for (int i = 0; i < 6; ++i) {
    Sprite* page = new Sprite(&displayDevice, kPagePaths[i], 779, 353, 1);
    page->setPosition(0, 0);
    page->setColorKey(0);
    instructionPages[i] = page;
  }
}

void destroyInstructionPages() {
  for (Sprite*& page : instructionPages) {
    delete page;
    page = nullptr;
  }
}

}  // namespace vx
