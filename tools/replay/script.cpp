/*
 * Turns the text of a replay script into a list of commands sorted by frame. The parser goes line
 * by line: it cuts off the comment, reads the frame and the command word, then the arguments that
 * word calls for, and gives up at the first malformed line. Key names are resolved through a table
 * built once, on first use. One line can yield two commands and lines may stand in any frame
 * order, so the sort comes last.
 */
#include "script.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <sstream>

#include "platform/keycodes.h"

namespace replay {

namespace {

const std::map<std::string, uint8_t>& keyNames() {
  static const std::map<std::string, uint8_t> names = [] {
    std::map<std::string, uint8_t> n = {
        {"ESCAPE", plat::kKeyEscape},
        {"BACK", plat::kKeyBack},
        {"TAB", plat::kKeyTab},
        {"RETURN", plat::kKeyReturn},
        {"SPACE", plat::kKeySpace},
        {"LEFT", plat::kKeyLeft},
        {"RIGHT", plat::kKeyRight},
        {"UP", plat::kKeyUp},
        {"DOWN", plat::kKeyDown},
        {"LSHIFT", plat::kKeyLeftShift},
        {"RSHIFT", plat::kKeyRightShift},
        {"LCONTROL", plat::kKeyLeftControl},
        {"RCONTROL", plat::kKeyRightControl},
        {"LMENU", plat::kKeyLeftAlt},
        {"RMENU", plat::kKeyRightAlt},
        {"HOME", plat::kKeyHome},
        {"END", plat::kKeyEnd},
        {"PRIOR", plat::kKeyPageUp},
        {"NEXT", plat::kKeyPageDown},
        {"INSERT", plat::kKeyInsert},
        {"DELETE", plat::kKeyDelete},
        {"MINUS", plat::kKeyMinus},
        {"EQUALS", plat::kKeyEquals},
        {"COMMA", plat::kKeyComma},
        {"PERIOD", plat::kKeyPeriod},
        {"SLASH", plat::kKeySlash},
        {"NUMPADENTER", plat::kKeyPadEnter},
    };
    const char* letters = "QWERTYUIOPASDFGHJKLZXCVBNM";
    // Must stay in the same order as the string above, since the loop pairs them by index and
    // stops only at the string's end. A letter added there without a code here would read past
    // this array.
    const uint8_t letterCodes[] = {
        plat::kKeyQ, plat::kKeyW, plat::kKeyE, plat::kKeyR, plat::kKeyT, plat::kKeyY, plat::kKeyU,
        plat::kKeyI, plat::kKeyO, plat::kKeyP, plat::kKeyA, plat::kKeyS, plat::kKeyD, plat::kKeyF,
        plat::kKeyG, plat::kKeyH, plat::kKeyJ, plat::kKeyK, plat::kKeyL, plat::kKeyZ, plat::kKeyX,
        plat::kKeyC, plat::kKeyV, plat::kKeyB, plat::kKeyN, plat::kKeyM};
    for (int i = 0; letters[i]; ++i) n[std::string(1, letters[i])] = letterCodes[i];
    // Relies on the codes of 1 to 9 being consecutive: "5" gets kKey1 + 4. Zero is outside that
    // run and is set by itself.
    for (int d = 1; d <= 9; ++d) n[std::to_string(d)] = uint8_t(plat::kKey1 + d - 1);
    n["0"] = plat::kKey0;
    // F1 to F10 are counted up from kKeyF1 in the same way; F11 and F12 take their own constants
    // instead of continuing the count.
    for (int f = 1; f <= 10; ++f) n["F" + std::to_string(f)] = uint8_t(plat::kKeyF1 + f - 1);
    n["F11"] = plat::kKeyF11;
    n["F12"] = plat::kKeyF12;
    return n;
  }();
  return names;
}

// Leaves *value untouched when the word is neither of the two; the match is exact, including case.
bool parseOnOff(const std::string& word, const char* on, const char* off, int* value) {
  if (word == on)
    *value = 1;
  else if (word == off)
    *value = 0;
  else
    return false;
  return true;
}

}  // namespace

// Case matters: "SPACE" is found, "space" gives nothing.
std::optional<uint8_t> keyCodeByName(const std::string& name) {
  auto it = keyNames().find(name);
  if (it == keyNames().end()) return std::nullopt;
  return it->second;
}

std::optional<Script> parseScript(const std::string& text, std::string* error) {
  Script script;
  std::istringstream lines(text);
  std::string raw;
  int lineNumber = 0;
  while (std::getline(lines, raw)) {
    ++lineNumber;
    // Without a '#', find returns npos and substr keeps the whole line. A '#' cuts anywhere, so a
    // path cannot contain one.
    const std::string content = raw.substr(0, raw.find('#'));
    std::istringstream in(content);
    std::string frameWord, name;
    if (!(in >> frameWord)) continue;  // blank or comment
    // Writes through error unchecked, so the caller must pass a valid pointer. The message quotes
    // the raw line, comment included.
    auto fail = [&](const std::string& why) {
      *error = "line " + std::to_string(lineNumber) + ": " + why + ": " + raw;
      return std::nullopt;
    };
    Command c;
    c.line = lineNumber;
    const char* end = frameWord.data() + frameWord.size();
    auto [stop, problem] = std::from_chars(frameWord.data(), end, c.frame);
    // The whole word must be a number: "12x" stops at the x and is rejected, as is a value too
    // large for int64_t.
    if (problem != std::errc() || stop != end || c.frame < 0) return fail("bad frame number");
    if (!(in >> name)) return fail("missing command");
    std::string w1, w2;
    if (name == "down" || name == "up" || name == "tap") {
      // A tap starts out as a key down; its key up is added once the line has passed all checks.
      c.op = name == "up" ? Op::kKeyUp : Op::kKeyDown;
      if (!(in >> w1)) return fail("missing key");
      auto code = keyCodeByName(w1);
      if (!code) return fail("unknown key '" + w1 + "'");
      c.a = *code;
    } else if (name == "mouse" || name == "joy") {
      c.op = name == "mouse" ? Op::kMouse : Op::kJoy;
      if (!(in >> c.a >> c.b)) return fail("expected two numbers");
      if (c.op == Op::kJoy && (std::abs(c.a) > 1000 || std::abs(c.b) > 1000))
        return fail("joystick position out of -1000..1000");
    } else if (name == "button") {
      c.op = Op::kButton;
      if (!(in >> w1 >> w2)) return fail("expected a button and down or up");
      if (w1 == "left")
        c.a = 0;
      else if (w1 == "right")
        c.a = 1;
      else if (w1 == "middle")
        c.a = 2;
      else
        return fail("unknown button '" + w1 + "'");
      if (!parseOnOff(w2, "down", "up", &c.b)) return fail("expected down or up");
    } else if (name == "joybutton") {
      c.op = Op::kJoyButton;
      // Kept as 1 or 2, unlike the mouse buttons above, which are numbered from 0.
      if (!(in >> c.a >> w2) || (c.a != 1 && c.a != 2)) return fail("expected 1 or 2");
      if (!parseOnOff(w2, "down", "up", &c.b)) return fail("expected down or up");
    } else if (name == "focus") {
      c.op = Op::kFocus;
      if (!(in >> w1) || !parseOnOff(w1, "on", "off", &c.a)) return fail("expected on or off");
    } else if (name == "lose-display") {
      c.op = Op::kLoseDisplay;
    } else if (name == "close") {
      c.op = Op::kClose;
    } else if (name == "drop") {
      c.op = Op::kDrop;
      // Reading stops at white space, so a path with a space leaves its second part for the check
      // for extra words, which rejects the line.
      if (!(in >> c.path)) return fail("missing path");
    } else if (name == "shot") {
      c.op = Op::kShot;
      if (!(in >> c.path)) return fail("missing path");
    } else if (name == "level") {
      c.op = Op::kLevel;
      if (!(in >> c.a) || c.a < 1 || c.a > 36) return fail("expected a level from 1 to 36");
    } else if (name == "state") {
      c.op = Op::kState;
    } else {
      return fail("unknown command '" + name + "'");
    }
    if (in >> w1) return fail("unexpected '" + w1 + "'");
    script.commands.push_back(c);
    if (name == "tap") {  // released in the next frame
      // push_back stored a copy, so c can be reused: "10 tap SPACE" gives a key down at frame 10
      // and a key up at 11.
      c.op = Op::kKeyUp;
      c.frame += 1;
      script.commands.push_back(c);
    }
  }
  // The sort must be stable to keep script order within a frame. With "10 tap SPACE" followed by
  // "11 down SPACE", the release at 11 still comes before the new press.
  std::stable_sort(script.commands.begin(), script.commands.end(),
                   [](const Command& x, const Command& y) { return x.frame < y.frame; });
  return script;
}

}  // namespace replay
