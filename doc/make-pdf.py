#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the editor's manual from its text, and the small PDF files the
# manual window's tests read.
#
#   make-pdf.py manual <text file> <font folder> <output.pdf>
#   make-pdf.py fixtures <output folder>
#
# Manual text: "# " starts a chapter, "## " a section, "### " a subsection;
# "- " starts a list item; other lines join into paragraphs, which blank
# lines separate. Texts are written as they are, with <, > and & escaped.
import os
import sys
from xml.sax.saxutils import escape

from reportlab import rl_config
from reportlab.lib.pagesizes import A4
from reportlab.lib.styles import ParagraphStyle
from reportlab.lib.units import mm
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas
from reportlab.platypus import (BaseDocTemplate, Frame, PageBreak, PageTemplate,
                                Paragraph, Spacer)
from reportlab.platypus.tableofcontents import TableOfContents

# No time stamps or random ids: the same text gives the same file.
rl_config.invariant = 1


def fail(message):
    print("make-pdf.py: " + message, file=sys.stderr)
    sys.exit(1)


def read_blocks(path):
    """Returns (kind, level, text) blocks: kind 'heading', 'para' or 'item'."""
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError as e:
        fail("cannot read %s: %s" % (path, e.strerror))
    blocks = []
    current = None
    for line in lines:
        stripped = line.strip()
        if not stripped:
            current = None
            continue
        if stripped.startswith("#"):
            marks = len(stripped) - len(stripped.lstrip("#"))
            if marks > 3 or not stripped[marks:].startswith(" "):
                fail("%s: bad heading %r" % (path, stripped))
            blocks.append(("heading", marks - 1, stripped[marks:].strip()))
            current = None
        elif stripped.startswith("- "):
            current = ["item", 0, stripped[2:].strip()]
            blocks.append(current)
        elif current is not None:
            current[2] += " " + stripped
        else:
            current = ["para", 0, stripped]
            blocks.append(current)
    return [tuple(b) for b in blocks]


class ManualTemplate(BaseDocTemplate):
    """Adds an outline entry, a named destination and a contents line for
    every heading."""

    def __init__(self, filename, **kw):
        super().__init__(filename, **kw)
        frame = Frame(self.leftMargin, self.bottomMargin, self.width, self.height, id="body")
        self.addPageTemplates([PageTemplate(id="page", frames=[frame], onPage=self.footer)])
        self.heading_count = 0

    def footer(self, canv, doc):
        canv.saveState()
        canv.setFont("Body", 9)
        canv.drawCentredString(A4[0] / 2, 12 * mm, "Quarn2D Editor Manual  -  %d" % doc.page)
        canv.restoreState()

    def afterFlowable(self, flowable):
        level = getattr(flowable, "heading_level", None)
        if level is None:
            return
        key = flowable.heading_key
        self.canv.bookmarkPage(key)
        self.canv.addOutlineEntry(flowable.getPlainText(), key, level=level, closed=False)
        self.notify("TOCEntry", (level, flowable.getPlainText(), self.page, key))


