"""Shelf packing of pictures into one power-of-two page."""


def _try(sizes, order, width, height, pad):
    places = [None] * len(sizes)
    x = y = pad
    shelf = 0
    for i in order:
        w, h = sizes[i]
        if w + 2 * pad > width:
            return None
        if x + w + pad > width:
            x = pad
            y += shelf + pad
            shelf = 0
        if y + h + pad > height:
            return None
        places[i] = (x, y)
        x += w + pad
        shelf = max(shelf, h)
    return places


def pack(sizes, pad=2):
    """Returns (page width, page height, [(x, y)] in input order): the smallest
    power-of-two page, wider than tall at most by a factor of two."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    area = sum((w + pad) * (h + pad) for w, h in sizes)
    side = 64
    while True:
        for width, height in ((side, side // 2), (side, side)):
            if width * height < area:
                continue
            places = _try(sizes, order, width, height, pad)
            if places is not None:
                return width, height, places
        side *= 2
        if side > 8192:
            raise ValueError("pictures do not fit one page")
