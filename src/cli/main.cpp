#include <cstdio>
int main() { std::puts("quodex-cli"); return 0; }
