# Sourced by the project's scripts: where things are, and how Wine is run.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${ZENTROVA_BUILD_DIR:-$ROOT/build}
export WINEPREFIX=${WINEPREFIX:-$BUILD/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko prompts; a crashing program fails at once instead of
# waiting in the debugger; no menu entries on the host for the shortcuts
# that land in the Start menu (the tool that makes them holds each new
# shortcut open for a moment, so that it cannot be deleted).
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d"
SCREEN_SPEC=${ZENTROVA_SCREEN:-1024x768x24}
# Wine's caption-button font, taken alone from Debian's fonts-wine package.
MARLETT=$BUILD/deps/marlett.ttf
