#pragma once
// Dice rolls from the world's random source.
namespace wx {

struct Dice {
  // One roll: uniform from 1 to numFaces (the integer range from 1 included to numFaces + 1
  // excluded).
  static int DX(int numFaces);
  // The sum of numDices rolls, kept within the int range; 0 when numDices <= 0.
  static int DX(int numFaces, int numDices);
  static int D4() { return DX(4); }
  static int D4(int numDices) { return DX(4, numDices); }
  static int D6() { return DX(6); }
  static int D6(int numDices) { return DX(6, numDices); }
  static int D8() { return DX(8); }
  static int D8(int numDices) { return DX(8, numDices); }
  static int D12() { return DX(12); }
  static int D12(int numDices) { return DX(12, numDices); }
  static int D20() { return DX(20); }
  static int D20(int numDices) { return DX(20, numDices); }
};

}  // namespace wx
