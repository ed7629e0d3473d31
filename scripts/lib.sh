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

# Runs a command in a virtual X display of its own, of the given screen
# (WIDTHxHEIGHTxDEPTH, as SCREEN_SPEC).
in_display() {
  local screen=$1
  shift
  xvfb-run -a -s "-screen 0 $screen" "$@"
}

# Runs the script on standard input in a virtual X display and a Wine prefix
# of its own, in a scratch folder ($ZENTROVA_WORK, the prefix below it) that
# goes afterwards: for tests that change the prefix's settings or kill its
# server, so that the display and the prefix the other tests share keep
# their state. The script sources lib.sh itself.
in_own_display_and_prefix() {
  local screen=$1 work status=0
  work=$(mktemp -d)
  ZENTROVA_WORK=$work WINEPREFIX=$work/prefix in_display "$screen" bash -s || status=$?
  rm -rf "$work"
  return $status
}

# The prefix fitted to this display, one persistent wineserver and a warm
# start: without them every program start costs seconds, and ctest waits on
# pipes that Wine's services hold. End it with end_wine_session.
start_wine_session() {
  "$ROOT/scripts/wine-setup" || return 1
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1
}
end_wine_session() { wineserver -k >/dev/null 2>&1 || true; }

# Whether a window manager runs on the display: it marks the root window.
window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# Starts a window manager (its process in $wm) and waits up to 10 s for it
# to take the display; false when it does not.
start_window_manager() {
  "$@" >/dev/null 2>&1 &
  wm=$!
  # A busy machine may take a while to bring it up: a deadline by the clock.
  local deadline=$((SECONDS + 60))
  while [ $SECONDS -lt $deadline ]; do
    window_manager_running && return 0
    sleep 0.1
  done
  window_manager_running
}
