# The two commands of the README: `make run` and `make test`. Everything else is a helper of those.
BUILD      ?= build
BUILD_SAN  ?= build-clang
BUILD_PLAIN ?= build-plain
# The compiler of the sanitizer build: the second compiler of CI.
SAN_CXX    ?= clang++
BUILD_BENCH ?= build-bench
BUILD_FUZZ ?= build-fuzz
FUZZ_TARGETS = fuzz_document fuzz_amount fuzz_csv
# Seconds per fuzz target: a short run in `make test`, a long one in `make fuzz`.
FUZZ_SECONDS ?= 25
FUZZ_LONG_SECONDS ?= 1800
JOBS       ?= $(shell nproc)
# Our own builds treat warnings as errors; a packager's plain cmake configure does not.
CMAKE_FLAGS ?= -DTARVO_WERROR=ON
# Succeeds where $(SAN_CXX) links a one-line libFuzzer target: clang without its fuzzer runtime
# (Debian's libclang-rt-14-dev, only recommended by clang) does not.
fuzzer_links = printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' \
  | $(SAN_CXX) -x c++ -fsanitize=fuzzer -o $(BUILD_SAN)/fuzzer-probe - >/dev/null 2>&1

.PHONY: setup setup-test configure build run install test test-gcc test-plain test-sanitize test-fuzz fuzz-build fuzz-run bench fuzz clean \
  windows-toolchain windows test-windows windows-installer

setup:
	@./scripts/setup.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

configure: $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The program and its help pages only (the Tarvo target copies them beside it), not the tests.
run: setup configure
	cmake --build $(BUILD) -j $(JOBS) --target Tarvo
	cd $(BUILD) && ./Tarvo

# For the current user: the program in ~/.local/lib/tarvo (where it keeps its database), the
# launcher in ~/.local/bin, the desktop entry, icon and AppStream metadata in ~/.local/share.
PREFIX ?= $(HOME)/.local
install: setup build
	cmake --install $(BUILD) --prefix $(PREFIX)
	-@update-desktop-database -q $(PREFIX)/share/applications 2>/dev/null || true
	-@gtk-update-icon-cache -q -t $(PREFIX)/share/icons/hicolor 2>/dev/null || true

# What CI runs: the tests of the GCC build; the packager's configure without tests; everything
# again with clang++ under ASan and UBSan; the short fuzz run. FUZZ_SECONDS=0 leaves the fuzz run
# (and the installing of libFuzzer) out.
# The packager's build runs beside the tests, whose long robustness trials leave cores idle.
test: setup-test build
	$(MAKE) -j2 --output-sync=target test-gcc test-plain
	$(MAKE) test-sanitize

test-gcc:
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300

setup-test:
	@./scripts/setup.sh $(if $(filter 0,$(FUZZ_SECONDS)),,--with-fuzz)

# A packager's build: a plain configure with BUILD_TESTING=OFF builds the program and its help
# pages and nothing of the tests or benchmarks (unoptimised: it only has to build).
test-plain:
	cmake -S . -B $(BUILD_PLAIN) -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(BUILD_PLAIN) -j $(JOBS)
	test -x $(BUILD_PLAIN)/Tarvo && test -f $(BUILD_PLAIN)/help/welcome.html
	@if [ -d $(BUILD_PLAIN)/tests ] || [ -d $(BUILD_PLAIN)/bench ]; then \
	  echo "BUILD_TESTING=OFF still configured the tests or benchmarks"; exit 1; fi

# One build with the second compiler (clang++) under ASan and UBSan, whose tests run without the
# nosan ones (they start the program binary). Where clang links a one-line libFuzzer target, the
# same build also carries the fuzzer's coverage hooks and builds the fuzz targets. LeakSanitizer
# keeps its count of suppressed leaks to itself: tests read what the programs they start write.
test-sanitize:
	@mkdir -p $(BUILD_SAN)
	@if $(fuzzer_links); then fuzz=ON; else fuzz=OFF; \
	  echo "$(SAN_CXX) cannot link a libFuzzer target: fuzz run skipped (./scripts/setup.sh --with-fuzz)"; fi; \
	cmake -S . -B $(BUILD_SAN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=$(SAN_CXX) \
	  -DTARVO_SANITIZE=ON -DTARVO_FUZZ=$$fuzz $(CMAKE_FLAGS)
	cmake --build $(BUILD_SAN) -j $(JOBS)
	cd $(BUILD_SAN) && QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS) --timeout 300 -LE nosan
	$(MAKE) test-fuzz

