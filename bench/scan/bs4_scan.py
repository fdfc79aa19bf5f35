#!/usr/bin/python3
"""The pages of a web that link a script, found with BeautifulSoup over lxml.

usage: bs4_scan.py FOLDER BASE_URL SCRIPT   (BASE_URL: the web's published address, ending in "/")
"""
import os
import sys
from urllib.parse import urljoin

from bs4 import BeautifulSoup

PAGE_EXTENSIONS = {"htm", "html", "asp", "aspx"}
# libxml2 reads tags inside these as markup; an HTML5 tokenizer reads text.
TEXT_ELEMENTS = ["textarea", "title", "xmp", "noembed", "noframes", "iframe", "style"]


def main():
    root, base, script = sys.argv[1:4]
    target = urljoin(base, script)
    for folder, subfolders, names in os.walk(root):
        subfolders.sort()
        for name in sorted(names):
            if name.rsplit(".", 1)[-1].lower() not in PAGE_EXTENSIONS:
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root).replace(os.sep, "/")
            page_url = urljoin(base, relative)
            with open(path, "rb") as f:
                soup = BeautifulSoup(f.read(), "lxml")
            for tag in soup.find_all("script", src=True):
                if tag.find_parent(TEXT_ELEMENTS):
                    continue
                if urljoin(page_url, tag["src"].strip().replace("\\", "/")) == target:
                    print(relative)
                    break


if __name__ == "__main__":
    main()
