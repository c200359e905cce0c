#!/usr/bin/env bash
# Installs with apt whatever the build and the tests need and the machine lacks.
set -euo pipefail
packages=(cmake g++ ninja-build qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation2 fp-compiler clang libclang-rt-14-dev libuemf-dev emf2svg
          qt6-translations-l10n)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# The package manager's progress goes to a log, shown only when it fails.
log="$(mktemp "${TMPDIR:-/tmp}/florivant-deps.XXXXXX")"
trap 'rm -f "$log"' EXIT

# Runs apt-get; while another installation holds one of its locks, waits and tries again.
apt_get() {
  local waited=0
  until $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@" >"$log" 2>&1; do
    if grep -q 'Could not get lock\|Unable to lock' "$log" && [ "$waited" -lt 1800 ]; then
      [ "$waited" -gt 0 ] || echo "Waiting for another installation to finish..."
      sleep 5
      waited=$((waited + 5))
    else
      cat "$log" >&2
      echo "apt-get $* failed." >&2
      return 1
    fi
  done
}

apt_get update -qq
apt_get install -y -qq "${missing[@]}"
