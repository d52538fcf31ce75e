"""What a painted window shows, by its layout table: each opaque label's own
colour over a quarter at least of the part of its box that nothing drawn
later covers, and the window's own colour over a quarter of what lies
outside every box. Before its first paint a window shows none of them."""
from PIL import Image, ImageChops, ImageDraw

SHARE = 4  # a quarter: the caption's glyphs take the rest


def _colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def _mask(size, boxes, holes):
    mask = Image.new("L", size, 0)
    draw = ImageDraw.Draw(mask)
    for fill, shapes in ((255, boxes), (0, holes)):
        for box in shapes:
            if box.width > 0 and box.height > 0:
                draw.rectangle([box.left, box.top, box.left + box.width - 1, box.top + box.height - 1], fill=fill)
    return mask


def probes(form):
    """[(what, RGB colour, mask of the client area)] of `form`."""
    size = (form.client_width, form.client_height)
    drawn = [c for c in form.controls if not c.hidden]
    found = []
    for index, label in enumerate(drawn):
        if label.kind != "label" or not label.opaque or label.autoSize:
            continue
        covers = [c.box for c in drawn[index + 1:]] + [c.box for c in drawn if c.native and c.name != label.parent]
        found.append((label.name, _colour(label.background), _mask(size, [label.box], covers)))
    found.append(("the window", _colour(form.background), ImageChops.invert(_mask(size, [c.box for c in drawn], []))))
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
