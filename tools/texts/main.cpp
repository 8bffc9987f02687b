/*
 * Hands the arguments, without the program's name, to RunTextsTool.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "tools/texts/texts_tool.h"

int main(int argc, char** argv) {
  return wx::RunTextsTool(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
}