# A short fuzz run over the fuzz targets of the sanitizer build, which also replays every input of
# fuzz/corpus (the seeds and the crashes found before).
test-fuzz:
	@if [ "$(FUZZ_SECONDS)" = 0 ]; then echo "fuzz run left out (FUZZ_SECONDS=0)"; \
	elif grep -q '^TARVO_FUZZ:BOOL=ON' $(BUILD_SAN)/CMakeCache.txt; then $(call fuzz_loop,$(BUILD_SAN)); \
	else echo "no fuzz targets in $(BUILD_SAN): fuzz run skipped"; fi

fuzz-build:
	cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTARVO_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target $(FUZZ_TARGETS)

# The targets run side by side, each with its log in <build>/fuzz-<target>.log (the end of which
# is shown). New inputs go to <build>/corpus-*, crashes to <build>/crash-*; copy a crash into
# fuzz/corpus/<target>/ once it is fixed, so every later run replays it.
fuzz_loop = pids=""; for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(1)/corpus-$$t; \
	  $(1)/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(1)/crash-$$t- $(1)/corpus-$$t fuzz/corpus/$${t\#fuzz_} > $(1)/fuzz-$$t.log 2>&1 & \
	  pids="$$pids $$!"; \
	done; \
	failed=0; for p in $$pids; do wait $$p || failed=1; done; \
	for t in $(FUZZ_TARGETS); do echo "== $$t"; tail -n 25 $(1)/fuzz-$$t.log; done; \
	exit $$failed

fuzz-run: fuzz-build
	@$(call fuzz_loop,$(BUILD_FUZZ))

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

# Windows: cross-built with MinGW-w64 from the toolchain of scripts/windows-toolchain.sh (built
# once into a cache outside the clone), tested under Wine, packed by NSIS.
BUILD_WIN  ?= build-windows
WIN_JOBS   ?= 6
win_prefix  = $(shell ./scripts/windows-toolchain.sh --print-prefix)
WINE_PREFIX ?= $(HOME)/.cache/tarvo-windows/wine
VERSION     = $(shell grep -o -m 1 'Tarvo VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f3)

windows-toolchain:
	@JOBS=$(WIN_JOBS) ./scripts/windows-toolchain.sh

$(BUILD_WIN)/CMakeCache.txt:
	@$(MAKE) --no-print-directory windows-toolchain
	cmake -S . -B $(BUILD_WIN) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake -DTARVO_WINDOWS_PREFIX=$(win_prefix) \
	  "-DCMAKE_PREFIX_PATH=$(win_prefix)/qt;$(win_prefix)" \
	  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
	  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(CURDIR)/scripts/wine-run.sh;$(win_prefix)"

# The program folder as it runs on Windows: Tarvo.exe and tarvo-cli.exe, help/, the DLLs and
# plugins they load.
windows: windows-toolchain $(BUILD_WIN)/CMakeCache.txt
	cmake --build $(BUILD_WIN) -j $(WIN_JOBS) --target Tarvo tarvo-cli
	./scripts/windows-deploy.sh $(BUILD_WIN) $(win_prefix)

# The tests of the Windows build under Wine: the test programs offscreen, the real program they
# start on the windows platform under Xvfb (scripts/windows-test-run.sh).
test-windows: windows
	cmake --build $(BUILD_WIN) -j $(WIN_JOBS)
	WINEPREFIX=$(WINE_PREFIX) ./scripts/windows-test-run.sh $(BUILD_WIN) $(WIN_JOBS)

# TarvoSetup-<version>.exe: installs the program folder for the current user. It is tried under
# Wine at once: a silent install, a start, a silent uninstall that keeps the database.
windows-installer: windows
	makensis -V2 -DVERSION=$(VERSION) -DSOURCE=$(CURDIR)/$(BUILD_WIN) -DICON=$(CURDIR)/desktop/icons/org.tarvo.Tarvo.ico \
	  -DOUTFILE=$(CURDIR)/$(BUILD_WIN)/TarvoSetup-$(VERSION).exe desktop/Tarvo.nsi
	SCREENSHOT=$(CURDIR)/$(BUILD_WIN)/installed-main-window.png ./scripts/windows-installer-test.sh $(BUILD_WIN)/TarvoSetup-$(VERSION).exe

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_PLAIN) $(BUILD_BENCH) $(BUILD_FUZZ) $(BUILD_WIN)
