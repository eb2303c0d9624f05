# Entry points for people and CI: `make run` builds and starts the demonstration,
# `make test` builds everything and runs every test, twice for the unit
# tests (once more under AddressSanitizer and UndefinedBehaviorSanitizer),
# then each fuzz target over its seeds, and then the web page's test in a
# browser. `make fuzz` fuzzes every reader for FUZZ_SECONDS each, `make soak`
# plays the monkey for SOAK_EVENTS events. `make web` builds the page,
# `make serve-web` serves it. `make install PREFIX=DIR` installs, `make
# package` builds the Debian package.

BUILD_DIR    ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR     ?= build-fuzz
FUZZ_SECONDS ?= 60
SOAK_EVENTS  ?= 1000000
JOBS         ?= $(shell nproc)
PREFIX       ?= /usr/local
WEB_DIR      ?= build-web
EMSCRIPTEN_DIR ?= build-emscripten

# Debian's Emscripten runs its tools under Node with the shared Node
# modules folder, where node-acorn installs.
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))

.PHONY: all deps build run test test-sanitize test-fuzz fuzz-build fuzz soak test-web web serve-web golden bench bench-peer install package clean

all: build

deps:
	@tools/install-deps.sh

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

# `make run` builds only the demonstration, its window module and its data,
# and starts it in the folder make was called from (so that F12's
# screenshots land there): a program in the build tree finds the build's
# data from any folder. PWD is the caller's folder, also under `make -C`.
RUN_FOLDER ?= $(or $(PWD),$(CURDIR))
run: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS) --target sixteen-demo sixteen_window sixteen_data
	cd "$(RUN_FOLDER)" && "$(abspath $(BUILD_DIR))/app/sixteen-demo" $(ARGS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	$(MAKE) test-sanitize
	$(MAKE) test-fuzz
	$(MAKE) test-web

test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSIXTEEN_SANITIZE=ON -DSIXTEEN_BENCHMARKS=OFF
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS) -L 'unit|sanitize|monkey'

# The monkey under the sanitizers for SOAK_EVENTS events (SOAK_SEED picks
# the input; a failing seed prints the script that reproduces it).
SOAK_SEED ?= 1
soak: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSIXTEEN_SANITIZE=ON -DSIXTEEN_BENCHMARKS=OFF
	cmake --build $(SANITIZE_DIR) -j $(JOBS) --target monkey sixteen-demo sixteen_data
	$(SANITIZE_DIR)/tests/monkey $(SANITIZE_DIR)/app/sixteen-demo $(SANITIZE_DIR)/data $(SOAK_EVENTS) $(SOAK_SEED) $(JOBS)

# The page: the desktop build's converter makes the data files it packs.
web: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) --target sixteen_data -j $(JOBS)
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(EMSCRIPTEN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DSIXTEEN_WEB_DATA=$(abspath $(BUILD_DIR))/data -DSIXTEEN_WEB_OUTPUT=$(abspath $(WEB_DIR))
	$(EMSCRIPTEN_ENV) cmake --build $(EMSCRIPTEN_DIR) -j $(JOBS)

# Any static file server will do; this one takes a free port and says which.
serve-web: web
	python3 -u -m http.server --bind 127.0.0.1 --directory $(WEB_DIR) 0

# The browser test plays scripts in the page and headless; it is skipped,
# saying why, only where something it needs could not be installed.
test-web: build
	@missing="$$(tests/web/missing.sh)"; \
	if [ -n "$$missing" ]; then \
	  echo "SKIPPED: the browser test, for want of:"; echo "$$missing" | sed 's/^/  /'; \
	else \
	  $(MAKE) --no-print-directory web && \
	  cd tests/web && SIXTEEN_WEB_DIR=$(abspath $(WEB_DIR)) SIXTEEN_DEMO=$(abspath $(BUILD_DIR))/app/sixteen-demo \
	    SIXTEEN_DATA_DIR=$(abspath $(BUILD_DIR))/data SIXTEEN_WEB_RESULTS=$(abspath $(WEB_DIR))-results \
	    node --test web_test.mjs; \
	fi

# Rewrites the reference screens in tests/golden/ that no longer match, after
# a deliberate change to what is drawn; the before, after and difference
# pictures of each rewritten one go to $(BUILD_DIR)/golden-review/.
golden: build
	rm -rf $(BUILD_DIR)/golden-review
	SIXTEEN_UPDATE_REFERENCES=1 ctest --test-dir $(BUILD_DIR) -j $(JOBS) -L unit
	@ls $(BUILD_DIR)/golden-review 2> /dev/null || echo "no reference screen changed"

# The fuzz targets (tests/fuzz/), built with clang and instrumented whole.
fuzz-build: deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DSIXTEEN_FUZZ=ON -DSIXTEEN_TESTS=OFF -DSIXTEEN_BENCHMARKS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target sixteen_fuzz

# Each target over its seed corpus once.
test-fuzz: fuzz-build
	ctest --test-dir $(FUZZ_DIR) --output-on-failure -j $(JOBS) -L fuzz

# Each target fuzzed for FUZZ_SECONDS.
fuzz: fuzz-build
	tools/fuzz.sh $(abspath $(FUZZ_DIR)) $(FUZZ_SECONDS) $(JOBS)

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The Debian package, in $(BUILD_DIR)/packages/.
package: build
	cmake --build $(BUILD_DIR) --target package

# Figures and their references run in turn, in a random order, five times
# over, so that a busy moment of the machine does not fall on one of them;
# the ratios compare the fastest runs.
BENCH_ARGS ?= --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true

# Only the benchmark program is built, so that a first run on a fresh tree
# starts measuring within a minute rather than after every test is built.
bench: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) --target sixteen-bench -j $(JOBS)
	$(BUILD_DIR)/bench/sixteen-bench $(BENCH_ARGS)

# The window beside its peer, the same form built with FLTK, under Xvfb:
# first frame, memory, threads, shared objects, idle wake-ups and the
# latencies of a press and a key, as ratios (docs/performance.md).
PEER_ARGS ?= --rounds 30 --idle 30 --starts 5
bench-peer: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS) --target sixteen-demo sixteen_window sixteen_data sixteen-peer-form
	tools/measure-window.py --peer $(PEER_ARGS) $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(EMSCRIPTEN_DIR) $(WEB_DIR) $(WEB_DIR)-results
