# Two set-up commands: `make run` and `make test` (see README.md).
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
INSTALLATION ?= $(BUILD_DIR)/bin
# The fuzz build and how long each fuzz target runs in `make fuzz`.
FUZZ_DIR ?= $(BUILD_DIR)-fuzz
FUZZ_SECONDS ?= 60
# The benchmark's release build and its options (README.md, "Benchmark").
BENCH_DIR ?= $(BUILD_DIR)-bench
BENCH_ARGS ?=

.PHONY: deps configure build build-program run test test-sanitized fuzz-build fuzz bench clean

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

# Everything: the program, the test programs, the benchmark.
build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The program and the installation tool alone (with the libraries they link):
# what `make run` needs, without the tests.
build-program: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target kavkon kavkon-install

run: build-program
	@scripts/run.sh $(BUILD_DIR) $(INSTALLATION)

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=3

# Every test again in a build with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitized: deps
	@cmake -S . -B $(BUILD_DIR)-sanitized -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
	@cmake --build $(BUILD_DIR)-sanitized -j $(JOBS)
	@cd $(BUILD_DIR)-sanitized && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1 \
	  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The libFuzzer targets of fuzz/, built with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer; `make fuzz` runs each for FUZZ_SECONDS and fails
# when one finds a crash (its input is kept under $(FUZZ_DIR)/fuzz-crashes/).
fuzz-build: deps
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAV_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	@scripts/fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# The benchmark: a release build of its own, then the table of figures beside
# SQLite itself (README.md, "Benchmark"). Never part of `make test`.
bench: deps
	@cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS) --target kavbench
	@QT_QPA_PLATFORM=offscreen $(BENCH_DIR)/bin/kavbench $(BENCH_ARGS)

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-sanitized $(FUZZ_DIR) $(BENCH_DIR)
