# make run   installs what the program needs (as root), builds the program,
#            its data, DEMO and ORDER, and starts it (build/quillmoor, run in
#            build/data). No test tools are needed or built.
# make test  installs what the tests need as well, builds and runs every test.
# make check builds with the tests and runs the unit tests alone (quick).
# make package builds the program and its Debian package (build/quillmoor_*.deb).
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all setup build run test check package clean

all: build

setup:
	@sh scripts/setup.sh run

# The same build folder as the tests', with the tests and benchmarks left out.
build: setup
	cmake -S . -B $(BUILD) -DQUILLMOOR_TESTS=OFF -DQUILLMOOR_BENCHMARKS=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/data && exec ../quillmoor

test:
	sh scripts/run_tests.sh

check:
	@sh scripts/setup.sh test
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DQUILLMOOR_TESTS=ON -DQUILLMOOR_BENCHMARKS=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest -L unit -j $(JOBS) --output-on-failure

package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz
