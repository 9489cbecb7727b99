# The two set-up commands are `make run` and `make test`; each installs what it needs first.
JOBS ?= $(shell nproc)
ARGS ?=
FUZZ_SECONDS ?= 20

.PHONY: deps run test test-asan bench fuzz format

deps:
	@./scripts/install-deps.sh

run: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target varnex publisher-devserver
	./scripts/run-game.sh build/release $(ARGS)

test: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	./scripts/run-benchmarks.sh build/release/bench

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	./scripts/run-fuzzers.sh build/fuzz/fuzz $(FUZZ_SECONDS)

format:
	find src tests bench fuzz tools -name '*.h' -o -name '*.cpp' | xargs clang-format -i
