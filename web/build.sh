#!/usr/bin/env bash
# Builds the page into web/dist/: index.html, the page's script (tarvik.js),
# its worker (worker.js), the style sheet, the core in WebAssembly
# (tarvik_core.wasm) and the worker's chunks, the bundled tasks' packs, the
# app's manifest and icons, and the service worker
# that keeps them all offline (service_worker.js, with the build's version). Installs what is missing: Debian's Emscripten and the
# npm packages as web/package-lock.json pins them. The core is compiled in
# build-web/.
set -euo pipefail
web=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$web")
build=$root/build-web
dist=$web/dist

"$root/tools/setup.sh" --web

# npm ci only when the lockfile changed since the last install.
if ! cmp -s "$web/package-lock.json" "$web/node_modules/.installed-lock.json"; then
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$web/package-lock.json" "$web/node_modules/.installed-lock.json"
fi

# Emscripten's JavaScript optimiser needs Debian's node modules (acorn), which
# a Node.js other than Debian's does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
[ -f "$build/build.ninja" ] || emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target tarvik_core

rm -rf "$dist"
mkdir -p "$dist"
esbuild=$web/node_modules/.bin/esbuild
# The example programs, in the page's script, and the bundled tasks, as packs
# fetched when one is opened; no model solution.
node "$web/bundle_examples.mjs" "$root/examples" "$dist" "$build/programs.json" "$build/tasks.json"
"$esbuild" "$web/page/main.js" --bundle --format=iife --minify --target=es2022 --loader:.tsv=text \
  --alias:tarvik-programs="$build/programs.json" --alias:tarvik-tasks="$build/tasks.json" \
  --outfile="$dist/tarvik.js" --log-level=warning
# The worker's chunks: what opens a task pack (fflate) loads when one is opened.
"$esbuild" "$web/page/worker.js" --bundle --format=esm --splitting --minify --target=es2022 \
  --alias:tarvik-core="$build/web/tarvik_core.mjs" --outdir="$dist" --chunk-names=chunks/[name]-[hash] --log-level=warning
cp "$web/page/index.html" "$web/page/style.css" "$build/web/tarvik_core.wasm" "$dist/"
cp "$web/page/manifest.webmanifest" "$dist/"
rsvg-convert -w 192 -h 192 "$root/data/tarvik.svg" -o "$dist/icon-192.png"
rsvg-convert -w 512 -h 512 "$root/data/tarvik.svg" -o "$dist/icon-512.png"
cp "$root/data/tarvik.svg" "$build/tarvik.svg"
cp "$web/page/icon-maskable.svg" "$build/"
rsvg-convert -w 512 -h 512 "$build/icon-maskable.svg" -o "$dist/icon-maskable-512.png"
# A palette of their few colours makes them a quarter of the size.
pngquant --quality=70-95 --speed 1 --force --ext .png "$dist"/icon-*.png

# The service worker precaches every file above, under the hash of their
# contents: a new build is a new cache.
files=$(cd "$dist" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
version=$(cd "$dist" && cat $files | sha256sum | cut -c1-16)
list=$(printf '"%s",' $files)
"$esbuild" "$web/page/service_worker.js" --minify --target=es2022 \
  --define:BUILD="{\"version\":\"$version\",\"files\":[${list%,}]}" \
  --outfile="$dist/service_worker.js" --log-level=warning
