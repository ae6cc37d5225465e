#include <cstdio>
int main() { std::puts("skyhangar: under construction"); return 0; }
