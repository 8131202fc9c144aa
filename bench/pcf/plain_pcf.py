#!/usr/bin/python3
"""A plain line-by-line PCF reader: the baseline of korvath-angle --pcf in the benchmark.

plain_pcf.py FILE: reads FILE line by line as bytes and writes the CSV rows of its ELBOW and
BEND records as korvath-angle --pcf does (same records, same rules, same angle arithmetic
and rounding), except the columns that need the elbow tables: class, elbows, heel, centre,
throat and take-out stay empty. The benchmark compares the other columns.
"""
import math
import sys
from decimal import ROUND_HALF_UP, Decimal

HEADER = (b"file,pipeline,line,component,skey,bore,angle,file-angle,agreement,radius,class,"
          b"elbows,heel,centre,throat,take-out,reason\n")
ELBOWS = {b"ELBOW", b"ELBOW-TEED", b"BEND", b"BEND-TEED"}
RECORDS = ELBOWS | {
    b"PIPELINE-REFERENCE", b"UNITS-CO-ORDS", b"UNITS-BORE", b"ISOGEN-FILES", b"UNITS-WEIGHT",
    b"UNITS-BOLT-DIA", b"UNITS-BOLT-LENGTH", b"UNITS-WEIGHT-LENGTH", b"MATERIALS", b"PIPE",
    b"PIPE-FIXED", b"PIPE-BLOCK-FIXED", b"PIPE-BLOCK-VARIABLE", b"TEE", b"TEE-SET-ON",
    b"TEE-STUB", b"CROSS", b"CROSS-SET-ON", b"OLET", b"LATERAL", b"Y-PIECE-FITTING",
    b"REDUCER-CONCENTRIC", b"REDUCER-ECCENTRIC", b"FLANGE", b"FLANGE-BLIND",
    b"FLANGE-REDUCING-CONCENTRIC", b"FLANGE-REDUCING-ECCENTRIC", b"VALVE", b"VALVE-ANGLE",
    b"VALVE-3WAY", b"VALVE-4WAY", b"VALVE-MULTIWAY", b"INSTRUMENT", b"INSTRUMENT-ANGLE",
    b"INSTRUMENT-3WAY", b"INSTRUMENT-4WAY", b"INSTRUMENT-DIAL", b"INSTRUMENT-MULTIWAY",
    b"GASKET", b"BOLT", b"WELD", b"CAP", b"COUPLING", b"UNION", b"ADAPTER", b"FILTER", b"TRAP",
    b"SUPPORT", b"MISC-COMPONENT", b"FLOW-ARROW", b"MESSAGE", b"MESSAGE-CIRCLE",
    b"MESSAGE-SQUARE", b"MESSAGE-TRIANGLE", b"END-POSITION-NULL", b"END-POSITION-OPEN",
    b"END-POSITION-CLOSED", b"END-POSITION-FLANGED", b"END-CONNECTION-PIPELINE",
    b"END-CONNECTION-EQUIPMENT", b"END-CONNECTION-NULL", b"ISO-SPLIT-POINT",
    b"REFERENCE-DIMENSION", b"SPOOL-IDENTIFIER", b"LOCATION-POINT", b"DIMENSION"}
BLANKS = b" \t\0\v\f"
CORE_PI = 3.14159265359


def half_up(value, places):
    return str(Decimal(value).quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP))


def field(text):
    try:
        text.decode("utf-8")
    except UnicodeDecodeError:
        text = text.decode("latin-1").encode("utf-8")
    if any(c in text for c in b',"\r\n'):
        return b'"' + text.replace(b'"', b'""') + b'"'
    return text


def number(word):
    try:
        return float(word)
    except ValueError:
        return None


def length(v):
    return math.sqrt((v[1] * v[1] + v[0] * v[0]) + v[2] * v[2])


class Elbow:
    def __init__(self, line, component, pipeline, units, bore_units):
        self.line, self.component, self.pipeline = line, component, pipeline
        self.units, self.bore_units = units, bore_units
        self.skey = b""
        self.end_points = []
        self.end_point_count = 0
        self.centre = None
        self.angle = None


def read_point(attribute, name, units):
    line, text = attribute
    words = text.split()
    point = []
    for axis, i in zip("XYZ", range(3)):
        if i >= len(words):
            return None, f"{name} on line {line}: {axis} is missing"
        value = number(words[i])
        if value is None:
            return None, f"{name} on line {line}: {axis} is not a number: " + words[i].decode("latin-1")
        if units == b"INCH":
            value *= 25.4
        if not math.isfinite(value):
            return None, f"{name} on line {line}: {axis} is out of range: " + words[i].decode("latin-1")
        point.append(value)
    return point, None


