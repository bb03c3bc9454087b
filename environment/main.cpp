// Program entry. The environment and the batch modes are added by their
// own layers; until then the program only names itself.
#include <cstdio>

int main() {
  std::puts("quorvex " "0.1.0");
  return 0;
}
