#pragma once
// How a saved picture looks: --legend inside|outside, --theme classic|light.

namespace CLI {
class App;
}

namespace tavo {

struct PictureLook {
  bool legendOutside = false;
  bool light = false;
};

// --legend and --theme, for every command that saves a picture.
void AddLookOptions(CLI::App& command, PictureLook& look);

}  // namespace tavo
