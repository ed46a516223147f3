# PayModule: the two set-up commands are `make demo` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build test demo desktop bench clean

deps:
	bash scripts/install-deps

configure:
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: deps
	$(MAKE) build CMAKE_FLAGS="$(CMAKE_FLAGS) $(if $(CI),-DPM_WERROR=ON)"
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

demo: deps build
	$(BUILD_DIR)/src/app/cli/paymodule demo

desktop: deps build
	$(BUILD_DIR)/src/app/desktop/paymodule-desktop

bench: deps configure
	@if [ -d bench ]; then cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks; else echo "no benchmarks yet"; fi

clean:
	rm -rf $(BUILD_DIR)
