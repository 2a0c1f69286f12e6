#pragma once
// `kelvane-data export --home DIR --out DIR KIND RANGE [--sheet NAME] [--hue H]
// [--scale N]`: PNG pictures of a data install, one file per picture or, with --sheet,
// one contact sheet; optionally recoloured through a hue and enlarged.
//   KIND    land | static | gump | texture | anim | font | unifont | hues
//   RANGE   N or FIRST-LAST (decimal or 0x hex); for anim BODY[:ACTION[:DIRECTION]]
namespace kv::artgen {

// argv[0] is the program; an "export" word before the options is skipped.
// Returns the process exit status (0 on success, 1 on a usage or data error).
int RunExport(int argc, char** argv);

}  // namespace kv::artgen
