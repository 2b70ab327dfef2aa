# The two commands: `make play` and `make test`. Both install what is missing first.
#   make play [ARGS="--size 1600x900"]   build (Release) and open the game in a window
#   make test                            build Release and ASan+UBSan, run every test of both,
#                                        and run the fuzz targets (clang) for a while
#   make fuzz-long [FUZZ_SECONDS=S]      every fuzz target for 10 M executions (or S seconds)
#   make bench                           build Release, run the benchmarks
#   make assets                          regenerate the assets from tools/assetgen
#   make web                             build the browser version into build/web
#   make web-play [PORT=8080]            build it and serve it on 127.0.0.1
#   make web-test                        build it and run the browser tests (Chromium)
#   make web-bench                       build it and measure it in Chromium
#   make web-screenshots                 pictures of it on a phone's screen (docs/screenshots)
# At most 8 build jobs: the machines are shared.
JOBS ?= $(shell n=$$(nproc); [ $$n -gt 8 ] && n=8; echo $$n)
ARGS ?=
FUZZ_BUILD ?= build/fuzz

# Sanitizer settings and leak suppressions are built into the programs
# (tests/sanitizers/SanitizerDefaults.c).
.PHONY: play test deps release asan bench assets assets-sheet clean fuzz fuzz-long fuzz-build web web-play web-test web-test-run web-bench web-screenshots
PORT ?= 8080

deps:
	bash scripts/install-deps.sh

release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

asan: deps
	cmake --preset asan-ubsan
	cmake --build --preset asan-ubsan -j $(JOBS)

# The fuzz targets of the loaders and the script parser (libFuzzer needs clang), each run for
# a bounded time from its seeds.
fuzz: fuzz-build
	ctest --test-dir $(FUZZ_BUILD) -R '_fuzz_run$$' --output-on-failure -j 4

# Every fuzz target for 10 million executions (FUZZ_RUNS=N), or FUZZ_SECONDS=S each, FUZZ_JOBS
# at once (default: all); not part of `make test`. Prints executions a second per target.
fuzz-long: fuzz-build
	bash tests/fuzz/run_long.sh $(FUZZ_BUILD)

fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Debug -DGH_BUILD_FUZZ=ON \
	  -DGH_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all

play: release
	./build/release/desktop/gravel-havoc $(ARGS)

test: release asan fuzz web
	ctest --test-dir build/release --output-on-failure --timeout 300 -j $(JOBS)
	ctest --test-dir build/asan-ubsan --output-on-failure --timeout 600 -j $(JOBS)
	$(MAKE) --no-print-directory web-test-run

# The browser version: libraries built once into a cache outside build/, then the game.
web: deps
	JOBS=$(JOBS) bash scripts/build-web.sh

web-play: web
	node web/serve.mjs build/web $(PORT)

web-test: web web-test-run

# The browser build's figures: download size, start, per-frame work, frames a second.
web-bench: web
	node tests/web/measure.mjs
	node tests/web/memory.mjs

# Pictures of the page on a phone's screen into docs/screenshots.
web-screenshots: web
	node tests/web/screenshots.mjs

# The page in Debian's Chromium, headless, driven through puppeteer-core (tests/web).
web-test-run:
	cd tests/web && node --test --test-concurrency=1 --test-reporter=tap .

bench: release
	bash scripts/install-deps.sh --bench
	bash bench/run.sh build/release

assets: deps
	bash tools/assetgen/generate.sh

# A contact sheet of every picture and mock-ups of the screens, for a person to look over.
assets-sheet:
	/usr/bin/python3 tools/assetgen/contact_sheet.py assets build/assets-sheet.png
	/usr/bin/python3 tools/assetgen/preview.py assets build/assets-preview

clean:
	rm -rf build
