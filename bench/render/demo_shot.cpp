// render-demo-shot DIR OUT.png [X Y Z]: draws the demo town seen from (X, Y, Z) (the
// town's start by default) and saves the screen; DIR empty ("") generates an install.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "demo_ids.h"
#include "demo_scene.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: render-demo-shot INSTALL_DIR OUT.png [X Y Z]\n");
    return 2;
  }
  std::string dir = argv[1];
  if (dir.empty()) dir = kv::bench::DemoInstallDirectory();
  kv::demo::Place at = kv::demo::kPlayerStart;
  if (argc >= 6) at = {std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
  kv::bench::DemoScene scene(dir, at.x, at.y, at.z);
  if (!scene.ok()) {
    std::fprintf(stderr, "cannot open the install in %s\n", dir.c_str());
    return 1;
  }
  scene.renderer().Redraw(scene.display());
  if (!kv::platform::SaveSurfacePng(scene.display().Screen(), argv[2])) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
