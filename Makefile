# The commands a user needs. Everything else is CMake (see README.md).
JOBS ?= $(shell nproc)

.PHONY: run test web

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

# The browser build: build/web/site, served by any static web server. The
# lexicons, art and fonts come from the release build's tools; the third-party
# libraries are built once into the cache scripts/setup-web names.
web:
	@scripts/setup
	@scripts/setup-web
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target lexora_assets lexora_tries lexora_art lexora_fonts
	@deps=$$(JOBS=$(JOBS) scripts/build-web-deps) && cmake --preset web -DLEXORA_WEB_DEPS="$$deps" >/dev/null
	@cmake --build --preset web -j $(JOBS)
	@echo "web: the site is in build/web/site; python3 -m http.server -d build/web/site 8000 serves it"
