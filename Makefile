# The two commands: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=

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
	ctest --test-dir build/release --output-on-failure -j $(JOBS)
	ctest --test-dir build/asan-ubsan --output-on-failure -j $(JOBS)

bench: release
	bash bench/run.sh

assets: deps
	bash tools/assetgen/generate.sh

# A contact sheet of every picture and mock-ups of the screens, for a person to look over.
assets-sheet:
	/usr/bin/python3 tools/assetgen/contact_sheet.py assets build/assets-sheet.png
	/usr/bin/python3 tools/assetgen/preview.py assets build/assets-preview

clean:
	rm -rf build
