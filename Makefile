# The two commands a newcomer types:
#   make run    set up, build the release configuration, start the showcase on
#               127.0.0.1 (port: make run PORT=9000, or ZQ_DEMO_PORT=9000 make run)
#   make test   set up, build the test configuration (sanitizers) and the fuzz
#               programs (clang), run every test through ctest: unit, browser,
#               showcase and install tests, and a short run of each fuzz program
# and a few more: make setup | release | build-test | bench | fuzz | clean
SHELL := /bin/bash
ROOT := $(abspath $(dir $(lastword $(MAKEFILE_LIST))))

# ccache: paths below the repository are hashed relative to it and the build
# directory is not hashed, so that a fresh clone elsewhere reuses the cache.
export CCACHE_BASEDIR := $(ROOT)
export CCACHE_DIR ?= $(HOME)/.cache/ccache
export CCACHE_NOHASHDIR := true
export CCACHE_MAXSIZE ?= 20G

JOBS ?= $(shell nproc)
PORT ?= $(or $(ZQ_DEMO_PORT),8080)
CMAKE ?= cmake
CTEST ?= ctest
GENERATOR := -G Ninja -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache

RELEASE_DIR := $(ROOT)/build/release
TEST_DIR := $(ROOT)/build/test
FUZZ_DIR := $(ROOT)/build/fuzz

.PHONY: run test setup release build-test bench fuzz clean help

help:
	@sed -n '2,6p' $(ROOT)/Makefile | sed 's/^# \{0,1\}//'

setup:
	@bash $(ROOT)/scripts/setup.sh

# The release and fuzz configurations (clang with libFuzzer).
CONFIGURE_RELEASE = $(CMAKE) -S $(ROOT) -B $(RELEASE_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release \
	  -DZQ_BUILD_TESTS=OFF -DZQ_BUILD_BENCH=ON
CONFIGURE_FUZZ = $(CMAKE) -S $(ROOT) -B $(FUZZ_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZQ_SANITIZE=ON -DZQ_BUILD_FUZZ=ON
# Only the fuzz programs and what they link, never the rest of that tree.
BUILD_FUZZ = $(CMAKE) --build $(FUZZ_DIR) -j $(JOBS) --target zq_fuzz
# What the tests take from the release: its design host and core plug-in (a
# design script runs on them); only these targets are built there.
RELEASE_TEST_TARGETS := zqdesign dclIWZQJQCore_140_230

# Release: optimised libraries, the showcase and the benchmarks (not run).
release: setup
	$(CONFIGURE_RELEASE)
	$(CMAKE) --build $(RELEASE_DIR) -j $(JOBS)

run: release
	$(RELEASE_DIR)/bin/zq_demo --port $(PORT)

# Test: AddressSanitizer + UndefinedBehaviorSanitizer, debug information,
# warnings as errors; kept small on disk (cmake/ZQOptions.cmake): the layers
# as shared libraries, so that the many test programs do not each carry a copy
# of them, and the linked debug sections compressed. The tests also run the
# release's design host and the fuzz programs (the test fuzz.short_runs runs
# each a short while): both are built first.
build-test: setup
	$(CONFIGURE_RELEASE)
	$(CMAKE) --build $(RELEASE_DIR) -j $(JOBS) --target $(RELEASE_TEST_TARGETS)
	$(CONFIGURE_FUZZ)
	$(BUILD_FUZZ)
	$(CMAKE) -S $(ROOT) -B $(TEST_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DZQ_SANITIZE=ON \
	  -DZQ_WERROR=ON -DZQ_SHARED_LAYERS=ON -DZQ_COMPRESS_DEBUG=ON \
	  -DZQ_RELEASE_DIR=$(RELEASE_DIR) -DZQ_FUZZ_DIR=$(FUZZ_DIR)
	$(CMAKE) --build $(TEST_DIR) -j $(JOBS)

test: build-test
	$(CTEST) --test-dir $(TEST_DIR) -j $(JOBS) --output-on-failure --no-tests=error --timeout 900

bench: release
	@echo "benchmarks: $(RELEASE_DIR)/bin/bench_*"

# Fuzz: clang with libFuzzer; builds every zq_fuzz_target (make test builds
# them too and runs each a short while).
fuzz: setup
	$(CONFIGURE_FUZZ)
	$(BUILD_FUZZ)

clean:
	rm -rf $(ROOT)/build
