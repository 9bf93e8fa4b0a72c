# The whole set-up on a fresh Debian 12 machine:
#   make run                              install what is missing, build, start the game in a window
#   make run ARGS="--headless --frames 600"
#   make test                             install what is missing, build, run every test, then the
#                                         sanitizer build's tests, then every fuzz program for 30 s
#   make fuzz FUZZ_SECONDS=600            build the fuzz programs with clang and run each that long
ARGS ?=
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 30

.PHONY: deps build run test test-default test-asan fuzz bench clean check-reactive-systems

# Test runs never reach outside this machine: the network-time request stays off.
test-default test-asan: export GAME_TIME_ENDPOINT = off

deps:
	@bash scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	./build/default/app/game $(ARGS)

test-default: build
	@ctest --preset default

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan

# Only the fuzz programs are built with clang (and the libraries they read with); they run at once.
fuzz: deps
	@cmake --preset clang >/dev/null
	@cmake --build --preset clang -j $(JOBS) --target fuzz_programs
	@bash scripts/run-fuzz $(FUZZ_SECONDS)

# A system the groups pass over while its filters are empty must do nothing but loop over them.
check-reactive-systems:
	@python3 scripts/check-reactive-systems

test: check-reactive-systems test-default test-asan fuzz

bench: build
	./build/default/bench/game_bench

clean:
	rm -rf build
