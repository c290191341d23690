# The two set-up commands: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
XVFB := xvfb-run -a -s "-screen 0 1280x1024x24"
SAMPLE ?= samples/engrenage.stl

.PHONY: run test deps deps-test deps-bench release dev fuzz-build fuzz format-check plain clang package \
	package-install bench clean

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

# The distribution builds and the package first, so that the whole suite's summary is the last
# that ctest prints.
test: dev format-check
	$(MAKE) --no-print-directory plain clang package package-install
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

# Builds as a distribution makes them, with the suite on and none of the presets' flags: GCC with
# CMake's Release flags, then clang-14. Only the tests that need no display run.
plain: deps-test
	cmake -S . -B build/plain -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build/plain -j $(JOBS)
	env -u DISPLAY ctest --test-dir build/plain -L headless -j $(JOBS)

clang: deps-test
	CC=clang-14 CXX=clang++-14 cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build/clang -j $(JOBS)
	env -u DISPLAY ctest --test-dir build/clang -L headless -j $(JOBS)

# The Debian package, built with Debian's flags, then checked (lintian, contents, fields).
package: deps-test
	scripts/build-package $(JOBS)
	scripts/check-package

# The package installed with apt-get on a minimal Debian 12 chroot and its viewer run there.
package-install: package dev
	scripts/test-package-install

bench: deps-bench release
	bench/run-all

clean:
	rm -rf build
