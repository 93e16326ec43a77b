# SPDX-License-Identifier: GPL-3.0-or-later
# The two quick-start commands: `make run` and `make test`. Both install what is missing first.
# CI builds with the "ci" preset, which turns warnings into errors.

PRESET ?= $(if $(filter true,$(CI)),ci,default)
BUILD_DIR := build/$(PRESET)

.PHONY: all deps configure build run test bench clean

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

bench: deps
	cmake --preset release
	cmake --build --preset release
	./build/release/bench/tivarel_bench

clean:
	rm -rf build
