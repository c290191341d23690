# The two set-up commands: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
XVFB := xvfb-run -a -s "-screen 0 1280x1024x24"
SAMPLE ?= samples/cube.stl

.PHONY: run test deps release dev fuzz-build fuzz format-check bench clean

deps:
	@scripts/install-deps

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

dev: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

run: release
	scripts/run-viewer $(SAMPLE)

test: dev format-check
	$(XVFB) ctest --preset dev -j $(JOBS)
	$(MAKE) --no-print-directory fuzz

fuzz-build: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

# A 60-second run of the reader's fuzz target from the seed corpus.
fuzz: fuzz-build
	scripts/run-fuzz 60

format-check: deps
	scripts/check-format

bench: release
	bench/run-all

clean:
	rm -rf build
