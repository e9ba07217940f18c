// SPDX-License-Identifier: MIT
// Preloaded into orbit-sprint by first_frame.py: writes to $OS_FIRST_FRAME_OUT how long after
// $OS_FIRST_FRAME_T0 (CLOCK_MONOTONIC, ns, taken just before the exec) a window's first frame reached the
// screen, and ends the program there. Headless it notes the last frame's end (its closing flush) at exit,
// for a run of one frame. It wraps only SDL's own calls, so every build of the game is measured alike.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static long long lastFlushNs = -1;

static long long sinceStart(void) {
    const char* t0 = getenv("OS_FIRST_FRAME_T0");
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec - (t0 ? atoll(t0) : 0);
}

static void report(const char* what, long long ns) {
    const char* path = getenv("OS_FIRST_FRAME_OUT");
    FILE* f = path ? fopen(path, "w") : NULL;
    if (!f) return;
    fprintf(f, "%s %lld\n", what, ns);
    fclose(f);
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    report("present", sinceStart());
    _exit(0);  // the rest of the run is not what is measured
}

int SDL_RenderFlush(void* renderer) {
    static int (*real)(void*);
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderFlush");
    const int r = real(renderer);
    lastFlushNs = sinceStart();
    return r;
}

__attribute__((destructor)) static void atEnd(void) {
    if (lastFlushNs >= 0) report("flush", lastFlushNs);
}
