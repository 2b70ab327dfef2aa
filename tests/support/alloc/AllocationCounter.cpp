/*
 * Stands in for the C allocation functions and the global operator new and delete, tallies the
 * allocating calls of threads that have a counter running, and lets glibc do the real work. The
 * tally is one running total per thread that is never set back; an AllocationCounter only
 * remembers where it started and stopped, so counters can nest. Since that state is thread-local,
 * a counter has to be read, stopped and destroyed on the thread that made it.
 */
#include "tests/support/alloc/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <new>

// glibc's own allocator under its internal names: the replacements below count, then hand over.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
void __libc_free(void* p);
}

namespace {

// Per thread, and plain (no constructor): the first allocations of a thread run before anything
// could initialise it.
thread_local size_t tAllocations = 0;
// How many counters are running on this thread, not a flag: an inner counter that stops leaves the
// outer one counting.
thread_local int tCounting = 0;
// Set while trace() works. backtrace can allocate on its first use, and without this flag that
// would be counted and would enter trace() again.
thread_local bool tTracing = false;
// GH_ALLOC_TRACE=1: the call stack of every allocation counted goes to stderr, to find where
// they come from (symbols need the functions exported: shared libraries, or -rdynamic).
int gTrace = -1;

void trace() {
    // The variable is read once, while gTrace is still -1. Unset, empty or starting with '0' means
    // off.
    if (gTrace < 0) {
        const char* env = std::getenv("GH_ALLOC_TRACE");
        gTrace = env && *env && *env != '0' ? 1 : 0;
    }
    if (!gTrace || tTracing) return;
    tTracing = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    static const char kRule[] = "---- allocation\n";
    if (write(2, kRule, sizeof kRule - 1) < 0) {
    }
    // Writes straight to the descriptor; backtrace_symbols would have to allocate its result.
    backtrace_symbols_fd(frames, n, 2);
    tTracing = false;
}

// Runs before the allocation is tried, so a failed attempt counts too.
inline void counted() {
    if (tCounting && !tTracing) {
        ++tAllocations;
        trace();
    }
}

void* alignedOrNull(size_t alignment, size_t size) {
    counted();
    return __libc_memalign(alignment, size);
}

void* newOrThrow(size_t size) {
    // malloc(0) may return null, which the loop would take for a failure.
    if (size == 0) size = 1;
    while (true) {
        void* p = std::malloc(size);
        if (p) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        // The handler must free memory, install another handler or throw; if it just returns, the
        // loop tries again, and each try is counted.
        handler();
    }
}

void* alignedNewOrThrow(size_t size, std::align_val_t alignment) {
    if (size == 0) size = 1;
    while (true) {
        void* p = alignedOrNull(static_cast<size_t>(alignment), size);
        if (p) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

}  // namespace

extern "C" {

void* malloc(size_t size) {
    counted();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    counted();
    return __libc_calloc(count, size);
}

// Any nonzero size counts, even 64 bytes cut to 32, and so does a null p, which acts as malloc.
void* realloc(void* p, size_t size) {
    // Growing or moving a block is an allocation; shrinking to nothing is a free.
    if (size != 0) counted();
    return __libc_realloc(p, size);
}

void free(void* p) {
    __libc_free(p);
}

void* memalign(size_t alignment, size_t size) {
    return alignedOrNull(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    return alignedOrNull(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
    // A power of two shares no bit with the number below it: 32 & 31 is 0, but 24 & 23 is 16 and
    // is refused. Refused calls are not counted.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = alignedOrNull(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(size_t size) {
    counted();
    return __libc_valloc(size);
}

void* pvalloc(size_t size) {
    counted();
    return __libc_pvalloc(size);
}

}  // extern "C"

// Every operator new goes through the malloc above, so it is counted once.
void* operator new(size_t size) {
    return newOrThrow(size);
}
void* operator new[](size_t size) {
    return newOrThrow(size);
}
// Makes one attempt and returns null on failure, without calling the new handler.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size ? size : 1);
}
void* operator new(size_t size, std::align_val_t alignment) {
    return alignedNewOrThrow(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return alignedNewOrThrow(size, alignment);
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return alignedOrNull(static_cast<size_t>(alignment), size ? size : 1);
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return alignedOrNull(static_cast<size_t>(alignment), size ? size : 1);
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
// Blocks from __libc_memalign go back through the ordinary free, so the alignment is not needed
// here.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace ghtest {

AllocationCounter::AllocationCounter() : _start(tAllocations), _stoppedAt(0) {
    ++tCounting;
}

AllocationCounter::~AllocationCounter() {
    stop();
}

// With a start of 10 and a stop at 15 this stays 5, even if another counter takes the total to 20.
size_t AllocationCounter::count() const {
    return (_stopped ? _stoppedAt : tAllocations) - _start;
}

void AllocationCounter::restart() {
    _start = tAllocations;
    // Only a stopped counter joins tCounting again; a running one would be entered twice, and its
    // single stop() would leave counting on.
    if (_stopped) {
        _stopped = false;
        ++tCounting;
    }
}

void AllocationCounter::stop() {
    // The destructor calls this again after an explicit stop(); a second decrement would take away
    // another counter's share.
    if (_stopped) return;
    _stoppedAt = tAllocations;
    _stopped = true;
    --tCounting;
}

}  // namespace ghtest
