#!/usr/bin/env bash
# Sets up, builds in Release without the tests and makes the Debian package
# build-package/scenario-compiler_VERSION_ARCH.deb (CPack; its dependencies
# come from dpkg-shlibdeps, which CPack runs on the files that `file` finds to
# be ELF objects). Install it with
#   sudo apt-get install ./build-package/scenario-compiler_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build-package
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSC_TESTS=OFF > /dev/null
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/scenario-compiler_*.deb
(cd "$build" && cpack -G DEB)
package=$(ls "$build"/scenario-compiler_*.deb)
dpkg-deb --field "$package" Package Version Architecture Depends
echo "wrote $package"
