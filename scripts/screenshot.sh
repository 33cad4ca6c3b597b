#!/usr/bin/env bash
# Draws docs/screenshot.png: the main window, without a screen, after a search for two keywords
# against the demo search service; and the History window after a week of such searches, one a
# day: docs/history.png its ranks, docs/history-pages.png the pages the latest run saw,
# docs/history-top.png the top results; and docs/site-manager.png the Site Manager beside the demo
# site's search settings.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh quillon_screenshot

mkdir -p docs
QT_QPA_PLATFORM=offscreen build/demo/quillon_screenshot docs/screenshot.png docs/history.png \
  docs/history-pages.png docs/history-top.png docs/site-manager.png
echo "Wrote docs/screenshot.png, docs/history.png, docs/history-pages.png, docs/history-top.png" \
  "and docs/site-manager.png"
