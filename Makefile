# make run   sets up, builds and starts the program (build/quillmoor, run in build/data).
# make test  sets up, builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all setup build run test clean

all: build

setup:
	@sh scripts/setup.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/data && exec ../quillmoor

test: setup
	sh scripts/run_tests.sh

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz
