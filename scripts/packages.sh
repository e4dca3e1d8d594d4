# Debian packages Spinnaroo builds and tests with; sourced by run.sh and test.sh.
# qt6-tools-dev and qt6-l10n-tools: Qt Linguist's CMake functions and lrelease,
# which compile the window's English translation.
BUILD_PACKAGES=(g++ cmake make pkg-config qt6-base-dev qt6-tools-dev qt6-l10n-tools libgl-dev libcli11-dev nlohmann-json3-dev)
# chromium: the command-line tests open the gallery page in it, headless.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libgif-dev libstb-dev clang libclang-rt-14-dev chromium)
# What the window needs at run time: Qt's widgets and platform plugins, Qt's
# own translations (its dialogs in Japanese), and a font with Japanese glyphs
# for the window's texts.
RUN_PACKAGES=(libqt6widgets6 libqt6concurrent6 qt6-qpa-plugins qt6-translations-l10n fonts-ipafont-gothic)
