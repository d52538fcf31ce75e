# The Orca screen reader on a desktop of the test's own, heard as text: sourced
# by the scripts that listen to the program through Orca. Needs `work`, a
# folder of the test's. start_orca_session gives a private home, a Russian
# locale built for this run alone, an X server with openbox (desktop.sh), a
# session bus with the accessibility bus on it, speech-dispatcher whose one
# module writes every message to $transcript (a line each), and Orca speaking
# Russian through it, ready. stop_orca_session ends them all.

source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

transcript=$work/transcript orca_log=$work/orca.log
bus_launcher_pid="" speech_pid="" orca_pid="" DBUS_SESSION_BUS_PID=""

# The private home: nothing of the machine's own settings reaches Orca.
prepare_orca_home() {
  export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_DATA_HOME/orca"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"

  # Russian as a Russian user has it, without touching the machine's locales.
  mkdir -p "$work/locale"
  localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8" >"$work/localedef.log" 2>&1 ||
    [[ -f $work/locale/ru_RU.UTF-8/LC_CTYPE ]] || { cat "$work/localedef.log"; return 1; }
  export LOCPATH=$work/locale LANG=ru_RU.UTF-8 LANGUAGE=ru
  unset LC_ALL

  # No sound card: whatever still plays goes nowhere.
  printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"

  # Each message on a line of its own. The module cuts a message at its
  # delimiters and into chunks: neither may happen, so the one delimiter is a
  # byte no text holds (written as the byte itself: the configuration reader
  # takes "\001" as the digits) and a chunk is as long as any message.
  : >"$transcript"
  cat >"$work/speak" <<EOF
#!/bin/sh
{ printf '%s' "\$1" | tr '\n' ' '; echo; } >>'$transcript'
EOF
  chmod +x "$work/speak"
  {
    echo "GenericExecuteSynth \"'$work/speak' \\'\$DATA\\'\""
    echo 'GenericMaxChunkLength 100000'
    printf 'GenericDelimiters "\001"\n'
    echo 'GenericLanguage "ru" "ru" "utf-8"'
    echo 'GenericLanguage "en" "en" "utf-8"'
    echo 'AddVoice "ru" "MALE1" "ru"'
    echo 'AddVoice "en" "MALE1" "en"'
    echo 'DefaultVoice "ru"'
  } >"$XDG_CONFIG_HOME/speech-dispatcher/modules/transcript.conf"
  cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'EOF'
LogLevel 3
AddModule "transcript" "sd_generic" "transcript.conf"
DefaultModule transcript
DefaultLanguage "ru"
AudioOutputMethod "alsa"
EOF

  # Key echo off: the test hears what the program says, not the keys it pressed.
  cat >"$XDG_DATA_HOME/orca/user-settings.conf" <<'EOF'
{"general": {"enableKeyEcho": false, "enableEchoByCharacter": false, "enableEchoByWord": false},
 "profiles": {"default": {"profile": ["Default", "default"], "enableKeyEcho": false,
                          "enableEchoByCharacter": false, "enableEchoByWord": false}},
 "pronunciations": {}, "keybindings": {}}
EOF
  # Orca's debug file is block-buffered; a line at a time, it can be read as it grows.
  cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'EOF'
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
EOF
}

orca_ready() { grep -q 'Чтение с экрана включено' "$transcript"; }
a11y_bus_up() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }

# start_orca_session NAME: NAME says whose session did not start.
start_orca_session() {
  prepare_orca_home || { echo "$1: the Russian locale could not be built"; return 1; }
  start_desktop "$1" || return 1
  eval "$(dbus-launch --sh-syntax)"
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
  bus_launcher_pid=$!
  eventually a11y_bus_up || { echo "$1: the AT-SPI bus did not start"; cat "$work/at-spi.log"; return 1; }
  speech-dispatcher -s -t 0 -L "$work/speech-logs" >"$work/speech.log" 2>&1 &
  speech_pid=$!
  orca --debug-file "$orca_log" >"$work/orca.out" 2>&1 &
  orca_pid=$!
  poll_seconds=30 eventually orca_ready || {
    echo "$1: Orca never said it was on; its output and the transcript:"
    sed 's/^/  /' "$work/orca.out" "$transcript"
    return 1
  }
}

# Orca can take its time over a TERM, or miss it: after three seconds it is killed.
stop_orca() {
  [[ -n $orca_pid ]] && kill -0 "$orca_pid" 2>/dev/null || return 0
  kill "$orca_pid" 2>/dev/null || true
  local waited
  for waited in {1..60}; do
    kill -0 "$orca_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -9 "$orca_pid" 2>/dev/null || true
  wait "$orca_pid" 2>/dev/null || true
}

stop_orca_session() {
  stop_orca
  stop "$speech_pid"
  stop "$bus_launcher_pid"
  # dbus-launch's daemon is no child of this shell.
  [[ -n $DBUS_SESSION_BUS_PID ]] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null
  stop "$wm_pid"
  stop "$server_pid"
  return 0
}
