# korvath_display_start: when there is no X display, starts an Xvfb screen and exports
# DISPLAY for it. korvath_display_stop ends that screen again.
korvath_display_start() {
  [ -n "${DISPLAY:-}" ] && return 0
  local fd_file
  fd_file=$(mktemp)
  Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$fd_file" 2>/dev/null &
  KORVATH_XVFB_PID=$!
  local i
  for i in $(seq 100); do
    [ -s "$fd_file" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
}

korvath_display_stop() {
  if [ -n "${KORVATH_XVFB_PID:-}" ]; then
    kill "$KORVATH_XVFB_PID" 2>/dev/null || true
    wait "$KORVATH_XVFB_PID" 2>/dev/null || true
    unset KORVATH_XVFB_PID
  fi
}
