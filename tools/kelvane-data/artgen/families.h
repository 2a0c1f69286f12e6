#pragma once
// The generators of each file family; each adds its pictures to the art set.
#include "art_set.h"

namespace kv::artgen {

void AddLandArt(ArtSet& set);
void AddTextures(ArtSet& set);
void AddBuildingArt(ArtSet& set);
void AddNatureArt(ArtSet& set);
void AddFurnitureArt(ArtSet& set);
void AddItemArt(ArtSet& set);
void AddCursorArt(ArtSet& set);
void AddBackgroundGumps(ArtSet& set);
void AddLoginGumps(ArtSet& set);
void AddWindowGumps(ArtSet& set);
void AddBookGumps(ArtSet& set);
void AddSpellArt(ArtSet& set);
void AddContainerGumps(ArtSet& set);
void AddPaperdollGumps(ArtSet& set);
void AddSignGumps(ArtSet& set);
void AddAnimations(ArtSet& set);

}  // namespace kv::artgen
