#!/usr/bin/env bash
# Draws docs/screenshot.png: the main window, without a screen, after a search for two keywords
# against the demo search service; and docs/history.png: the History window after a week of such
# searches, one a day.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh quillon_screenshot

mkdir -p docs
QT_QPA_PLATFORM=offscreen build/demo/quillon_screenshot docs/screenshot.png docs/history.png
echo "Wrote docs/screenshot.png and docs/history.png"
