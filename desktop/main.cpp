// The desktop host: gravel-havoc [options]; see --help.
#include <cstdio>
#include <string>

#include "host/DemoApp.h"
#include "Host.h"
#include "JavaHost.h"
#include "host/Options.h"
#include "SkeletonViewer.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

#if defined(GH_HAVE_GAME)
#include "app/GameApplication.h"
#endif

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The game adds the relative search path "assets"; started from another folder, the host
// points at the source tree's assets folder as well.
void addAssetsFallback() {
    struct stat st;
    if (stat("assets", &st) == 0 && S_ISDIR(st.st_mode)) return;
#if defined(GH_ASSETS_DIR)
    engine::FileUtils::getInstance()->addSearchPath(GH_ASSETS_DIR);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    host::Options options;
    std::string error;
    if (!host::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s: %s\n\n%s", argv[0], error.c_str(),
                     host::usage(argv[0]).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(host::usage(argv[0]).c_str(), stdout);
        return 0;
    }
    addAssetsFallback();
    engine::setDebugLogging(options.debugLog);
    if (desktop::SkeletonViewer::wanted(options)) return desktop::SkeletonViewer::run(options);
#if defined(GH_HAVE_GAME)
    if (!options.demo) {
        // The Java side comes up on the first call that needs it; start-up's calls wait for it.
        if (!options.noJava) JavaHost::startWhenNeeded();
        GameApplication game;
        const int status = desktop::runHost(game, options);
        JavaHost::stop();
        return status;
    }
#endif
    host::DemoApp demo;
    return desktop::runHost(demo, options);
}
