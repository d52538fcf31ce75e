"""What a window shows once painted, by its layout table: each label that is
not transparent fills its box with its colour (its own, else its parent's),
and the window's own colour lies outside every box. Before its first paint a
window shows none of them. And where two drawings of the same table may
differ when they draw with other faces: in the labels' boxes, and inside the
controls."""
from PIL import Image, ImageChops, ImageDraw

from .layout import Box

SHARE = 4  # a quarter of a label's free part in its colour: the caption's glyphs take the rest
CORNER = 4  # of a box whose size the text decides, the top left corner is the label's whatever the face


def _colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def _mask(size, boxes, holes=()):
    mask = Image.new("L", size, 0)
    draw = ImageDraw.Draw(mask)
    for fill, shapes in ((255, boxes), (0, holes)):
        for box in shapes:
            if box.width > 0 and box.height > 0:
                draw.rectangle([box.left, box.top, box.left + box.width - 1, box.top + box.height - 1], fill=fill)
    return mask


def _fill(form, label):
    """The colour a label that is not transparent fills its box with."""
    owner = label
    while "background" not in owner.row and owner.parent:
        owner = form.control(owner.parent)
    return _colour(owner.row.get("background", form.background))


def probes(form):
    """[(what, RGB colour, mask of the client area)] a painted `form` shows."""
    size = (form.client_width, form.client_height)
    drawn = [c for c in form.controls if not c.hidden]
    found = []
    for index, label in enumerate(drawn):
        if label.kind != "label" or label.row.get("transparent", False):
            continue
        box = Box(label.box.left, label.box.top, CORNER, CORNER) if label.autoSize else label.box
        covers = [c.box for c in drawn[index + 1:]] + [c.box for c in drawn if c.native and c.name != label.parent]
        found.append((label.name, _fill(form, label), _mask(size, [box], covers)))
    found.append(("the window", _colour(form.background), ImageChops.invert(_mask(size, [c.box for c in drawn]))))
    return [(what, colour, mask) for what, colour, mask in found if mask.getbbox() is not None]


def unpainted(image, form_probes):
    """What of `form_probes` the client area `image` does not show."""
    missing = []
    for what, colour, mask in form_probes:
        difference = ImageChops.difference(image, Image.new("RGB", image.size, colour))
        same = [channel.point(lambda v: 255 if v == 0 else 0) for channel in difference.split()]
        matching = ImageChops.multiply(ImageChops.multiply(ImageChops.multiply(same[0], same[1]), same[2]), mask)
        if matching.histogram()[255] * SHARE < mask.histogram()[255]:
            missing.append(f"{what} in #{'%02x%02x%02x' % colour}")
    return missing


def face_free(form):
    """The mask of the client area that no face changes: outside every label's box (one whose size its text
    decides taken as large as other faces may make it: twice its height, and to the window's right edge unless
    it wraps) and outside the inside of every control (its frame's outer line kept)."""
    holes = []
    for control in form.controls:
        box = control.box
        if control.hidden:
            continue
        if control.kind == "label":
            if control.autoSize:
                width = box.width if control.wordWrap else form.client_width - box.left
                box = Box(box.left, box.top, width, 2 * box.height)
            holes.append(box)
        elif control.native:
            holes.append(box.inset(1))
    return ImageChops.invert(_mask((form.client_width, form.client_height), holes))


def differing(image, reference, mask=None):
    """The mask of the pixels where `image` and `reference` differ (within `mask`), and how many there are."""
    red, green, blue = ImageChops.difference(image, reference).split()
    changed = ImageChops.lighter(ImageChops.lighter(red, green), blue).point(lambda v: 255 if v else 0)
    if mask is not None:
        changed = ImageChops.multiply(changed, mask)
    return changed, changed.histogram()[255]
