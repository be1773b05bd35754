# Set-up and everyday commands. Each target installs what is missing, configures and builds.
BUILD ?= build
JOBS ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
SECONDS ?= 600
FUZZ_JOBS ?= 1
# Where make install and make uninstall put and take the program (no root needed under ~/.local).
PREFIX ?= $(HOME)/.local

.PHONY: deps configure build run test asan-configure test-asan test-asan-logic asan-build-logic asan-run-logic fuzz proprietes bench install uninstall screenshots clean

deps:
	bash scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD)/CMakeCache.txt ]; then cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo; fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/kordavin

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest -j $(JOBS) --output-on-failure

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer, in its own folder.
asan-configure: deps
	@if [ ! -f $(ASAN_BUILD)/CMakeCache.txt ]; then cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORDAVIN_SANITIZE=ON; fi

test-asan: asan-configure
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ctest -j $(JOBS) --output-on-failure

# The pure-logic tests, the transport tables (read, sorted and fitted on several threads) and
# the replays of the fuzz corpora only, in the same build folder: what CI falls back to should
# the whole suite under the sanitizers no longer fit its time.
ASAN_LOGIC_TESTS := tests_platform tests_document tests_substances tests_transport tests_pdf fuzz_targets
ASAN_LOGIC_REGEX := ^(platform|document|substances|transport|pdf|fuzz)[.]

test-asan-logic: asan-build-logic asan-run-logic

asan-build-logic: asan-configure
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target $(ASAN_LOGIC_TESTS)

asan-run-logic:
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ctest -j $(JOBS) --output-on-failure -R '$(ASAN_LOGIC_REGEX)'

# libFuzzer runs of every target of tests/fuzz, SECONDS each, FUZZ_JOBS side by side (clang).
fuzz: deps
	@if [ ! -f $(FUZZ_BUILD)/CMakeCache.txt ]; then cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DKORDAVIN_FUZZ=ON; fi
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	bash scripts/fuzz.sh $(FUZZ_BUILD) $(SECONDS) $(FUZZ_JOBS)

# The long run of the properties: each with its long number of cases, PROPRIETES_JOBS side by
# side (KORDAVIN_PROPRIETES_GRAINE=N gives the seed; PROPRIETES=regex picks CTest entries).
PROPRIETES_JOBS ?= $(JOBS)
PROPRIETES ?=
proprietes: build
	bash scripts/proprietes.sh $(BUILD) $(PROPRIETES_JOBS) '$(PROPRIETES)'

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benches
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b || exit 1; done

# The program, its program folder, desktop entry, label file type and icons under PREFIX.
install: configure
	cmake --build $(BUILD) -j $(JOBS) --target kordavin
	cmake --install $(BUILD) --prefix "$(PREFIX)"

# Removes what make install put under PREFIX (the data folder and the labels stay).
uninstall:
	cmake -DPREFIX="$(PREFIX)" -P cmake/Uninstall.cmake

# The pictures of docs/: the real windows with the sample label, under a virtual X server.
screenshots: configure
	cmake --build $(BUILD) -j $(JOBS) --target captures
	xvfb-run -a -s "-screen 0 1600x1000x24" $(BUILD)/bin/captures docs

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
