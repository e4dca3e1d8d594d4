# One Debian package of the whole project: the window, spinnaroo-cli and
# spinnaroo-server with its systemd unit, made by `cpack -G DEB` in a build
# tree (scripts/package.sh builds it and checks it with lintian). The shared
# libraries the programs link are found by dpkg-shlibdeps and declared as
# the package's dependencies.
set(SPINNAROO_PACKAGE_MAINTAINER "Spinnaroo maintainers <maintainers@spinnaroo.invalid>"
    CACHE STRING "Maintainer field of the Debian package: a name and an address")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spinnaroo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "loading-spinner animations as GIF, APNG, WebP and SVG")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SPINNAROO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its platform plugins and the window's Japanese font at run time,
# so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic, qt6-translations-l10n")
# The long description, under the summary; CPack indents it and marks the
# empty line as Debian's control files want.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Spinnaroo paints one revolution of a loading spinner (spokes, dots,
shrinking dots, arcs or a ring, in the colours, size, frame time and
rotation step chosen) and writes it as a looping animated GIF, APNG,
animated WebP or SVG.

This package holds the Qt window (spinnaroo), the command line
(spinnaroo-cli) and an HTTP service (spinnaroo-server) that makes
spinners from their URL and serves a designer page, with a systemd unit.")
# Man pages compressed, the copyright file and a changelog, as Debian's
# policy asks, added to the installed tree before it is packed.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianDocuments.cmake)
include(CPack)
