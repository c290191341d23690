# The two set-up commands: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
XVFB := xvfb-run -a -s "-screen 0 1280x1024x24"
SAMPLE ?= samples/engrenage.stl

.PHONY: run test deps deps-test deps-bench release dev fuzz-build fuzz format-check bench clean

# What building and running need; the tests and the benchmarks each add their own packages.
deps:
	@scripts/install-deps run

deps-test:
	@scripts/install-deps test

deps-bench:
	@scripts/install-deps bench

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

dev: deps-test
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

run: release
	scripts/run-viewer $(SAMPLE)

test: dev format-check
	$(XVFB) ctest --preset dev -j $(JOBS)
	$(MAKE) --no-print-directory fuzz

fuzz-build: deps-test
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

# A 60-second run of the reader's fuzz target from the seed corpus.
fuzz: fuzz-build
	scripts/run-fuzz 60

format-check: deps-test
	scripts/check-format

bench: deps-bench release
	bench/run-all

clean:
	rm -rf build
