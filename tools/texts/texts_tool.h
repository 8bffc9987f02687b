#pragma once
// wuxing-texts: the game's texts (every text asset its content registers) as tables for
// translators.
//   export FILE                  the game's texts to FILE (.csv or .json)
//   import FROM TO               the table FROM into the table file TO (either format), after
//                                checking its keys against the game's texts
//   missing [FILE] [--language NAME]
//                                the keys without a text in the language (English by default),
//                                of FILE or of the game's texts
//   trophies FOLDER              the trophy language files (TROP_<language>.SFM), one per
//                                language, with the medals' names and details
// A table file written over keeps its previous version beside it (".bak").
#include <cstdio>
#include <string>
#include <vector>

namespace wx {

inline constexpr const char* kTextsToolUsage =
    "usage: wuxing-texts export FILE\n"
    "       wuxing-texts import FROM TO\n"
    "       wuxing-texts missing [FILE] [--language NAME]\n"
    "       wuxing-texts trophies FOLDER\n"
    "FILE, FROM and TO are tables of texts: .csv or .json by their extension.\n";

// The exit status: 0 done, 1 failed, 2 bad arguments.
int RunTextsTool(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);

}  // namespace wx
