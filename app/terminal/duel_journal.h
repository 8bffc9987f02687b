#pragma once
// The duel's journal and the names it gives the creatures live with the duel scene.
#include "game/duel_journal.h"
