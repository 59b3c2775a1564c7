# The two commands a user needs. Everything else is CMake (see README.md).
JOBS ?= $(shell nproc)

.PHONY: run test

run:
	@scripts/setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@scripts/start

test:
	@scripts/setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)
	@ctest --preset dev -j $(JOBS)
