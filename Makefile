# The two commands of the README, plus benchmarks. Builds are RelWithDebInfo (tests) and Release
# (benchmarks); libtorrent's Debug flags change its ABI, so there is no Debug build.
BUILD ?= build
BENCH_BUILD ?= build-release
JOBS ?= $(shell nproc)

.PHONY: all bootstrap configure build run test bench shots install deb tidy clean

all: build

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/kelvor

# The usual desktop limit of open files, so that a test needing more than a user has fails here.
# A test that fails is run again (at most twice more): a few tests over real peers and other
# clients' daemons wait on deadlines that a fully loaded machine can miss; a real fault fails all three.
test: build
	ulimit -Sn 1024 && cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600 --repeat until-pass:3

bench: bootstrap
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@scripts/bench $(BENCH_BUILD)

# Screens of the views in a light and a dark palette at scale 1 and 2, to look at: $(BUILD)/shots/.
shots: build
	@for scale in 1 2; do QT_QPA_PLATFORM=offscreen $(BUILD)/tests/ui/kelvor-shots --output $(BUILD)/shots --scale $$scale || exit 1; done
	@echo "Screens in $(BUILD)/shots/"

# Installs Kelvor for the current user (~/.local), or under PREFIX (`make install PREFIX=/usr/local`),
# which is configured into the build so that the desktop entry names the installed program.
install: bootstrap
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(if $(PREFIX),-DCMAKE_INSTALL_PREFIX=$(PREFIX)) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@cmake --install $(BUILD)

# The Debian package of this build, $(BUILD)/kelvor_<version>-1_<arch>.deb, checked by lintian.
deb: build
	@rm -f $(BUILD)/kelvor_*.deb
	@cd $(BUILD) && cpack --config CPackConfig.cmake
	@lintian --fail-on error $(BUILD)/kelvor_*.deb
	@ls $(BUILD)/kelvor_*.deb

# clang-tidy's checks and names (.clang-tidy, engine/.clang-tidy) over the product's sources; new and
# changed lines are formatted with `git clang-format` (.clang-format). snapshot_changes.cpp is left
# out: clang 14 cannot yet capture structured bindings in a lambda, which GCC 12 builds.
tidy: build
	@run-clang-tidy -p $(BUILD) -j $(JOBS) -quiet '^(?!.*/engine/snapshot_changes\.cpp$$)$(CURDIR)/(engine|model|platform|ui|app)/'

clean:
	rm -rf $(BUILD) $(BENCH_BUILD)
