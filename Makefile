# Entry points: `make run` starts Korvath on the bundled sample catalogue,
# `make test` builds and runs every test, `make test-sanitize` runs the core
# tests once more under AddressSanitizer and UndefinedBehaviorSanitizer
# (compiled at -O1 with line tables only, to build faster; the
# generator's data checks and the scripted checks with outside programs run
# in the plain build only) and then `make fuzz`, which runs every fuzz
# harness of fuzz/ for FUZZ_SECONDS.
# `make install PREFIX=/usr/local` installs the programs, the sample catalogue,
# the desktop entry and the icon; `make package` builds a Debian package.
JOBS ?= $(shell nproc)
# Tests run two a core: many of them wait on the disk (copies of the sample
# tree) or on outside programs more than they compute.
TEST_JOBS ?= $(shell echo $$(( 2 * $$(nproc) )))
PREFIX ?= /usr/local
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 10

.PHONY: deps build run test test-sanitize fuzz bench install package clean

deps:
	@bash scripts/install-deps.sh --test

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run-korvath.sh $(BUILD)/bin

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(TEST_JOBS)

test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DKORVATH_SANITIZE=ON -DKORVATH_UNITY_CORE=ON -DKORVATH_BUILD_GUI=OFF -DKORVATH_BUILD_BENCH=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(TEST_JOBS) -LE "tools|scripts"
	$(MAKE) fuzz FUZZ_SECONDS=10

# The harnesses are built by clang with libFuzzer, ASan and UBSan; the seed
# corpora take a few files of the sample catalogue the main build writes.
fuzz: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS) --target sample_data
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DKORVATH_FUZZ=ON -DKORVATH_UNITY_CORE=ON \
	  -DKORVATH_BUILD_GUI=OFF -DKORVATH_BUILD_BENCH=OFF -DKORVATH_BUILD_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	bash scripts/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(BUILD)/bin/DATA

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b; done

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
