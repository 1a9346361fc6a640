# Entry points: `make run` starts Korvath on the bundled sample catalogue,
# `make test` builds and runs every test, `make test-sanitize` runs the core
# tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
# `make install PREFIX=/usr/local` installs the programs, the sample catalogue,
# the desktop entry and the icon; `make package` builds a Debian package.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize

.PHONY: deps build run test test-sanitize bench install package clean

deps:
	@bash scripts/install-deps.sh --test

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run-korvath.sh $(BUILD)/bin

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKORVATH_SANITIZE=ON -DKORVATH_BUILD_GUI=OFF -DKORVATH_BUILD_BENCH=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b; done

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
