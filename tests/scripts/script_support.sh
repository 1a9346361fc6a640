# Sourced by the scripted checks.

# Skips the check (exit status 77) unless every named program was built in
# the program folder $1: without the Qt layer the programs are not built.
require_programs() {
  local program="$1"
  shift
  local name
  for name in "$@"; do
    if [[ ! -x "$program/$name" ]]; then
      echo "no $program/$name (built with the Qt layer only): skipped"
      exit 77
    fi
  done
}

# A scratch folder removed when the script ends, with the offscreen Qt
# platform, a private runtime folder and a user data folder of its own for the
# programs it starts (without --data they work on a copy of the DATA tree
# there, never in the home folder of whoever runs the check).
# Sets $out; a caller needing more at exit defines cleanup_extra.
make_scratch_with_offscreen_qt() {
  out="$(mktemp -d)"
  trap 'if declare -F cleanup_extra >/dev/null; then cleanup_extra; fi; rm -rf "$out"' EXIT
  export QT_QPA_PLATFORM=offscreen
  export XDG_RUNTIME_DIR="$out/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  export XDG_DATA_HOME="$out/user-data"
}
