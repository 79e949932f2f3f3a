# The two commands of the README: `make run` and `make test`. Everything else is a helper of those.
BUILD      ?= build
BUILD_SAN  ?= build-san
BUILD_BENCH ?= build-bench
BUILD_FUZZ ?= build-fuzz
FUZZ_TARGETS = fuzz_document fuzz_amount
# Seconds per fuzz target: a short run in `make test`, a long one in `make fuzz`.
FUZZ_SECONDS ?= 25
FUZZ_LONG_SECONDS ?= 1800
JOBS       ?= $(shell nproc)
# Our own builds treat warnings as errors; a packager's plain cmake configure does not.
CMAKE_FLAGS ?= -DTARVO_WERROR=ON

.PHONY: setup configure build run install test test-sanitize test-fuzz fuzz-build fuzz-run bench fuzz clean

setup:
	@./scripts/setup.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

configure: $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: setup build
	cd $(BUILD) && ./Tarvo

# For the current user: the program in ~/.local/lib/tarvo (where it keeps its database), the
# launcher in ~/.local/bin, the desktop entry, icon and AppStream metadata in ~/.local/share.
PREFIX ?= $(HOME)/.local
install: setup build
	cmake --install $(BUILD) --prefix $(PREFIX)
	-@update-desktop-database -q $(PREFIX)/share/applications 2>/dev/null || true
	-@gtk-update-icon-cache -q -t $(PREFIX)/share/icons/hicolor 2>/dev/null || true

test: setup build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300
	$(MAKE) test-sanitize

test-sanitize:
	cmake -S . -B $(BUILD_SAN) -DCMAKE_BUILD_TYPE=Debug -DTARVO_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD_SAN) -j $(JOBS)
	cd $(BUILD_SAN) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS) --timeout 300 -LE nosan
	$(MAKE) test-fuzz

# A short fuzz run that also replays every input of fuzz/corpus (the seeds and the crashes found
# before); skipped where clang is missing.
test-fuzz:
	@if command -v clang++ >/dev/null 2>&1; then $(MAKE) fuzz-run; \
	else echo "clang++ not found: short fuzz run skipped (./scripts/setup.sh --with-fuzz installs it)"; fi

fuzz-build:
	cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTARVO_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target $(FUZZ_TARGETS)

# New inputs go to $(BUILD_FUZZ)/corpus-*, crashes to $(BUILD_FUZZ)/crash-*; copy a crash into
# fuzz/corpus/<target>/ once it is fixed, so every later run replays it. A target with a
# dictionary beside its corpus folder (fuzz/amount.dict) is fed its pieces.
fuzz-run: fuzz-build
	@set -e; for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(BUILD_FUZZ)/corpus-$$t; \
	  dict=fuzz/$${t#fuzz_}.dict; [ -f $$dict ] && dict=-dict=$$dict || dict=; \
	  $(BUILD_FUZZ)/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $$dict \
	    -artifact_prefix=$(BUILD_FUZZ)/crash-$$t- $(BUILD_FUZZ)/corpus-$$t fuzz/corpus/$${t#fuzz_}; \
	done

fuzz:
	./scripts/setup.sh --with-fuzz
	$(MAKE) fuzz-run FUZZ_SECONDS=$(FUZZ_LONG_SECONDS)

# Generates databases of 1k to 1M transactions and measures open, save, the add-transaction
# round trip, the statements list, memory, start-up and the report against the floor of the same
# run; start-up, key round trip and report on a real X server (an Xvfb of its own without one).
bench:
	./scripts/setup.sh --with-bench
	cmake -S . -B $(BUILD_BENCH) -DCMAKE_BUILD_TYPE=Release -DTARVO_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD_BENCH) -j $(JOBS) --target tarvo_bench
	cd $(BUILD_BENCH) && ./bench/tarvo_bench

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_BENCH) $(BUILD_FUZZ)
