# SPDX-License-Identifier: MIT
"""Builds the game font (our own heavy pixel face), copies the Chinese fallback from its Debian package and
records their licences."""
import os
import shutil

from . import pixelfont

CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"
CJK_COPYRIGHT = "/usr/share/doc/fonts-wqy-zenhei/copyright"

LICENSES = """# Font licences

| File | Source (Debian package) | Licence |
|---|---|---|
| `fonts/04b_19.ttf` | Orbit Sprint Arcade Heavy, drawn by the content generator (`tools/content/pixelfont.py`) | MIT, as the game |
| `fonts/fallback_cjk.ttc` | WenQuanYi Zen Hei, `fonts-wqy-zenhei` (Copyright 2005-2010 WenQuanYi Project contributors) | GPL-2 with the font embedding exception |

The fallback is copied unchanged under another file name; its full licence text, as its package ships
it, is `fonts/fallback_cjk.COPYING` beside it.
"""


def copy_fonts(out_root):
    d = os.path.join(out_root, "fonts")
    os.makedirs(d, exist_ok=True)
    pixelfont.build(os.path.join(d, "04b_19.ttf"))
    for src, dst in ((CJK_FONT, "fallback_cjk.ttc"),):
        if not os.path.exists(src):
            raise SystemExit("gen_content: font %s is missing (install the Debian font package)" % src)
        target = os.path.join(d, dst)
        # copy only when it changed: the CJK file is large
        if not os.path.exists(target) or os.path.getsize(target) != os.path.getsize(src):
            shutil.copyfile(src, target)
    if not os.path.exists(CJK_COPYRIGHT):
        raise SystemExit("gen_content: %s is missing (install fonts-wqy-zenhei)" % CJK_COPYRIGHT)
    shutil.copyfile(CJK_COPYRIGHT, os.path.join(d, "fallback_cjk.COPYING"))
    with open(os.path.join(out_root, "LICENSES.md"), "w", encoding="utf-8") as f:
        f.write(LICENSES)
