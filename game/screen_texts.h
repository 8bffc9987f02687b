#pragma once
// The texts of the front ends' own screens and notices (the terminal too small for the game, a
// save that failed, damaged data kept aside), kept in the folder "Texts/Screen" in English and
// Chinese and shown in the current language. Without the game's content registered, a text reads
// as its English wording.
#include <string>

#include "engine/resources.h"
#include "engine/storage_notices.h"

namespace wx {

void RegisterScreenTexts(engine::Resources& resources);

// "Terminal too small", then "needs 80x24, is 79x24".
std::string TooSmallTitle();
std::string TooSmallSizes(int neededColumns, int neededRows, int columns, int rows);
// "save.dat could not be saved: its folder cannot be written", "save.dat could not be saved: the
// disk is full", "save.dat could not be saved" (for any other cause), "save.dat was damaged: kept
// as save.dat.bad".
std::string NoticeText(const engine::StorageNotice& notice);

}  // namespace wx
