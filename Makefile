# The two doors: `make run` and `make test`. Both install what is missing from
# Debian's packages, configure and build; nothing is fetched from anywhere else.
# `make package` builds the Debian package pixmoor_<version>_<arch>.deb here.

SHELL := /bin/bash
JOBS  ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
# All fuzz targets together get at most this many seconds in `make test`.
FUZZ_SECONDS ?= 50

RUN_PACKAGES  := cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins fonts-dejavu-core pkg-config libxcb1-dev zlib1g-dev
# dpkg-shlibdeps, which works out the package's Depends, runs `file`.
PACKAGE_PACKAGES := $(RUN_PACKAGES) dpkg-dev file
# The accessibility test reads the running program over AT-SPI, in a
# session bus of its own.
ATSPI_TEST_PACKAGES := python3-pyatspi at-spi2-core dbus-daemon dbus-bin
# The tests pack the package too.
TEST_PACKAGES := $(PACKAGE_PACKAGES) clang libclang-rt-14-dev libgtest-dev libgmock-dev qt6-base-private-dev \
                 libbenchmark-dev xvfb xauth xdotool xclip imagemagick python3 \
                 desktop-file-utils appstream lintian groff-base man-db \
                 $(ATSPI_TEST_PACKAGES)
# The end-to-end test again on Wayland: weston, Qt's Wayland platform, and
# the clipboard read from outside.
WAYLAND_TEST_PACKAGES := weston qt6-wayland wl-clipboard
TEST_PACKAGES += $(WAYLAND_TEST_PACKAGES)
# The inspector's end-to-end test places its window under a window manager
# that frames and raises windows, as a desktop does.
TEST_PACKAGES += openbox
# The end-to-end tests read windows' properties (xprop) and whether a window
# is a menu (xwininfo).
TEST_PACKAGES += x11-utils

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test package deps-run deps-test deps-package build build-asan bench clean

define install_missing
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi
endef

deps-run:
	$(call install_missing,$(RUN_PACKAGES))

deps-test:
	$(call install_missing,$(TEST_PACKAGES))

deps-package:
	$(call install_missing,$(PACKAGE_PACKAGES))

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DPIXMOOR_SANITIZE=ON -DPIXMOOR_FUZZ=ON -DPIXMOOR_FUZZ_SECONDS=$(FUZZ_SECONDS)

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The sample glyphs' folder is the working folder, which a first start shows.
run: deps-run build
	cd samples && "$(abspath $(BUILD))/Pixmoor"

# Normal build first, then the sanitizer build with the fuzz runs; the last
# thing printed is ctest's summary of the sanitizer build.
test: deps-test build build-asan
	@export QT_QPA_PLATFORM=offscreen; status=0; \
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) || status=1; \
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) || status=1; \
	exit $$status

# CPack packs the build's install tree; dpkg-shlibdeps works out the Depends.
package: deps-package build
	cd $(BUILD) && cpack -G DEB
	mv $(BUILD)/pixmoor_*.deb .

# Each program prints its table and its jobs' ratios; the summary lines of
# all of them (one per job, "<job> / <floor>: <ratio> (goal: at most <goal>)")
# are printed together at the end.
bench: deps-test build
	@summary=$$(mktemp); status=0; \
	echo "== load before measuring: $$(cut -d' ' -f1-3 /proc/loadavg)"; \
	for b in $(BUILD)/bench/*; do \
	  [ -f "$$b" ] && [ -x "$$b" ] || continue; \
	  echo "== $$(basename $$b)"; \
	  "$$b" | tee -a "$$summary"; \
	  [ "$${PIPESTATUS[0]}" = 0 ] || status=1; \
	  echo; \
	done; \
	echo "== load after measuring: $$(cut -d' ' -f1-3 /proc/loadavg)"; \
	grep -E ' \(goal: at most [0-9.]+\)$$' "$$summary"; \
	rm -f "$$summary"; exit $$status

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
