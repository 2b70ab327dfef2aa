#pragma once

// Counts the heap allocations a stretch of code makes on the thread that asks.
//
//     ghtest::AllocationCounter counter;   // starts counting on this thread
//     director->mainLoop(dt);
//     EXPECT_EQ(counter.count(), 0u);
//
// Programs that link AllocationCounter.cpp replace malloc, calloc, realloc, the aligned forms and
// every operator new, so C libraries (SDL) are counted as well as C++ code. Only allocations
// are counted, frees are not: a frame that frees and allocates the same block again still
// allocated. Other threads are never counted.

#include <cstddef>

namespace ghtest {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations on this thread since construction or the last restart().
    size_t count() const;
    void restart();
    // Stops counting; count() keeps its value.
    void stop();

private:
    size_t _start;
    size_t _stoppedAt;
    bool _stopped = false;
};

}  // namespace ghtest
