// The editor program.
#include "StartUp.h"

int main(int argc, char** argv) { return RunEditor(argc, argv); }
