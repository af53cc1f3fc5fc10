#include <cstdio>
int main() { std::puts("soulshot"); return 0; }