def geometry(e):
    if e.end_point_count < 2:
        return None, "no END-POINT" if e.end_point_count == 0 else "one END-POINT only"
    if e.centre is None:
        return None, "no CENTRE-POINT"
    ep1, reason = read_point(e.end_points[0], "END-POINT 1", e.units)
    if reason:
        return None, reason
    cp, reason = read_point(e.centre, "CENTRE-POINT", e.units)
    if reason:
        return None, reason
    ep2, reason = read_point(e.end_points[1], "END-POINT 2", e.units)
    if reason:
        return None, reason
    legs = ([cp[i] - ep1[i] for i in range(3)], [ep2[i] - cp[i] for i in range(3)])
    for n, leg in enumerate(legs, 1):
        if leg == [0, 0, 0]:
            return None, f"leg {n} has zero length: END-POINT {n} on line {e.end_points[n - 1][0]} is the CENTRE-POINT"
        if not all(math.isfinite(c) for c in leg):
            return None, f"leg {n} is out of range"
    return legs, None


def bore_text(e):
    for _, text in e.end_points:
        words = text.split()
        if len(words) > 3 and number(words[3]) is not None and math.isfinite(number(words[3])):
            word = words[3]
            if b"." in word and not any(c in word for c in b"eEdD"):
                word = word.rstrip(b"0").rstrip(b".")
            return word + (b" in" if e.bore_units == b"INCH" else b" mm")
    return b""


def row(name, e):
    cells = {"angle": "", "file": "", "agreement": "", "radius": "", "reason": ""}
    legs, reason = geometry(e)
    shown = None
    if legs:
        l1, l2 = legs
        m1, m2 = length(l1), length(l2)
        ratio = ((l2[1] * l1[1] + l2[0] * l1[0]) + l2[2] * l1[2]) / (m1 * m2)
        degrees = (math.acos(max(-1.0, min(1.0, ratio))) / CORE_PI) * 180
        cells["angle"] = half_up(degrees, 2)
        shown = int(cells["angle"].replace(".", ""))
        if 0 < shown < 18000:
            radius = (m1 + m2) / 2 / math.tan(degrees * math.pi / 180 / 2)
            cells["radius"] = half_up(radius, 1)
    else:
        cells["reason"] = reason
    if e.angle is not None:
        words = e.angle.split()
        value = number(words[0]) if words else None
        if value is None or not math.isfinite(value):
            cells["agreement"] = "unreadable"
        else:
            if b"." not in words[0] and value > 180:
                value /= 100
            cells["file"] = half_up(value, 2)
            if shown is not None:
                file = int(cells["file"].replace(".", ""))
                if abs(file - shown) <= 5:
                    cells["agreement"] = "agrees"
                elif abs(18000 - file - shown) <= 5:
                    cells["agreement"] = "included"
                else:
                    cells["agreement"] = "differs"
    return b",".join([
        field(name), field(e.pipeline), str(e.line).encode(), e.component, field(e.skey),
        field(bore_text(e)), cells["angle"].encode(), cells["file"].encode(),
        cells["agreement"].encode(), cells["radius"].encode(), b"", b"", b"", b"", b"", b"",
        field(cells["reason"].encode("utf-8"))]) + b"\n"


def main():
    path = sys.argv[1]
    name = path.encode()
    out = sys.stdout.buffer
    out.write(HEADER)
    pipeline, units, bore_units = b"", b"MM", b"MM"
    elbow = None
    attribute_seen = indented_attributes = False
    with open(path, "rb") as pcf:
        for number_of_line, raw in enumerate(pcf, 1):
            line = raw.rstrip(b"\r\n").replace(b"\0", b" ")
            if number_of_line == 1 and line.startswith(b"\xef\xbb\xbf"):
                line = line[3:]
            words = line.split(None, 1)
            if not words:
                continue
            keyword = words[0].upper()
            if keyword.startswith(b"<") and keyword.endswith(b">") and len(keyword) > 2:
                keyword = keyword[1:-1]
            value = words[1].rstrip(BLANKS) if len(words) > 1 else b""
            indented = line[:1] in (b" ", b"\t", b"\v", b"\f")
            if not indented and (keyword in RECORDS or indented_attributes):
                if elbow:
                    out.write(row(name, elbow))
                    elbow = None
                attribute_seen = indented_attributes = False
                if keyword in ELBOWS and keyword in RECORDS:
                    elbow = Elbow(number_of_line, keyword, pipeline, units, bore_units)
                elif keyword == b"PIPELINE-REFERENCE":
                    pipeline = value
                elif keyword in (b"UNITS-CO-ORDS", b"UNITS-BORE"):
                    unit = value.split()[0].upper() if value.split() else b""
                    unit = b"INCH" if unit.startswith(b"INCH") else unit
                    if unit in (b"MM", b"INCH"):
                        if keyword == b"UNITS-CO-ORDS":
                            units = unit
                        else:
                            bore_units = unit
                continue
            if not attribute_seen:
                indented_attributes = indented
            attribute_seen = True
            if elbow is None:
                continue
            if keyword == b"END-POINT":
                if elbow.end_point_count < 2:
                    elbow.end_points.append((number_of_line, value))
                elbow.end_point_count += 1
            elif keyword in (b"CENTRE-POINT", b"CENTER-POINT"):
                if elbow.centre is None:
                    elbow.centre = (number_of_line, value)
            elif keyword == b"ANGLE":
                if elbow.angle is None:
                    elbow.angle = value
            elif keyword == b"SKEY" and not elbow.skey:
                elbow.skey = value
    if elbow:
        out.write(row(name, elbow))


if __name__ == "__main__":
    main()
