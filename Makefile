# The two commands: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test deps release asan bench assets clean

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
	ctest --test-dir build/release --output-on-failure -j $(JOBS)
	ctest --test-dir build/asan-ubsan --output-on-failure -j $(JOBS)

bench: release
	bash bench/run.sh

assets: deps
	bash tools/assetgen/generate.sh

clean:
	rm -rf build
