#!/usr/bin/env python3
"""Generates a web for the scan benchmark.

10,000 pages of about 8 KB in three folder levels, CRLF and LF line ends, .htm, .html and .asp.
About half link js/menu.js, each in one of many written forms; every page also carries decoys
that name the script without linking it. Writes the truth (the paths of the pages that link the
script) to TRUTH, one a line.

usage: gen_web.py FOLDER TRUTH [PAGES]
"""
import os
import random
import sys

SCRIPT = "js/menu.js"
HOST = "http://bench.example"  # the web is scanned as published at the server root

FILLER = (
    "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut "
    "labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco "
    "laboris nisi ut aliquip ex ea commodo consequat. "
)


def up(depth):
    return "../" * depth


# Each returns the markup of a real link to js/menu.js from a page `depth` folders down.
LINK_FORMS = [
    lambda d, nl: f'<script type="text/javascript" src="{up(d)}js/menu.js"></script>',
    lambda d, nl: f"<SCRIPT LANGUAGE=\"JavaScript\" SRC='{up(d)}js/menu.js'></SCRIPT>",
    lambda d, nl: f"<script src={up(d)}js/menu.js></script>",
    lambda d, nl: f'<script{nl}    type="text/javascript"{nl}    src="{up(d)}js/menu.js">{nl}</script>',
    lambda d, nl: '<script src="/js/menu.js"></script>',
    lambda d, nl: f'<Script Src="{HOST}/js/menu.js"></Script>',
    lambda d, nl: f'<script src="{up(d).replace("/", chr(92))}js\\menu.js"></script>',
    lambda d, nl: f'<script src="./{up(d)}js/./menu.js" defer></script>',
    lambda d, nl: f'<SCRIPT LANGUAGE="JavaScript" src="{up(d)}js/menu.js"></SCRIPT>',
]

# Markup that names the script without linking it.
DECOYS = [
    lambda d, nl: f'<!-- <script src="{up(d)}js/menu.js"></script> -->',
    lambda d, nl: f"<script>document.write('<script src=\"{up(d)}js/menu.js\"></scr' + 'ipt>');</script>",
    lambda d, nl: f'<script src="{up(d)}lib/menu.js"></script>',
    lambda d, nl: f'<script src="{up(d)}js/submenu.js"></script>',
    lambda d, nl: f'<script src="{up(d)}JS/Menu.js"></script>',
    lambda d, nl: '<script src="js/menu.js"></script>' if d > 0 else '<script src="menu.js"></script>',
]

# A code sample in the body: text, not a tag. (In head a textarea would end the head early.)
BODY_DECOY = '<textarea rows="2"><script src="{}js/menu.js"></script></textarea>'



def page_text(index, depth, ext, links, rng):
    nl = "\r\n" if index % 2 else "\n"
    head = []
    if ext == "asp":
        head.append("<%@ Language=VBScript %>")
    head += ["<!DOCTYPE html>", "<html>", "<head>", '<meta charset="utf-8">', f"<title>Page {index}</title>"]
    for decoy in rng.sample(DECOYS, 2):
        head.append(decoy(depth, nl))
    in_body = links and index % 5 == 0
    if links and not in_body:
        head.append(LINK_FORMS[(index // 2) % len(LINK_FORMS)](depth, nl))
    head += ["<style>p { margin: 0 }</style>", "</head>", "<body>", f"<h1>Page {index}</h1>",
             "<p>Pages load js/menu.js for the menu.</p>"]
    body = []
    size = sum(len(x) + len(nl) for x in head)
    while size < 7600:
        para = "<p>" + FILLER * rng.randint(1, 4) + "</p>"
        body.append(para)
        size += len(para) + len(nl)
    if in_body:
        body.insert(len(body) // 2, LINK_FORMS[(index // 2) % len(LINK_FORMS)](depth, nl))
    if index % 3 == 0:
        body.insert(1, BODY_DECOY.format(up(depth)))
    if ext == "asp":
        body.append("<% Response.Write(Now) %>")
    tail = ["</body>", "</html>", ""]
    return nl.join(head + body + tail).encode("utf-8")


def folders():
    yield ""
    for a in range(10):
        yield f"sec{a}"
        for b in range(10):
            yield f"sec{a}/sub{b}"


def main():
    root, truth_path = sys.argv[1], sys.argv[2]
    pages = int(sys.argv[3]) if len(sys.argv) > 3 else 10000
    rng = random.Random(2003)
    os.makedirs(os.path.join(root, "js"), exist_ok=True)
    os.makedirs(os.path.join(root, "lib"), exist_ok=True)
    for name in ("js/menu.js", "js/submenu.js", "lib/menu.js"):
        with open(os.path.join(root, name), "w") as f:
            f.write("var menu = 1;\n")
    all_folders = list(folders())
    truth = []
    for index in range(pages):
        folder = all_folders[index % len(all_folders)]
        depth = folder.count("/") + 1 if folder else 0
        ext = ("htm", "html", "asp")[index % 3]
        links = rng.random() < 0.5
        path = f"{folder}/page{index:05d}.{ext}" if folder else f"page{index:05d}.{ext}"
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(page_text(index, depth, ext, links, rng))
        if links:
            truth.append(path)
    with open(truth_path, "w") as f:
        f.write("\n".join(sorted(truth)) + "\n")


if __name__ == "__main__":
    main()
