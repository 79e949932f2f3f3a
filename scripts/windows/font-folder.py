"""Makes the font folder of the offscreen platform under Wine, which reads one folder of font
files without fontconfig, so a face it lacks falls back to the folder's first family. Linux test
machines get Times New Roman and Tahoma, which the windows ask for, from fontconfig's aliases
(Liberation Serif, metric-compatible, and DejaVu Sans); here copies of those files carry the
names themselves. DejaVu Sans comes first, as fontconfig's default face.

    /usr/bin/python3 font-folder.py <folder>
"""
import os
import sys

from fontTools.ttLib import TTFont

DEJAVU = "/usr/share/fonts/truetype/dejavu/"
LIBERATION = "/usr/share/fonts/truetype/liberation/"

# (file name in the folder, source file, family name or None to keep it, style)
FONTS = [
    ("00-DejaVuSans.ttf", DEJAVU + "DejaVuSans.ttf", None, None),
    ("00-DejaVuSans-Bold.ttf", DEJAVU + "DejaVuSans-Bold.ttf", None, None),
    ("Tahoma.ttf", DEJAVU + "DejaVuSans.ttf", "Tahoma", "Regular"),
    ("Tahoma-Bold.ttf", DEJAVU + "DejaVuSans-Bold.ttf", "Tahoma", "Bold"),
    ("TimesNewRoman.ttf", LIBERATION + "LiberationSerif-Regular.ttf", "Times New Roman", "Regular"),
    ("TimesNewRoman-Bold.ttf", LIBERATION + "LiberationSerif-Bold.ttf", "Times New Roman", "Bold"),
    ("TimesNewRoman-Italic.ttf", LIBERATION + "LiberationSerif-Italic.ttf", "Times New Roman", "Italic"),
    ("TimesNewRoman-BoldItalic.ttf", LIBERATION + "LiberationSerif-BoldItalic.ttf", "Times New Roman", "Bold Italic"),
]


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for name, source, family, style in FONTS:
        font = TTFont(source)
        if family:
            table = font["name"]
            for record in list(table.names):
                if record.nameID in (16, 17):  # typographic names would name the old family
                    table.removeNames(nameID=record.nameID)
            full = family if style == "Regular" else family + " " + style
            for platform, encoding, language in ((3, 1, 0x409), (1, 0, 0)):
                table.setName(family, 1, platform, encoding, language)
                table.setName(style, 2, platform, encoding, language)
                table.setName(full, 4, platform, encoding, language)
                table.setName(full.replace(" ", ""), 6, platform, encoding, language)
        font.save(os.path.join(folder, name))


if __name__ == "__main__":
    main(sys.argv[1])
