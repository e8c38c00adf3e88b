# A thin wrapper over the CMake presets: each target does all of its own set-up.
.PHONY: run test deps build stress bench screenshot clean

run: build
	./build/default/zorvane

test: build
	ctest --preset default

deps:
	./scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default

# The monkey, sanitizer and fuzzing checks that CI runs after the tests.
stress:
	./scripts/install-deps --stress
	./scripts/stress

bench:
	./scripts/install-deps --stress
	./scripts/bench

screenshot: build
	QT_QPA_PLATFORM=offscreen ./build/default/tools/screenshot docs/screenshot.png

clean:
	rm -rf build
