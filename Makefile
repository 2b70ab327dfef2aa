# The two commands: `make play` and `make test`. Both install what is missing first.
#   make play [ARGS="--size 1600x900"]   build (Release) and open the game in a window
#   make test                            build Release and ASan+UBSan, run every test of both
#   make bench                           build Release, run the benchmarks
#   make assets                          regenerate the assets from tools/assetgen
# At most 8 build jobs: the machines are shared.
JOBS ?= $(shell n=$$(nproc); [ $$n -gt 8 ] && n=8; echo $$n)
ARGS ?=

SAN_BUILD := build/asan-ubsan
# Sanitizer runs: leaks are fatal; libraries stay loaded so their memory is not misreported
# (tests/sanitizers/keep_libraries_loaded.c); the JVM may install its own signal handlers.
SAN_ENV := \
  ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0:allow_user_segv_handler=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LD_PRELOAD=$(CURDIR)/$(SAN_BUILD)/sanitizers/libgh_keep_libraries_loaded.so

.PHONY: play test deps release asan bench assets assets-sheet clean

deps:
	bash scripts/install-deps.sh

release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

asan: deps
	cmake --preset asan-ubsan
	cmake --build --preset asan-ubsan -j $(JOBS)

play: release
	./build/release/desktop/gravel-havoc $(ARGS)

test: release asan
	ctest --test-dir build/release --output-on-failure --timeout 300 -j $(JOBS)
	env $(SAN_ENV) ctest --test-dir $(SAN_BUILD) --output-on-failure --timeout 600 -j $(JOBS)

bench: release
	bash bench/run.sh build/release

assets: deps
	bash tools/assetgen/generate.sh

# A contact sheet of every picture and mock-ups of the screens, for a person to look over.
assets-sheet:
	/usr/bin/python3 tools/assetgen/contact_sheet.py assets build/assets-sheet.png
	/usr/bin/python3 tools/assetgen/preview.py assets build/assets-preview

clean:
	rm -rf build
