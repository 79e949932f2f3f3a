#!/bin/sh
# Renders the application icon's PNG sizes and the Windows .ico from the SVG. Run it after
# changing desktop/icons/org.tarvo.Tarvo.svg and commit the results: the build itself needs
# neither rsvg-convert (librsvg2-bin) nor ImageMagick.
set -eu
cd "$(dirname "$0")/../desktop/icons"
id=org.tarvo.Tarvo
for size in 16 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$id.svg" -o "hicolor/${size}x${size}/apps/$id.png"
done
convert hicolor/16x16/apps/$id.png hicolor/24x24/apps/$id.png hicolor/32x32/apps/$id.png \
        hicolor/48x48/apps/$id.png hicolor/256x256/apps/$id.png "$id.ico"
