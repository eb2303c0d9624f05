#!/usr/bin/env bash
# Prints what the web page's build or its browser test lacks, one item a
# line; nothing when everything is there.
cd "$(dirname "$0")"
command -v emcc > /dev/null || echo "Emscripten (Debian package emscripten)"
[ -f /usr/share/nodejs/acorn/package.json ] || echo "acorn for Emscripten (Debian package node-acorn)"
command -v python3 > /dev/null || echo "python3, which serves the page"
command -v chromium > /dev/null || echo "chromium (Debian package chromium)"
command -v node > /dev/null || echo "Node.js"
[ -f node_modules/playwright-core/package.json ] && [ -f node_modules/fast-png/package.json ] ||
  echo "the npm packages of tests/web (npm ci in tests/web)"
