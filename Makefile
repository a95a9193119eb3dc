# Two set-up commands: `make run` and `make test`. Both install the Debian packages that are missing first.
BUILD_DIR ?= build
PACKAGES := qt6-base-dev qt6-multimedia-dev libqt6test6 fonts-liberation2 xvfb xauth imagemagick \
            pulseaudio pulseaudio-utils libgtest-dev libgmock-dev libbenchmark-dev ninja-build cmake g++ \
            xdotool python3-xlib dbus at-spi2-core python3-gi gir1.2-atspi-2.0 \
            clang libclang-rt-14-dev llvm-14 libxcb1-dev libfontconfig-dev
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

SANITIZE_DIR ?= build-asan
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
                 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer-suppressions.txt \
                 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all deps configure build build-sanitized run test test-sanitized bench fuzz clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing missing packages:" $$missing; \
	    $(SUDO) apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

$(BUILD_DIR)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR)

run: build
	./$(BUILD_DIR)/tavelin

# Every test of the normal build (unit, integration, end-to-end, fuzzing), then the unit and
# integration tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
test: build build-sanitized
	$(MAKE) --no-print-directory test-sanitized
	cd $(BUILD_DIR) && ctest --output-on-failure --timeout 600

$(SANITIZE_DIR)/build.ninja: CMakeLists.txt
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVELIN_SANITIZE=ON

build-sanitized: deps $(SANITIZE_DIR)/build.ninja
	cmake --build $(SANITIZE_DIR)

test-sanitized:
	cd $(SANITIZE_DIR) && $(SANITIZER_ENV) ctest --output-on-failure --timeout 600 -j2

bench: build
	cmake --build $(BUILD_DIR) --target benchmarks bare_window
	./$(BUILD_DIR)/bench/benchmarks
	bench/cpu_share.sh $(BUILD_DIR)/tavelin $(BUILD_DIR)/bench/bare_window
	/usr/bin/python3 bench/startup_memory.py $(BUILD_DIR)/tavelin $(BUILD_DIR)/bench/bare_window

# The fuzz targets, each for FUZZ_SECONDS (make test runs them for 20 s each).
FUZZ_SECONDS ?= 300
fuzz: deps
	fuzz/run.sh $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) build-fuzz
