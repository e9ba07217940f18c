# SPDX-License-Identifier: MIT
"""Checks the hand-written scene files against the scene format and the generated pictures, then copies
them into the content root. A fault stops the build with FILE:LINE: cause."""
import os
import re

TYPES = {"Node", "Layer", "LayerColor", "Sprite", "Label", "Menu", "MenuItemImage", "MenuItemLabel"}
COMMON = {"class", "member", "position", "size", "anchor", "ignoreAnchor", "scale", "scaleX", "scaleY",
          "rotation", "visible", "z", "tag", "color", "opacity"}
EXTRA = {
    "Sprite": {"image"},
    "Label": {"text", "font", "fontSize", "dimensions", "hAlign", "vAlign"},
    "MenuItemImage": {"normal", "selected", "disabled", "selector"},
    "MenuItemLabel": {"text", "font", "fontSize", "selector"},
}
TOKEN = re.compile(r'\s*([A-Za-z]+)=("(?:[^"\\]|\\.)*"|\S+)')


class SceneError(Exception):
    pass


def parse(path):
    """Returns the node list [(depth, type, {key: value}, line number)]."""
    nodes = []
    seen_header = False
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for no, raw in enumerate(lines, start=1):
        line = raw.rstrip()
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        where = "%s:%d" % (os.path.basename(path), no)
        if not seen_header:
            if line.strip() != "scene 1":
                raise SceneError("%s: expected 'scene 1'" % where)
            seen_header = True
            continue
        indent = len(line) - len(line.lstrip(" "))
        if indent % 2 or "\t" in line[:indent + 1]:
            raise SceneError("%s: indentation must be two spaces per level" % where)
        depth = indent // 2
        body = line.strip()
        typ, _, rest = body.partition(" ")
        if typ not in TYPES:
            raise SceneError("%s: unknown type %s" % (where, typ))
        attrs = {}
        pos = 0
        while pos < len(rest):
            m = TOKEN.match(rest, pos)
            if not m:
                if rest[pos:].strip():
                    raise SceneError("%s: cannot read %r" % (where, rest[pos:]))
                break
            k, v = m.group(1), m.group(2)
            if k not in COMMON | EXTRA.get(typ, set()):
                raise SceneError("%s: key %s is not allowed on %s" % (where, k, typ))
            if v.startswith('"'):
                v = v[1:-1].replace('\\"', '"').replace("\\n", "\n").replace("\\\\", "\\")
            attrs[k] = v
            pos = m.end()
        if nodes:
            if depth == 0:
                raise SceneError("%s: a second root" % where)
            if depth > nodes[-1][0] + 1:
                raise SceneError("%s: child more than one level deeper than its parent" % where)
        elif depth != 0:
            raise SceneError("%s: the root must not be indented" % where)
        nodes.append((depth, typ, attrs, no))
    if not nodes:
        raise SceneError("%s: no root node" % os.path.basename(path))
    return nodes


def check(path, image_names, font_files):
    nodes = parse(path)
    for depth, typ, a, no in nodes:
        where = "%s:%d" % (os.path.basename(path), no)
        for k in ("image", "normal", "selected", "disabled"):
            if k in a and a[k] not in image_names:
                raise SceneError("%s: picture %s does not exist" % (where, a[k]))
        if "font" in a and a["font"] not in font_files:
            raise SceneError("%s: font %s does not exist" % (where, a["font"]))
    return nodes


def copy_scenes(src_dir, out_dir, image_names, font_files):
    os.makedirs(out_dir, exist_ok=True)
    done = []
    for name in sorted(os.listdir(src_dir)):
        if not name.endswith(".ccbi"):
            continue
        src = os.path.join(src_dir, name)
        check(src, image_names, font_files)
        with open(src, "rb") as f:
            data = f.read()
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)
        done.append(name)
    return done
