# Sourced by ./test and the soak runs: how the sanitizer build's programs run here.
# Mesa's software renderer draws on worker threads that are still winding down when the leak
# checker stops the process at exit, which makes the checker crash; draw on the calling thread.
export LP_NUM_THREADS=0
# The JVM takes SIGSEGV for its own null checks, and keeps allocations for the whole process.
# The leak checker misreads the thread-local blocks of libraries loaded at run time (the GL
# driver's) and crashes in its tracer at exit ("Tracer caught signal 11"); it leaves those
# blocks unscanned when it does not track them.
export ASAN_OPTIONS=handle_segv=0:detect_leaks=1:allow_user_segv_handler=1:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
