// Leaks inside system libraries that our code cannot free, for the leak checker of sanitizer
// builds: fontconfig keeps the patterns of every font look-up for the process's life.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
