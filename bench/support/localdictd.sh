# Sourced by benchmarks: starts a dictd of our own (not the system service) on a free loopback
# port, serving FreeDict German-English as database fd-deu-eng to 127.0.0.1 only.
#
#   start_local_dictd WORK_DIR INDEX DICT     sets DICTD_PID, DICTD_PORT and DICT (the client command)
#   stop_local_dictd                          ends it (when it runs)
#
# dictd drops its privileges to the user dictd when started as root, so its folder must be
# readable by everyone; its log (a copy of it, thanks to -d nodetach) goes to WORK_DIR/dictd.log.
start_local_dictd() {
  local work=$1 index=$2 data=$3 port attempt
  mkdir -p "$work/dictd"
  chmod 755 "$work" "$work/dictd"
  cat > "$work/dictd/dictd.conf" <<CONF
global {
  listen_to 127.0.0.1
}
access {
  allow 127.0.0.1
}
database fd-deu-eng {
  data "$data"
  index "$index"
}
CONF
  DICTD_PORT=
  for attempt in 1 2 3 4 5 6 7 8; do
    port=$((20000 + (RANDOM * 7 + $$ + attempt * 977) % 40000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && continue
    dictd -d nodetach -f -p "$port" -c "$work/dictd/dictd.conf" --locale C.UTF-8 \
      --pid-file "$work/dictd/dictd.pid" >"$work/dictd.log" 2>&1 &
    DICTD_PID=$!
    for _ in $(seq 200); do
      kill -0 "$DICTD_PID" 2>/dev/null || break
      if dict -h 127.0.0.1 -p "$port" -d fd-deu-eng haus >/dev/null 2>&1; then DICTD_PORT=$port; break; fi
      sleep 0.05
    done
    [ -n "$DICTD_PORT" ] && break
    kill "$DICTD_PID" 2>/dev/null || true
    wait "$DICTD_PID" 2>/dev/null || true
    DICTD_PID=
  done
  [ -n "$DICTD_PORT" ] || { cat "$work/dictd.log" >&2; return 1; }
  DICT=(dict -h 127.0.0.1 -p "$DICTD_PORT" -d fd-deu-eng)
}

stop_local_dictd() {
  if [ -n "${DICTD_PID:-}" ] && kill -0 "$DICTD_PID" 2>/dev/null; then
    kill "$DICTD_PID" 2>/dev/null || true
    wait "$DICTD_PID" 2>/dev/null || true
  fi
}
