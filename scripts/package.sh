#!/usr/bin/env bash
# Builds the Debian package of the whole project, build-package/spinnaroo_VERSION_ARCH.deb
# (the window, spinnaroo-cli and spinnaroo-server with its systemd unit), and
# checks it with lintian: the script fails when lintian reports an error.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
# The tests are configured too, so their libraries must be there.
scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

# What the package installs, built as Debian builds (optimised, with debugging
# information that the packing strips) and linked against Debian's shared
# libraries, which become the package's dependencies. The prefix is the
# package's, so that the systemd unit names /usr/bin/spinnaroo-server.
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr -DSPINNAROO_STATIC_CLI=OFF -DSPINNAROO_BUILD_BENCH=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build build-package -j"$(nproc)" \
  --target spinnaroo spinnaroo-cli spinnaroo-cli-man spinnaroo-server spinnaroo-server-man
rm -f build-package/spinnaroo_*.deb
(cd build-package && cpack -G DEB >/dev/null)
package=$(echo build-package/spinnaroo_*.deb)
dpkg-deb --info "$package" | sed -n '/^ Package:/,/^ Description:/p'
lintian --fail-on error --info "$package"
echo "$package: lintian reports no error"
