"""Pictures for the photo viewer: PNG and baseline JPEG decoding, resampling, a globe
rendered from a flat map, and the platform bitmap file ("BM", 40-byte information
header, 24 bits per pel, rows bottom-up, each padded to 4 bytes).

An image here is (width, height, rows): rows top-down, each a bytearray of R, G, B.
"""
import math
import struct
import zlib

from vespra_data import common

# ---------------------------------------------------------------- bitmap file

def bmp_bytes(image):
    """The bitmap file of an image: 14-byte file header ("BM", size, pel data offset 54),
    40-byte information header (width, height > 0 = bottom-up, 1 plane, 24 bits, no
    compression), then the rows from the bottom, B, G, R, padded to a multiple of 4."""
    width, height, rows = image
    stride = (width * 3 + 3) & ~3
    pad = b"\0" * (stride - width * 3)
    pels = bytearray()
    for row in reversed(rows):
        bgr = bytearray(len(row))
        bgr[0::3], bgr[1::3], bgr[2::3] = row[2::3], row[1::3], row[0::3]
        pels += bgr + pad
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pels), 0, 0, 14 + len(info))
    return header + info + bytes(pels)


def read_bmp(data):
    """(width, height, bits per pel, pel data offset) of a bitmap file, for the checks."""
    magic, size, _, _, offset = struct.unpack_from("<2sIHHI", data, 0)
    header_size, width, height, planes, bits = struct.unpack_from("<IiiHH", data, 14)
    if magic != b"BM" or size != len(data) or header_size != 40 or planes != 1:
        raise common.DataError("not a 24-bit bitmap file with a 40-byte header")
    stride = (width * bits // 8 + 3) & ~3
    if offset + stride * abs(height) != len(data):
        raise common.DataError("bitmap pel data size does not match its header")
    return width, height, bits, offset


# ---------------------------------------------------------------- PNG

def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    """An RGB image of a PNG, alpha composed over black (see read_png_rgba)."""
    width, height, rows, alphas = read_png_rgba(path)
    out = []
    for rgb, alpha in zip(rows, alphas):
        if min(alpha) < 255:
            rgb = bytearray(rgb)
            for k in range(3):
                rgb[k::3] = bytearray(v * a // 255 for v, a in zip(rgb[k::3], alpha))
        out.append(rgb)
    return width, height, out


def read_png_rgba(path):
    """Decodes a non-interlaced PNG of colour type 0, 2, 3 (with its tRNS transparency),
    4 or 6 and bit depth 8 (16 for types 0, 2, 4, 6: the high bytes are kept). Returns
    (width, height, RGB rows, alpha rows)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise common.DataError(f"{path}: not a PNG file")
    pos, idat, palette, transparency = 8, bytearray(), None, b""
    while pos < len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            transparency = body
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour)
    if channels is None or interlace or depth not in (8, 16) or (colour == 3 and depth != 8):
        raise common.DataError(f"{path}: PNG colour type {colour}, depth {depth}, "
                               f"interlace {interlace} not supported")
    bpp = channels * depth // 8
    stride = width * bpp
    raw = zlib.decompress(bytes(idat))
    if len(raw) != height * (stride + 1):
        raise common.DataError(f"{path}: PNG image data of {len(raw)} bytes, expected "
                               f"{height * (stride + 1)}")
    if colour == 3:
        palette_alpha = bytes(transparency) + b"\xff" * (256 - len(transparency))
    previous = bytearray(stride)
    rows, alphas = [], []
    opaque = bytearray(b"\xff" * width)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, previous))
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                upleft = previous[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + _paeth(left, previous[i], upleft)) & 255
        elif kind != 0:
            raise common.DataError(f"{path}: PNG filter {kind}")
        previous = line
        samples = line if depth == 8 else line[0::2]
        alpha = opaque
        if colour == 3:
            rgb = bytearray()
            for index in samples:
                rgb += palette[3 * index:3 * index + 3]
            alpha = bytearray(palette_alpha[i] for i in samples)
        elif colour in (0, 4):
            grey = samples if colour == 0 else samples[0::2]
            rgb = bytearray(3 * width)
            rgb[0::3] = rgb[1::3] = rgb[2::3] = grey
            if colour == 4:
                alpha = bytearray(samples[1::2])
        elif colour == 6:
            rgb = bytearray(3 * width)
            for k in range(3):
                rgb[k::3] = samples[k::4]
            alpha = bytearray(samples[3::4])
        else:
            rgb = bytearray(samples)
        rows.append(rgb)
        alphas.append(alpha)
    return width, height, rows, alphas


# ---------------------------------------------------------------- baseline JPEG

_ZIGZAG = (0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48,
           41, 34, 27, 20, 13, 6, 7, 14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15,
           23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63)


def _quadrant_weights():
    """W[q][u]: the mean over half q (pels 0-3 or 4-7) of the 1-D inverse DCT basis u, so
    that a block's four 4x4 quadrant means are sums over its low-frequency coefficients
    (the even frequencies above 0 average to exactly 0 over a half)."""
    w = []
    for q in range(2):
        row = []
        for u in range(8):
            c = math.sqrt(0.5) if u == 0 else 1.0
            row.append(sum(c / 2.0 * math.cos((2 * x + 1) * u * math.pi / 16.0)
                           for x in range(4 * q, 4 * q + 4)) / 4.0)
        w.append(row)
    return w


_QUADRANT = _quadrant_weights()
_LOW = (0, 1, 3)  # the frequencies kept: the others contribute little to a quadrant mean


class _Bits:
    def __init__(self, data, pos):
        self.data = data
        self.pos = pos
        self.acc = 0
        self.count = 0

    def fill(self):
        data = self.data
        while self.count <= 24:
            byte = data[self.pos] if self.pos < len(data) else 0
            if byte == 0xFF:
                following = data[self.pos + 1] if self.pos + 1 < len(data) else 0
                if following == 0:
                    self.pos += 2
                else:
                    byte = 0  # a marker: feed zeros, the caller handles the marker
            else:
                self.pos += 1
            self.acc = (self.acc << 8) | byte
            self.count += 8

    def get(self, n):
        if n == 0:
            return 0
        if self.count < n:
            self.fill()
        self.count -= n
        return (self.acc >> self.count) & ((1 << n) - 1)

    def restart(self):
        """Skips to after the next RSTn marker and empties the bit buffer."""
        self.acc = self.count = 0
        while self.pos + 1 < len(self.data):
            if self.data[self.pos] == 0xFF and 0xD0 <= self.data[self.pos + 1] <= 0xD7:
                self.pos += 2
                return
            self.pos += 1


def _huffman_table(body):
    """{(length, code): value} from a DHT table body (16 counts, then the values)."""
    counts = body[:16]
    values = body[16:16 + sum(counts)]
    table, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(counts[length - 1]):
            table[(length, code)] = values[k]
            code += 1
            k += 1
        code <<= 1
    return table, 16 + sum(counts)


def _decode_symbol(bits, table):
    code = 0
    for length in range(1, 17):
        code = (code << 1) | bits.get(1)
        value = table.get((length, code))
        if value is not None:
            return value
    raise common.DataError("JPEG: bad Huffman code")


def _extend(v, n):
    return v - (1 << n) + 1 if n and v < (1 << (n - 1)) else v


def read_jpeg_quarter(path):
    """Decodes a baseline (SOF0) JPEG at a quarter of its size in each direction: each
    8x8 block gives the means of its four 4x4 quadrants. Returns an RGB image."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"\xff\xd8":
        raise common.DataError(f"{path}: not a JPEG file")
    quant, huff, pos, restart = {}, {}, 2, 0
    while True:
        marker, length = data[pos + 1], struct.unpack_from(">H", data, pos + 2)[0]
        body = data[pos + 4:pos + 2 + length]
        if marker == 0xDB:
            k = 0
            while k < len(body):
                precision, tid = body[k] >> 4, body[k] & 15
                if precision:
                    raise common.DataError(f"{path}: 16-bit quantisation")
                quant[tid] = body[k + 1:k + 65]
                k += 65
        elif marker == 0xC4:
            k = 0
            while k < len(body):
                cls, tid = body[k] >> 4, body[k] & 15
                table, used = _huffman_table(body[k + 1:])
                huff[(cls, tid)] = table
                k += 1 + used
        elif marker == 0xC0:
            _, height, width, ncomp = struct.unpack_from(">BHHB", body, 0)
            comps = [struct.unpack_from(">BBB", body, 6 + 3 * c) for c in range(ncomp)]
            if ncomp != 3 or any(c[1] != 0x11 for c in comps):
                raise common.DataError(f"{path}: only 4:4:4 colour JPEG is supported")
        elif marker in (0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF):
            raise common.DataError(f"{path}: not a baseline JPEG")
        elif marker == 0xDD:
            restart = struct.unpack_from(">H", body, 0)[0]
        elif marker == 0xDA:
            scan = [(body[1 + 2 * c], body[2 + 2 * c] >> 4, body[2 + 2 * c] & 15)
                    for c in range(body[0])]
            pos += 2 + length
            break
        pos += 2 + length
    qtables = {c[0]: c[2] for c in comps}
    blocks_x, blocks_y = (width + 7) // 8, (height + 7) // 8
    planes = [[bytearray(2 * blocks_x) for _ in range(2 * blocks_y)] for _ in range(3)]
    bits = _Bits(data, pos)
    predictors = [0, 0, 0]
    low = [(u, v) for v in _LOW for u in _LOW]
    for mcu in range(blocks_x * blocks_y):
        if restart and mcu and mcu % restart == 0:
            bits.restart()
            predictors = [0, 0, 0]
        bx, by = mcu % blocks_x, mcu // blocks_x
        for ci, (cid, dc_table, ac_table) in enumerate(scan):
            q = quant[qtables[cid]]
            coefficients = {}
            n = _decode_symbol(bits, huff[(0, dc_table)])
            predictors[ci] += _extend(bits.get(n), n)
            coefficients[0] = predictors[ci] * q[0]
            k = 1
            ac = huff[(1, ac_table)]
            while k < 64:
                rs = _decode_symbol(bits, ac)
                r, s = rs >> 4, rs & 15
                if s == 0:
                    if r != 15:
                        break
                    k += 16
                    continue
                k += r
                value = _extend(bits.get(s), s)
                if k < 64:
                    coefficients[_ZIGZAG[k]] = value * q[k]
                k += 1
            plane = planes[ci]
            for qy in range(2):
                wy = _QUADRANT[qy]
                for qx in range(2):
                    wx = _QUADRANT[qx]
                    total = 0.0
                    for u, v in low:
                        c = coefficients.get(v * 8 + u)
                        if c:
                            total += wx[u] * wy[v] * c
                    plane[2 * by + qy][2 * bx + qx] = min(255, max(0, int(round(total + 128))))
    out_w, out_h = (width + 3) // 4, (height + 3) // 4
    rows = []
    for y in range(out_h):
        yy, cb, cr = planes[0][y], planes[1][y], planes[2][y]
        row = bytearray(3 * out_w)
        for x in range(out_w):
            luma, b, r = yy[x], cb[x] - 128, cr[x] - 128
            row[3 * x] = min(255, max(0, int(round(luma + 1.402 * r))))
            row[3 * x + 1] = min(255, max(0, int(round(luma - 0.344136 * b - 0.714136 * r))))
            row[3 * x + 2] = min(255, max(0, int(round(luma + 1.772 * b))))
        rows.append(row)
    return out_w, out_h, rows


# ---------------------------------------------------------------- resampling

def resized(image, new_width, new_height):
    """Area-averaged resampling (each output pel the mean of the source pels it covers,
    weighted by overlap), for shrinking; enlarging falls back to the nearest pel."""
    width, height, rows = image

    def spans(n_src, n_dst):
        out = []
        scale = n_src / n_dst
        for i in range(n_dst):
            a, b = i * scale, (i + 1) * scale
            parts = []
            j = int(a)
            while j < b and j < n_src:
                w = min(b, j + 1) - max(a, j)
                if w > 1e-12:
                    parts.append((j, w))
                j += 1
            total = sum(w for _, w in parts)
            out.append([(j, w / total) for j, w in parts])
        return out

    xs, ys = spans(width, new_width), spans(height, new_height)
    out = []
    for y_parts in ys:
        acc = [0.0] * (3 * new_width)
        for sy, wy in y_parts:
            src = rows[sy]
            for x, x_parts in enumerate(xs):
                for sx, wx in x_parts:
                    w = wx * wy
                    acc[3 * x] += src[3 * sx] * w
                    acc[3 * x + 1] += src[3 * sx + 1] * w
                    acc[3 * x + 2] += src[3 * sx + 2] * w
        out.append(bytearray(min(255, int(v + 0.5)) for v in acc))
    return new_width, new_height, out


def fit_within(image, long_side):
    width, height, _ = image
    if max(width, height) <= long_side:
        return image
    scale = long_side / max(width, height)
    return resized(image, max(1, round(width * scale)), max(1, round(height * scale)))


# ---------------------------------------------------------------- globes

def _sample(image, lon_deg, lat_deg):
    """Colour of an equirectangular map (left edge lon -180, top lat +90) at a point."""
    width, height, rows = image
    x = ((lon_deg + 180.0) % 360.0) / 360.0 * width
    y = (90.0 - lat_deg) / 180.0 * height
    ix = min(width - 1, int(x))
    iy = min(height - 1, max(0, int(y)))
    row = rows[iy]
    return row[3 * ix], row[3 * ix + 1], row[3 * ix + 2]


def globe(map_image, size, tilt_deg=20.0, central_lon_deg=0.0, rings=None):
    """A sphere seen from outside in orthographic projection, its map wrapped round it,
    north up and tilted towards the viewer by tilt_deg, lit from the viewer's side with a
    gentle limb darkening, on black. rings: optional (radial colour row, alpha row, inner
    and outer radius in planet radii) for a ring in the equator plane; the picture is then
    wide enough for the ring. Each pel is the mean of 2x2 samples."""
    outer = rings[3] if rings else 1.0
    radius = size / (2.0 * outer) - 1.0
    width = size
    height = size if not rings else int(2 * radius * max(1.0, outer * math.sin(math.radians(
        tilt_deg)) + 0.1)) + 4
    tilt = math.radians(tilt_deg)
    ct, st = math.cos(tilt), math.sin(tilt)
    rows = []
    for py in range(height):
        row = bytearray(3 * width)
        for px in range(width):
            acc = [0.0, 0.0, 0.0]
            for sy in (0.25, 0.75):
                for sx in (0.25, 0.75):
                    x = (px + sx - width / 2.0) / radius
                    y = (height / 2.0 - (py + sy)) / radius
                    colour = _globe_sample(map_image, x, y, ct, st, central_lon_deg, rings)
                    for k in range(3):
                        acc[k] += colour[k]
            row[3 * px:3 * px + 3] = bytes(min(255, int(a / 4.0 + 0.5)) for a in acc)
        rows.append(row)
    return width, height, rows


def _globe_sample(map_image, x, y, ct, st, central_lon_deg, rings):
    r2 = x * x + y * y
    planet = None
    z = None
    if r2 <= 1.0:
        z = math.sqrt(1.0 - r2)
        # body frame: rotate the view vector back by the tilt about the x axis
        by = y * ct + z * st
        bz = -y * st + z * ct
        lat = math.degrees(math.asin(max(-1.0, min(1.0, by))))
        lon = math.degrees(math.atan2(x, bz)) + central_lon_deg
        shade = 0.3 + 0.7 * z ** 0.5
        planet = tuple(c * shade for c in _sample(map_image, lon, lat))
    if rings:
        colours, alphas, inner, outer = rings
        # the equator plane seen tilted: points (x, y, t) with y*ct ... solve body y = 0
        if abs(ct) > 1e-9:
            t = -y * ct / st if abs(st) > 1e-9 else None
            if t is not None:
                bx, bz = x, -y * st + t * ct
                r = math.sqrt(bx * bx + bz * bz)
                if inner <= r <= outer:
                    k = min(len(alphas) - 1, int((r - inner) / (outer - inner) * len(alphas)))
                    a = alphas[k] / 255.0
                    ring_colour = colours[3 * k:3 * k + 3]
                    in_front = planet is None or t > z
                    behind = planet or (0.0, 0.0, 0.0)
                    if in_front:
                        return tuple(ring_colour[c] * a + behind[c] * (1.0 - a) for c in range(3))
    return planet or (0.0, 0.0, 0.0)
