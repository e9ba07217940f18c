"""Copies the game font and the Chinese fallback from Debian font packages and records their licences."""
import os
import shutil

GAME_FONT = "/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf"
CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"

LICENSES = """# Font licences

| File | Source (Debian package) | Licence |
|---|---|---|
| `fonts/04b_19.ttf` | DotGothic16 Regular, `fonts-dotgothic16` (Copyright 2020 The DotGothic16 Project Authors) | SIL Open Font License 1.1 |
| `fonts/fallback_cjk.ttc` | WenQuanYi Zen Hei, `fonts-wqy-zenhei` (Copyright 2005-2010 WenQuanYi Project contributors) | GPL-2 with the font embedding exception |

The files are copied unchanged; only the file names differ (the game names its font `fonts/04b_19.ttf`).
The full licence texts are in `/usr/share/doc/fonts-dotgothic16/copyright` and
`/usr/share/doc/fonts-wqy-zenhei/copyright` of those packages.
"""


def copy_fonts(out_root):
    d = os.path.join(out_root, "fonts")
    os.makedirs(d, exist_ok=True)
    for src, dst in ((GAME_FONT, "04b_19.ttf"), (CJK_FONT, "fallback_cjk.ttc")):
        if not os.path.exists(src):
            raise SystemExit("gen_content: font %s is missing (install the Debian font package)" % src)
        target = os.path.join(d, dst)
        # copy only when it changed: the CJK file is large
        if not os.path.exists(target) or os.path.getsize(target) != os.path.getsize(src):
            shutil.copyfile(src, target)
    with open(os.path.join(out_root, "LICENSES.md"), "w", encoding="utf-8") as f:
        f.write(LICENSES)
