# Sourced by ./test and the soak runs: how the sanitizer build's programs run here. The
# sanitizers' own settings and the leak suppressions are built into each program
# (cmake/SanitizerDefaults.cpp.in).
# Mesa's software renderer draws on worker threads that are still winding down when the leak
# checker stops the process at exit, which makes the checker crash; draw on the calling thread.
export LP_NUM_THREADS=0
