#pragma once

#include <functional>

namespace toolkit {

// What a menu or an entry screen calls when F1 is pressed, with the topic of
// the highlighted item or current field; topic 0 means there is no help for it.
using HelpHook = std::function<void(int topic)>;

}  // namespace toolkit
