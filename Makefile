# The two commands of the README:
#   make run   set up what is missing, build, and fly the demo in the substitute simulator
#              (the first run makes the sound pack, about a minute; the end of the
#              timeline says where the flight's cockpit audio was recorded)
#   make test  set up what is missing, build, and run the whole test suite
BUILD ?= build
JOBS ?= 2

.PHONY: run test setup build sanitize fuzz bench clean

run: build
	./$(BUILD)/korvale-sim

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

setup:
	@bash scripts/setup.sh $(BUILD)

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j$(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer. The
# unit tests run as one process per program (a sanitized process takes about a
# second to start, which a process per test would pay 1400 times); the
# simulator's scenarios and command-line tests through CTest.
SAN_ENV = ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
sanitize: setup
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKORVALE_SANITIZE=ON >/dev/null
	cmake --build build-asan -j$(JOBS)
	cd build-asan && $(SAN_ENV) ./korvale_tests --gtest_brief=1 && $(SAN_ENV) ./korvale_alloc_tests --gtest_brief=1 && \
	  $(SAN_ENV) ctest --output-on-failure -j$(JOBS) -R '^(scenario|sim_cli|sim_fixture)\.'

# libFuzzer targets of the outside-file parsers, each run FUZZ_SECONDS from the
# seed files in fuzz/corpus/<target>; then the crash-safety test with many
# more kills than in `make test` (CRASH_KILLS, at most CRASH_SECONDS).
FUZZ_SECONDS ?= 60
CRASH_KILLS ?= 300
CRASH_SECONDS ?= 240
fuzz: setup
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVALE_FUZZ=ON >/dev/null
	cmake --build build-fuzz -j$(JOBS)
	for f in build-fuzz/fuzz_*; do [ -x "$$f" ] || continue; n=$$(basename $$f); mkdir -p build-fuzz/corpus/$$n; \
	  seeds=; [ -d fuzz/corpus/$$n ] && seeds=fuzz/corpus/$$n; \
	  $$f -max_total_time=$(FUZZ_SECONDS) build-fuzz/corpus/$$n $$seeds || exit 1; done
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) --target korvale_tests korvale-sim -j$(JOBS)
	KORVALE_CRASH_KILLS=$(CRASH_KILLS) KORVALE_CRASH_SECONDS=$(CRASH_SECONDS) \
	  ./$(BUILD)/korvale_tests --gtest_filter='CrashSafety.*'

bench: build
	for b in $(BUILD)/*_bench; do $$b; done

clean:
	rm -rf build build-asan build-fuzz