def write_manual(text_path, font_dir, out_path):
    for name, file in (("Body", "DejaVuSans.ttf"), ("Bold", "DejaVuSans-Bold.ttf")):
        font_path = os.path.join(font_dir, file)
        if not os.path.isfile(font_path):
            fail("font %s is missing" % font_path)
        pdfmetrics.registerFont(TTFont(name, font_path))

    body = ParagraphStyle("body", fontName="Body", fontSize=10.5, leading=15, spaceAfter=6)
    item = ParagraphStyle("item", parent=body, leftIndent=14, bulletIndent=4, spaceAfter=3)
    headings = [
        ParagraphStyle("h1", fontName="Bold", fontSize=18, leading=24, spaceBefore=6, spaceAfter=12),
        ParagraphStyle("h2", fontName="Bold", fontSize=13.5, leading=18, spaceBefore=10, spaceAfter=6),
        ParagraphStyle("h3", fontName="Bold", fontSize=11.5, leading=15, spaceBefore=8, spaceAfter=4),
    ]
    title = ParagraphStyle("title", fontName="Bold", fontSize=28, leading=34, spaceAfter=10)
    subtitle = ParagraphStyle("subtitle", parent=body, fontSize=13, leading=18, spaceAfter=30)

    contents = TableOfContents()
    contents.levelStyles = [
        ParagraphStyle("toc1", fontName="Bold", fontSize=11, leading=16, leftIndent=0, firstLineIndent=0),
        ParagraphStyle("toc2", fontName="Body", fontSize=10, leading=14, leftIndent=16, firstLineIndent=0),
        ParagraphStyle("toc3", fontName="Body", fontSize=9.5, leading=13, leftIndent=32, firstLineIndent=0),
    ]

    story = [
        Paragraph("Quarn2D", title),
        Paragraph("The editor manual", subtitle),
        Paragraph("Contents", headings[0]),
        contents,
        PageBreak(),
    ]
    count = 0
    first_chapter = True
    for kind, level, text in read_blocks(text_path):
        if kind == "heading":
            if level == 0 and not first_chapter:
                story.append(PageBreak())
            first_chapter = first_chapter and level != 0
            count += 1
            para = Paragraph(escape(text), headings[level])
            para.heading_level = level
            para.heading_key = "h%d" % count
            story.append(para)
        elif kind == "item":
            story.append(Paragraph(escape(text), item, bulletText="\u2022"))
        else:
            story.append(Paragraph(escape(text), body))
    if count == 0:
        fail("%s has no headings" % text_path)
    story.append(Spacer(1, 1))

    tmp = out_path + ".tmp"
    doc = ManualTemplate(tmp, pagesize=A4, title="Quarn2D Editor Manual", author="The Quarn2D project",
                         leftMargin=22 * mm, rightMargin=22 * mm, topMargin=20 * mm, bottomMargin=22 * mm)
    doc.multiBuild(story)
    os.replace(tmp, out_path)


def fixture_pages(out_path, count, decorate):
    """A plain document of count letter-size pages, each naming its number."""
    tmp = out_path + ".tmp"
    c = canvas.Canvas(tmp, pagesize=(612, 792), invariant=1)
    for page in range(1, count + 1):
        c.bookmarkPage("p%d" % page)
        c.setFont("Helvetica-Bold", 48)
        c.drawCentredString(306, 420, "Page %d" % page)
        decorate(c, page)
        c.showPage()
    c.save()
    os.replace(tmp, out_path)


def write_fixtures(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    fixture_pages(os.path.join(out_dir, "pages3.pdf"), 3, lambda c, page: None)

    def decorate(c, page):
        if page == 1:
            # A go-to link near the left edge: from 0.1 to 0.3 of the width,
            # 0.2 to 0.3 of the height, counted from the top.
            c.setFont("Helvetica", 14)
            c.drawString(72, 792 - 0.25 * 792, "To page 7")
            c.linkRect("", "p7", (61.2, 792 - 0.3 * 792, 183.6, 792 - 0.2 * 792), relative=0, thickness=0)
        if page in (1, 5, 9, 13):
            chapter = (page - 1) // 4 + 1
            c.addOutlineEntry("Chapter %d" % chapter, "p%d" % page, level=0)
        if page in (2, 6, 10):
            c.addOutlineEntry("Section %d" % page, "p%d" % page, level=1)

    fixture_pages(os.path.join(out_dir, "pages16.pdf"), 16, decorate)


def main(argv):
    if len(argv) == 5 and argv[1] == "manual":
        write_manual(argv[2], argv[3], argv[4])
    elif len(argv) == 3 and argv[1] == "fixtures":
        write_fixtures(argv[2])
    else:
        fail("usage: make-pdf.py manual <text> <font folder> <out.pdf> | fixtures <folder>")


if __name__ == "__main__":
    main(sys.argv)
