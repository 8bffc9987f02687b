#include <cstdio>
int main() { std::puts("wuxing"); return 0; }
