#pragma once

#include <string>

namespace sk {

// Starts the cloud service with the game's two keys. The keys are kept by the service and
// never written to the log or to a file.
class SWHighway {
public:
    static SWHighway* shared();
    static void releaseShared();

    void init(std::string gameKey, std::string envKey);

private:
    SWHighway() = default;
};

}  // namespace sk
