#!/usr/bin/env bash
# Installs the Debian packages the build, the demonstration, the tests and
# the Debian package (dpkg-shlibdeps and file, for CPack; desktop-file-utils
# and man-db for its test) need,
# then the browser test's npm packages (pinned in tests/web/package-lock.json).
# As root it runs apt-get itself; otherwise it prints the command and fails.
# What only the web page and its browser test need is installed where it can
# be; where it cannot, this says so and the browser test is skipped, saying
# why (tests/web/missing.sh).
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config make
  libsdl2-dev libpng-dev libgtest-dev libbenchmark-dev nlohmann-json3-dev
  libx11-dev xvfb xdotool xauth
  dpkg-dev file
  # The window tests' window manager, selections and window properties.
  openbox xclip x11-utils
  # The fuzz targets: clang with libFuzzer and the sanitizers' runtimes.
  clang libclang-rt-dev
  # The files a run opens, for the picture reads test.
  strace
  # The package test's checks of the desktop entry and the manual pages.
  desktop-file-utils man-db groff-base
  # The peer form `make bench-peer` measures the window beside.
  libfltk1.3-dev
)
# Emscripten builds the page (its tools need node-acorn); python3 serves it;
# chromium runs the browser test.
web_packages=(emscripten node-acorn python3 chromium)
# Node and npm come with the machine; Debian's stand in where they did not.
command -v node > /dev/null || web_packages+=(nodejs)
command -v npm > /dev/null || web_packages+=(npm)

missing_of() {
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$package"
    fi
  done
}

mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t missing_web < <(missing_of "${web_packages[@]}")

if [ ${#missing[@]} -gt 0 ] || [ ${#missing_web[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    if [ ${#missing[@]} -gt 0 ]; then
      echo "Installing: ${missing[*]}"
      apt-get install -y --no-install-recommends "${missing[@]}"
    fi
    if [ ${#missing_web[@]} -gt 0 ]; then
      echo "Installing for the web page: ${missing_web[*]}"
      apt-get install -y --no-install-recommends "${missing_web[@]}" ||
        echo "warning: could not install ${missing_web[*]}; the browser test will be skipped" >&2
    fi
  else
    if [ ${#missing_web[@]} -gt 0 ]; then
      echo "warning: the web page and its browser test need: ${missing_web[*]}" >&2
      echo "  sudo apt-get update && sudo apt-get install -y ${missing_web[*]}" >&2
    fi
    if [ ${#missing[@]} -gt 0 ]; then
      echo "Missing packages: ${missing[*]}" >&2
      echo "Install them with:" >&2
      echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
      exit 1
    fi
  fi
fi

# The browser test's npm packages, again whenever the lock file changes.
web_tests="$(dirname "$0")/../tests/web"
installed_lock="$web_tests/node_modules/.installed-package-lock.json"
if command -v npm > /dev/null && ! cmp -s "$web_tests/package-lock.json" "$installed_lock"; then
  echo "Installing the browser test's npm packages"
  if (cd "$web_tests" && npm ci --no-audit --no-fund); then
    cp "$web_tests/package-lock.json" "$installed_lock"
  else
    echo "warning: npm could not install the browser test's packages; the browser test will be skipped" >&2
  fi
fi
