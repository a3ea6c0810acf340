// The software GL driver keeps a few allocations to the end of the process; leak checks in
// sanitizer builds should report ours, not its.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\nleak:libgallium\nleak:libEGL_mesa\nleak:libGLX_mesa\n";
}
