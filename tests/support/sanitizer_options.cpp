// The sanitizer build's settings for every test program and the icon tool
// the build runs, built into them so that they hold however they are
// started: by ctest, for ctest's discovery of its tests, or by hand.
// (ctest's ENVIRONMENT cannot carry them: the test discovery passes on only
// the first variable of a list.) Memory still held
// at exit that nothing points to fails the run, unless every frame that made
// it lies in a system library that tools/lsan.supp names. Settings given in
// ASAN_OPTIONS or LSAN_OPTIONS still win.

extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1";
}

extern "C" const char* __lsan_default_options()
{
    return "suppressions=" PIXMOOR_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
