# SPDX-License-Identifier: GPL-3.0-or-later
# The two quick-start commands: `make run` and `make test`. Both install what is missing first.
# CI (CI=true) builds with the "ci" preset, which turns warnings into errors, and runs the tests
# a second time under the address and undefined-behaviour sanitizers.

PRESET ?= $(if $(filter true,$(CI)),ci,default)
BUILD_DIR := build/$(PRESET)

.PHONY: all deps configure build run test test-asan release bench package fuzz clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

run: build
	./$(BUILD_DIR)/app/tivarel

test: build
	ctest --preset $(PRESET)
ifeq ($(CI),true)
	$(MAKE) test-asan
endif

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

release: deps
	cmake --preset release
	cmake --build --preset release

# The server benchmark in the tests' throwaway cluster; skipped (77) without PostgreSQL's tools.
bench: release
	./build/release/bench/tivarel_bench
	./build/release/bench/tivarel_bench_modules
	tests/ecole/serveur.sh ./build/release/bench/tivarel_bench_ecole || test $$? -eq 77

package: release
	cd build/release && cpack -G DEB

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	cmake --build --preset fuzz --target fuzz

clean:
	rm -rf build
