# Debian packages Spinnaroo builds and tests with; sourced by run.sh and test.sh.
# qt6-tools-dev and qt6-l10n-tools: Qt Linguist's CMake functions and lrelease,
# which compile the window's English translation. libpng-dev, zlib1g-dev and
# libwebp-dev: the APNG, PNG and WebP output. libboost-dev: Boost.Beast and
# Asio, the HTTP service's server. libkainjow-mustache-dev: the template of
# the service's designer page.
BUILD_PACKAGES=(g++ cmake make pkg-config qt6-base-dev qt6-tools-dev qt6-l10n-tools libgl-dev libcli11-dev nlohmann-json3-dev
                libpng-dev zlib1g-dev libwebp-dev libboost-dev libkainjow-mustache-dev)
# chromium: the command-line tests open the gallery page in it, headless.
# libxml2-dev: the tests read SVG output back with it. librlottie-dev: Lottie
# output is played by rlottie in the tests.
# groff-base: the tests lay out the man page as man shows it.
# firefox-esr: the designer page is shown in it too; python3-pil decodes the
# GIF the page downloads. The page's tests run in Node.js (nodejs) and drive
# both browsers with puppeteer-core from npm (tests/browser/run.sh installs it).
TEST_PACKAGES=(nodejs npm libgtest-dev libgmock-dev libbenchmark-dev libgif-dev libstb-dev clang libclang-rt-14-dev chromium
               libxml2-dev librlottie-dev firefox-esr python3-pil groff-base)
# What the window needs at run time: Qt's widgets and platform plugins, Qt's
# own translations (its dialogs in Japanese), and a font with Japanese glyphs
# for the window's texts.
RUN_PACKAGES=(libqt6widgets6 libqt6concurrent6 qt6-qpa-plugins qt6-translations-l10n fonts-ipafont-gothic)
# The Debian package only, installed by scripts/package.sh: dpkg-shlibdeps finds
# the package's dependencies, lintian checks it.
PACKAGE_PACKAGES=(dpkg-dev lintian)
# Benchmarks only, installed by the bench scripts themselves: hyperfine (whole
# processes), imagemagick and python3-pil (the peers of make), time (peak memory).
