#!/usr/bin/env python3
"""Generates the shape catalogue seed files of Cartavarra.

One table of shapes below is the single source for

    resources/catalogue/Figuras.csv        shapes (code, name, picture)
    resources/catalogue/Marca.csv          mark letters of each shape
    resources/catalogue/MedidaFigura.csv   dimension lines of every shape for every diameter
    resources/catalogue/Validaciones.csv   dimension rules (hooks, bender minimums, lengths)
    resources/catalogue/Mensajes.csv       message templates of those rules
    resources/catalogue/shapes.md          the shape table for people

Run it from anywhere:  python3 tools/gen_medidafigura.py
It checks the catalogue against the line numbers and letters that the editor relies on
before it writes anything, and fails loudly when a shape breaks one of them.

Conventions of the catalogue
----------------------------
* A shape's dimensions are listed in ascending letter order, so line n of the dimension
  grid is the n-th letter of the shape.  Formulas name lines, not letters ("C3" is the value
  of line 3); here they are written with letters ("{E}") and turned into line numbers.
* Legs carry the odd letters A, C, E, G, I, K in drawing order and a bend that needs a line of
  its own takes the even letter between its two legs.  A bend whose angle the picture fixes
  (the 90 degree bends of L, U, Z, stirrups ...) has no line.  A few shapes bend the rule
  where the editor's geometry needs a length in a given line (504 has its top side in B) or
  where the transport limits name a letter (802 starts at C, 803 and 804 have the diameter
  in E).
* Type: "Longitud" (cm, counts in the cut length), "Grados" (angle), "Diametro" (the spiral's
  diameter: shown, stored, not part of the bar's length).
* Medida is the default value.  Only hook lines have a non-zero default length, because a
  user's own hook length (table GanchoP) replaces every non-zero default length of the
  diameter.  Angles carry their standard value; 0 means "typed by the user" or "computed".
* Mostrar 0 hides a line; Equivalente names the letter whose value a line repeats.
* Formula: the one derived dimension of a shape, filled from the total length of the user's
  mark ("Valor").  Every formula has GanchoE 0: the editor falls back to GanchoE 0 when it
  finds no formula for standard hooks, and the hook lines a formula subtracts are read live,
  so one formula serves both hook modes.
"""

import csv
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "resources", "catalogue"))

# --------------------------------------------------------------------------------------
# Diameters: the codes of table Diametro, in its order.
BARS = ["2", "3", "4", "5", "6", "7", "8", "9", "10"]
WIRES = ["4mm", "4.5mm", "5mm", "5.5mm", "6mm", "6.5mm", "7mm", "7.5mm", "8mm", "8.5mm"]
DIAMETERS = BARS + WIRES

# Nominal diameter in millimetres (bar No. n is n/8 inch; No. 9 and 10 as rolled).
DB_MM = {"2": 6.35, "3": 9.53, "4": 12.70, "5": 15.88, "6": 19.05, "7": 22.23, "8": 25.40,
         "9": 28.65, "10": 32.26}
DB_MM.update({w: float(w[:-2]) for w in WIRES})


def is_wire(d):
    return d.endswith("mm")


# --------------------------------------------------------------------------------------
# Standard hooks, "Longitud Plano" A in cm (the straight length the hook adds to the bar).
# Bars No. 3 to 8 (and 10 for main bars) are the values of the company's hook sheet
# ("Gancho Estandar", NSR-10 C.7.1 / ACI 318 25.3).  No. 2 stirrup hooks follow the stirrup
# calculator's allowances (18 cm for two 135 degree hooks, 12 cm for two 90 degree hooks).
# The others are worked out with the same rules:
#   main 90:      12 db extension, bend diameter 6 db (8 db for No. 9, 10)  ~ 16 db
#   main 180:     4 db (at least 6.5 cm) extension, rounded as the sheet     ~ 8 db + 5 cm
#   stirrup 135:  6 db (at least 7.5 cm) extension, bend diameter 4 db
#   stirrup 90:   6 db extension (12 db from No. 6 up), bend diameter 4 db    ~ 9 db
# Corrugated wire (NTC 5806) uses the same rules with the small sizes rounded to whole cm and
# never below what a bender can grip (see MIN_LEG).
HOOKS = {
    "m90": {"2": 10, "3": 15, "4": 20, "5": 25, "6": 30, "7": 35, "8": 40, "9": 50, "10": 55,
            "4mm": 8, "4.5mm": 8, "5mm": 8, "5.5mm": 9, "6mm": 10, "6.5mm": 10, "7mm": 11,
            "7.5mm": 12, "8mm": 13, "8.5mm": 14},
    "m180": {"2": 10, "3": 13, "4": 15, "5": 18, "6": 20, "7": 25, "8": 28, "9": 36, "10": 43,
             "4mm": 8, "4.5mm": 9, "5mm": 9, "5.5mm": 9, "6mm": 10, "6.5mm": 10, "7mm": 11,
             "7.5mm": 11, "8mm": 11, "8.5mm": 12},
    "s135": {"2": 9, "3": 11, "4": 12, "5": 14, "6": 20, "7": 23, "8": 27, "9": 30, "10": 34,
             "4mm": 9, "4.5mm": 9, "5mm": 9, "5.5mm": 9, "6mm": 9, "6.5mm": 9, "7mm": 10,
             "7.5mm": 10, "8mm": 10, "8.5mm": 10},
    "s90": {"2": 6, "3": 10, "4": 12, "5": 15, "6": 30, "7": 35, "8": 40, "9": 50, "10": 55,
            "4mm": 5, "4.5mm": 5, "5mm": 5, "5.5mm": 5, "6mm": 5, "6.5mm": 6, "7mm": 6,
            "7.5mm": 7, "8mm": 7, "8.5mm": 8},
}
HOOK_DOC = {"m90": "main 90° hook", "m180": "main 180° hook", "s135": "stirrup 135° hook",
            "s90": "stirrup 90° hook"}
HOOK_NAMES = {"m90": "gancho a 90°", "m180": "gancho a 180°", "s135": "gancho de estribo a 135°",
              "s90": "gancho de estribo a 90°"}

# Shortest leg or hook the bending machine can make: 8 db (9 db for No. 9 and 10, whose bend
# diameter is 8 db), never below 5 cm.
MIN_LEG = {"2": 5, "3": 8, "4": 10, "5": 13, "6": 15, "7": 18, "8": 20, "9": 26, "10": 29,
           "4mm": 5, "4.5mm": 5, "5mm": 5, "5.5mm": 5, "6mm": 5, "6.5mm": 5, "7mm": 6,
           "7.5mm": 6, "8mm": 6, "8.5mm": 7}

# Smallest ring (circle, circular stirrup, spiral) that the roller bends: 12 db, at least 15 cm.
MIN_RING = {d: max(15, int(12 * DB_MM[d] / 10 + 0.5)) for d in DIAMETERS}
# Smallest arc radius: half of it, rounded up.
MIN_RADIUS = {d: (MIN_RING[d] + 1) // 2 for d in DIAMETERS}

BAR_TRANSPORT = 1200    # cm, longest leg on a truck
WIRE_LENGTH = 600       # cm, longest corrugated wire
MAX_BEND = 180          # degrees

# --------------------------------------------------------------------------------------
# Shape table.


class Line:
    def __init__(self, letter, tipo, meaning, default=0, show=True, equiv=None, formula=None,
                 check=None):
        self.letter = letter
        self.tipo = tipo            # "L", "G" or "D"
        self.meaning = meaning
        self.default = default      # number, or a HOOKS key
        self.show = show
        self.equiv = equiv
        self.formula = formula      # with {Letter} placeholders
        self.check = check          # kind of dimension rule: hook, leg, long, ring, radius, angle


class Shape:
    def __init__(self, code, name, forma, lines, picture=True, note=""):
        self.code = code
        self.name = name
        self.forma = forma
        self.lines = sorted(lines, key=lambda l: l.letter)
        self.picture = picture
        self.note = note

    def line_no(self, letter):
        for i, l in enumerate(self.lines, 1):
            if l.letter == letter:
                return i
        raise KeyError("%s: no letter %s" % (self.code, letter))

    def line(self, n):
        return self.lines[n - 1]


def hook(letter, kind, meaning=None, show=True, equiv=None):
    return Line(letter, "L", meaning or HOOK_NAMES[kind], kind, show=show, equiv=equiv,
                check="hook" if show and not equiv else None)


def leg(letter, meaning, formula=None, check="leg", show=True, equiv=None):
    return Line(letter, "L", meaning, 0, show=show, equiv=equiv, formula=formula,
                check=check if show and not equiv else None)


def angle(letter, meaning, default=0, show=True, equiv=None, check=None):
    return Line(letter, "G", meaning, default, show=show, equiv=equiv, check=check)


def same(letter, of, meaning, tipo="L"):
    """A hidden line that repeats another one."""
    return Line(letter, tipo, meaning, None, show=False, equiv=of)


SHAPES = [
    Shape("000", "Barra recta", "R", [
        leg("A", "longitud", check="long"),
    ]),
    Shape("101", "Barra en L (gancho a 90°)", "L", [
        hook("A", "m90"),
        leg("C", "tramo recto", formula="Valor-{A}", check="long"),
    ]),
    Shape("102", "Barra en J (gancho a 180°)", "J", [
        hook("A", "m180"),
        leg("C", "tramo recto", formula="Valor-{A}", check="long"),
    ]),
    Shape("103", "Barra doblada en ángulo", "D", [
        leg("A", "tramo 1", formula="Valor-{C}", check="long"),
        angle("B", "ángulo de doblez", check="angle"),
        leg("C", "tramo 2"),
    ]),
    Shape("103A", "Barra doblada en ángulo (invertida)", None, [
        leg("A", "tramo 1", formula="Valor-{C}", check="long"),
        angle("B", "ángulo de doblez", check="angle"),
        leg("C", "tramo 2"),
    ], note="103 drawn the other way round; produced as 103 and marked with its letters"),
    Shape("201", "Barra en U (ganchos a 90°)", "U", [
        hook("A", "m90"),
        leg("C", "tramo recto", formula="Valor-{A}-{E}", check="long"),
        same("E", "A", "segundo gancho"),
    ]),
    Shape("202", "Barra en C (ganchos a 180°)", "C", [
        hook("A", "m180"),
        leg("C", "tramo recto", formula="Valor-{A}-{E}", check="long"),
        same("E", "A", "segundo gancho"),
    ]),
    Shape("204", "Barra en L con gancho", "LG", [
        leg("A", "pata"),
        leg("C", "tramo recto", formula="Valor-{A}-{E}", check="long"),
        hook("E", "m90"),
    ]),
    Shape("206", "Horquilla (U de patas largas)", "H", [
        leg("A", "pata 1"),
        leg("C", "base", formula="Valor-{A}-{E}", check="long"),
        leg("E", "pata 2"),
    ]),
    Shape("206A", "Horquilla invertida", None, [
        leg("A", "pata 1"),
        leg("C", "base", formula="Valor-{A}-{E}", check="long"),
        leg("E", "pata 2"),
    ], note="206 drawn upside down; produced as 206 and marked with its letters"),
    Shape("207", "Barra en Z", "Z", [
        leg("A", "ala 1"),
        leg("C", "alma", formula="Valor-{A}-{E}", check="long"),
        leg("E", "ala 2"),
    ]),
    Shape("208", "Bayoneta (Z inclinada)", "BY", [
        leg("A", "tramo 1", formula="Valor-{C}-{E}", check="long"),
        angle("B", "ángulo del tramo inclinado", check="angle"),
        leg("C", "tramo inclinado"),
        angle("D", "segundo doblez (repite B)", show=False, equiv="B"),
        leg("E", "tramo 2"),
    ]),
    Shape("208A", "Bayoneta invertida", None, [
        leg("A", "tramo 1", formula="Valor-{C}-{E}", check="long"),
        angle("B", "ángulo del tramo inclinado", check="angle"),
        leg("C", "tramo inclinado"),
        angle("D", "segundo doblez (repite B)", show=False, equiv="B"),
        leg("E", "tramo 2"),
    ], note="208 drawn the other way round; produced as 208 and marked with its letters"),
    Shape("211", "Barra en L con gancho a 180°", "LJ", [
        hook("A", "m180"),
        leg("C", "pata 1", formula="Valor-{A}-{E}", check="long"),
        leg("E", "pata 2"),
    ]),
    Shape("301", "Barra en U con pestaña", "UP", [
        hook("A", "m90", "pestaña (gancho a 90°)"),
        leg("C", "pata 1"),
        leg("E", "base", formula="Valor-{A}-{C}-{G}", check="long"),
        leg("G", "pata 2"),
    ]),
    Shape("303", "Barra en L con ganchos", "LL", [
        hook("A", "m90"),
        leg("C", "pata 1", formula="Valor-{A}-{E}-{G}", check="long"),
        leg("E", "pata 2"),
        same("G", "A", "segundo gancho"),
    ]),
    Shape("402", "Barra en U con ganchos", "UG", [
        hook("A", "m90"),
        leg("C", "pata 1"),
        leg("E", "base", formula="Valor-{A}-{C}-{G}-{I}", check="long"),
        leg("G", "pata 2"),
        same("I", "A", "segundo gancho"),
    ]),
    Shape("403", "Silla", "SI", [
        leg("A", "apoyo 1"),
        leg("C", "altura"),
        leg("E", "tramo superior", formula="Valor-{A}-{C}-{G}-{I}", check="long"),
        same("G", "C", "segunda altura"),
        leg("I", "apoyo 2"),
    ]),
    Shape("404", "Barra columpio (doblada a 45°)", "CP", [
        leg("A", "tramo inferior 1"),
        angle("B", "ángulo de los dobleces", 45, check="angle"),
        leg("C", "tramo inclinado"),
        angle("D", "doblez 2 (repite B)", show=False, equiv="B"),
        leg("E", "tramo superior", formula="Valor-{A}-{C}-{G}-{I}", check="long"),
        angle("F", "doblez 3 (repite B)", show=False, equiv="B"),
        same("G", "C", "segundo tramo inclinado"),
        angle("H", "doblez 4 (repite B)", show=False, equiv="B"),
        leg("I", "tramo inferior 2"),
    ]),
    Shape("408", "Triángulo", "T", [
        hook("A", "s135", "gancho de cierre (135°)"),
        angle("B", "doblez entre A y C (calculado)"),
        leg("C", "lado a"),
        angle("D", "doblez entre C y E (calculado)"),
        leg("E", "lado b"),
        angle("F", "doblez entre E y G (calculado)"),
        leg("G", "lado c", formula="Valor-{A}-{C}-{E}-{I}"),
        same("I", "A", "segundo gancho de cierre"),
    ]),
    Shape("501", "Estribo ganchos a 135°", "E", [
        hook("A", "s135"),
        leg("C", "ancho", formula="Valor/2-{A}-{E}"),
        leg("E", "alto"),
        same("G", "C", "ancho (segundo lado)"),
        same("I", "E", "alto (segundo lado)"),
        same("K", "A", "segundo gancho"),
    ]),
    Shape("502", "Estribo ganchos a 90°", "EA", [
        hook("A", "s90"),
        leg("C", "ancho", formula="Valor/2-{A}-{E}"),
        leg("E", "alto"),
        same("G", "C", "ancho (segundo lado)"),
        same("I", "E", "alto (segundo lado)"),
        same("K", "A", "segundo gancho"),
    ]),
    Shape("503", "Estribo trapezoidal", "EB", [
        hook("A", "s135"),
        angle("B", "doblez del gancho", 135, show=False),
        leg("C", "base mayor a"),
        angle("D", "doblez entre a y b (calculado)"),
        leg("E", "lado inclinado b"),
        angle("F", "doblez entre b y c (calculado)"),
        leg("G", "base menor c", formula="Valor-{A}-{C}-{E}-{I}-{K}"),
        angle("H", "doblez entre c y b (calculado)"),
        same("I", "E", "segundo lado inclinado"),
        same("K", "A", "segundo gancho"),
    ]),
    Shape("504", "Estribo trapezoidal recto", "EC", [
        hook("A", "s135"),
        leg("B", "base superior"),
        leg("C", "altura a"),
        angle("D", "doblez recto", 90, show=False),
        leg("E", "base inferior", formula="Valor-{A}-{B}-{C}-{G}-{I}"),
        angle("F", "doblez entre base y lado inclinado (calculado)"),
        leg("G", "lado inclinado c"),
        angle("H", "doblez entre lado inclinado y gancho (calculado)"),
        same("I", "A", "segundo gancho"),
    ]),
    Shape("505", "Gancho suplementario (grapa)", "S", [
        hook("A", "s135"),
        leg("C", "tramo recto", formula="Valor-{A}-{E}", check="long"),
        hook("E", "s90"),
    ]),
    Shape("506", "Estribo en U", "EU", [
        hook("A", "s135"),
        leg("C", "pata", formula="(Valor-{A}-{E}-{I})/2"),
        leg("E", "base"),
        same("G", "C", "segunda pata"),
        same("I", "A", "segundo gancho"),
    ]),
    Shape("801", "Arco", "AC", [
        leg("A", "radio", check="radius"),
        leg("B", "cuerda (calculada)", check=None),
        leg("C", "flecha (calculada)", check=None),
        leg("D", "longitud del arco", formula="Valor", check="long"),
    ]),
    Shape("802", "Estribo circular sin ganchos", "O", [
        leg("C", "diámetro", formula="(Valor-{D})/3.1416", check="ring"),
        leg("D", "traslapo", check=None),
    ]),
    Shape("803", "Estribo circular ganchos a 180°", "OJ", [
        hook("A", "m180"),
        angle("B", "doblez de los ganchos", 180, show=False),
        leg("E", "diámetro", formula="(Valor-{F}-({A}*2))/3.1416", check="ring"),
        leg("F", "traslapo", check=None),
    ]),
    Shape("804", "Estribo circular ganchos a 135°", "OE", [
        hook("A", "s135"),
        angle("B", "doblez de los ganchos", 135, show=False),
        leg("E", "diámetro", formula="(Valor-{F}-({A}*2))/3.1416", check="ring"),
        leg("F", "traslapo", check=None),
    ]),
    Shape("805", "Espiral", "ES", [
        leg("A", "longitud de la barra", formula="Valor", check="long"),
        Line("B", "D", "diámetro del espiral", 0, check="ring"),
    ]),
    Shape("999", "Figura especial", "X", [],
          note="no dimension grid: the editor opens the shape picker and the client's drawing tool"),
]

TIPO_WORD = {"L": "Longitud", "G": "Grados", "D": "Diametro"}

# --------------------------------------------------------------------------------------
# Resolution of defaults and formulas.


def default_for(shape, line, diameter):
    if line.equiv:
        return default_for(shape, shape.line(shape.line_no(line.equiv)), diameter)
    if isinstance(line.default, str):
        return HOOKS[line.default][diameter]
    return line.default


def hook_kind(shape, line):
    if line.equiv:
        return hook_kind(shape, shape.line(shape.line_no(line.equiv)))
    return line.default if isinstance(line.default, str) else None


def formula_text(shape, line):
    if not line.formula:
        return ""
    text = line.formula
    for l in shape.lines:
        text = text.replace("{%s}" % l.letter, "C%d" % shape.line_no(l.letter))
    if "{" in text:
        raise ValueError("%s: unknown letter in %s" % (shape.code, line.formula))
    return text


# --------------------------------------------------------------------------------------
# Facts the editor relies on.  Every one of them is checked before anything is written.

FAILURES = []


def expect(condition, text):
    if not condition:
        FAILURES.append(text)


def by_code(code):
    for s in SHAPES:
        if s.code == code:
            return s
    raise KeyError(code)


def tipo_at(code, n):
    s = by_code(code)
    return s.line(n).tipo if n <= len(s.lines) else None


def letter_is_length(code, letter):
    s = by_code(code)
    return any(l.letter == letter and l.tipo == "L" for l in s.lines)


def check_facts():
    codes = [s.code for s in SHAPES]
    expect(len(codes) == len(set(codes)), "duplicate shape codes")
    names = [s.name for s in SHAPES]
    expect(len(names) == len(set(names)), "duplicate shape names")
    formas = [s.forma for s in SHAPES if s.forma]
    expect(len(formas) == len(set(formas)), "duplicate mark letters")
    for f in formas:
        expect(f.isalpha() and f.isupper() and 1 <= len(f) <= 2, "mark letters %s" % f)
        expect(f not in [s.name for s in SHAPES], "mark letters %s equal a shape name" % f)
        # A mark's shape part may not make a numbered bar look like corrugated wire.
        expect(f != "G", "mark letters G would read as corrugated wire")
        # The straight-part rule of a typed mark sets line 1 to the mark's length when the
        # mark ends in R; only the straight bar may end so.
        expect(not f.endswith("R") or f == "R", "mark letters %s end in R" % f)

    for code in ["000", "101", "103", "103A", "201", "204", "206", "206A", "207", "208", "208A",
                 "211", "301", "303", "402", "403", "404", "408", "501", "502", "503", "504",
                 "801", "802", "803", "804", "999"]:
        expect(code in codes, "shape %s missing" % code)

    # Shapes ending in A are marked with the letters of the code without the A.
    for s in SHAPES:
        if s.code.endswith("A"):
            expect(s.forma is None, "%s must not have mark letters of its own" % s.code)
            expect(s.code[:-1] in codes, "%s has no base shape" % s.code)
            base = by_code(s.code[:-1])
            expect([(l.letter, l.tipo) for l in s.lines] == [(l.letter, l.tipo) for l in base.lines],
                   "%s lines differ from %s" % (s.code, base.code))
        elif s.code != "999":
            expect(s.forma is not None, "%s has no mark letters" % s.code)

    # Mark letters the editor and its sequence generator use.
    forma_of = {s.forma: s.code for s in SHAPES if s.forma}
    expect(forma_of.get("R") == "000", "R must be the straight bar")
    for f in ["C", "L", "U", "E", "R", "S"]:
        expect(f in forma_of, "sequence letter %s missing" % f)
    for f in ["E", "EA", "EB", "EC"]:
        expect(forma_of.get(f, "")[:1] == "5", "stirrup letters %s must name a stirrup" % f)
    expect(forma_of.get("ES") == "805", "ES must be the spiral")

    for s in SHAPES:
        if s.code == "999":
            expect(not s.lines, "999 has no dimensions")
            continue
        letters = [l.letter for l in s.lines]
        expect(len(letters) == len(set(letters)), "%s repeats a letter" % s.code)
        expect(1 <= len(s.lines) <= 15, "%s: 1 to 15 dimensions are stored per row" % s.code)
        expect(len([l for l in s.lines if l.tipo == "G"]) <= 4,
               "%s: at most four angles get a Greek letter" % s.code)
        expect(len([l for l in s.lines if l.formula]) <= 1, "%s: more than one formula" % s.code)
        for l in s.lines:
            if l.equiv:
                expect(l.equiv in letters and l.equiv < l.letter,
                       "%s %s repeats a letter that is not an earlier line" % (s.code, l.letter))
            # Only hooks have a non-zero default length (GanchoP replaces those).
            if l.tipo == "L" and hook_kind(s, l) is None:
                expect(default_for(s, l, "4") == 0, "%s %s: non-hook default" % (s.code, l.letter))
            if l.formula:
                for other in s.lines:
                    if "{%s}" % other.letter in l.formula:
                        expect(other.letter != l.letter, "%s formula refers to its own line" % s.code)
                        expect(other.equiv != l.letter,
                               "%s formula refers to a line that repeats it" % s.code)
        # A formula line is a length or the spiral's length, never an angle.
        for l in s.lines:
            if l.formula:
                expect(l.tipo == "L", "%s formula on a non-length line" % s.code)
        # The straight part of a typed mark: with fewer than four lines and a non-zero line 1,
        # line 2 becomes the mark's length minus lines 1 and 3, so line 2 must be the straight
        # length (the line that holds the formula).
        if len(s.lines) < 4 and s.code != "000":
            if default_for(s, s.line(1), "4") != 0:
                expect(len(s.lines) >= 2 and s.line(2).tipo == "L" and s.line(2).formula is not None,
                       "%s: line 2 must be the straight part" % s.code)
                # (a zero line 3 is left out there and typed later; the formula reads it live)
                want = "Valor-C1" + ("-C3" if len(s.lines) >= 3 else "")
                expect(formula_text(s, s.line(2)) == want,
                       "%s: formula %s, the mark reading gives %s" % (s.code, formula_text(s, s.line(2)), want))

    # Straight bar: one line, its length.
    expect(len(by_code("000").lines) == 1 and tipo_at("000", 1) == "L", "000 is one length")

    # Triangle: sides a, b, c in lines 3, 5, 7; computed angles in lines 2, 4, 6.
    t = by_code("408")
    expect([t.line_no(x) for x in "CEG"] == [3, 5, 7], "408 sides on lines 3, 5, 7")
    expect([tipo_at("408", n) for n in (3, 5, 7)] == ["L"] * 3, "408 sides are lengths")
    expect([tipo_at("408", n) for n in (2, 4, 6)] == ["G"] * 3, "408 angles on lines 2, 4, 6")

    # Trapezoid 503: a, b, c in lines 3, 5, 7; angles written (and locked) in 4, 6, 8.
    expect([tipo_at("503", n) for n in (3, 5, 7)] == ["L"] * 3, "503 sides on lines 3, 5, 7")
    expect([tipo_at("503", n) for n in (4, 6, 8)] == ["G"] * 3, "503 angles on lines 4, 6, 8")
    expect(all(by_code("503").line(n).show for n in (4, 6, 8)), "503 computed angles are shown")

    # Trapezoid 504: a in line 3, c in line 7; angles written in 6 and 8.
    expect([tipo_at("504", n) for n in (3, 7)] == ["L"] * 2, "504 a, c on lines 3, 7")
    expect([tipo_at("504", n) for n in (6, 8)] == ["G"] * 2, "504 angles on lines 6, 8")

    # Arc: radius line 1, chord 2 and rise 3 (computed, locked), arc length 4 = cut length.
    a = by_code("801")
    expect(len(a.lines) == 4 and all(l.tipo == "L" for l in a.lines), "801 has four lengths")
    expect(a.line(1).meaning == "radio" and a.line(4).meaning == "longitud del arco", "801 lines")

    # Circles: 802 cut length 3.1416*C1+C2; 803, 804 3.1416*C3+C4+(C1*2).
    expect(len(by_code("802").lines) == 2 and by_code("802").line(1).meaning == "diámetro"
           and by_code("802").line(2).meaning == "traslapo", "802 diameter line 1, lap line 2")
    for code in ("803", "804"):
        c = by_code(code)
        expect(len(c.lines) == 4, "%s has four lines" % code)
        expect(hook_kind(c, c.line(1)) is not None, "%s line 1 is the hook" % code)
        expect(c.line(2).tipo == "G" and not c.line(2).show, "%s line 2 is the hidden hook angle" % code)
        expect(c.line(3).meaning == "diámetro" and c.line(4).meaning == "traslapo",
               "%s diameter line 3, lap line 4" % code)

    # Spiral: first line the bar length (1199), second the spiral diameter, which is not a
    # length so that the bar's developed length stays 1199.
    sp = by_code("805")
    expect(sp.line(1).tipo == "L" and sp.line(2).tipo == "D", "805 lines")

    # Transport limits name these letters (kind L, hidden lines included).
    legs = {"101": "AC", "204": "AC", "303": "CE", "103": "AC", "103A": "AC", "201": "ACE",
            "206": "ACE", "206A": "ACE", "207": "ACE", "208": "ACE", "208A": "ACE", "211": "CE",
            "301": "CEG", "402": "CEG", "403": "ACEGI", "404": "ACEGI", "408": "CEG",
            "501": "CE", "502": "CE", "503": "CEI", "504": "BC", "801": "C", "802": "C",
            "803": "E", "804": "E"}
    for code, letters in legs.items():
        for x in letters:
            expect(letter_is_length(code, x), "%s: transport limit reads length %s" % (code, x))
    expect(by_code("801").line_no("C") == 3, "801 transport reads the rise")
    expect(by_code("802").line_no("C") == 1, "802 transport reads the diameter")
    for code in ("803", "804"):
        expect(by_code(code).line_no("E") == 3, "%s transport reads the diameter" % code)

    # Hooks of the hook sheet and the stirrup calculator.
    for d, v in {"3": 15, "4": 20, "5": 25, "6": 30, "7": 35, "8": 40, "10": 55}.items():
        expect(HOOKS["m90"][d] == v, "main 90 hook %s" % d)
    for d, v in {"3": 13, "4": 15, "5": 18, "6": 20, "7": 25, "8": 28, "10": 43}.items():
        expect(HOOKS["m180"][d] == v, "main 180 hook %s" % d)
    for d, v in {"2": 18, "3": 22, "4": 24, "5": 28, "6": 40, "7": 46, "8": 54}.items():
        expect(2 * HOOKS["s135"][d] == v, "135 stirrup allowance %s" % d)
    for d, v in {"2": 12, "3": 20, "4": 24, "5": 30, "6": 60, "7": 70, "8": 80}.items():
        expect(2 * HOOKS["s90"][d] == v, "90 stirrup allowance %s" % d)
    for kind in HOOKS:
        expect(sorted(HOOKS[kind]) == sorted(DIAMETERS), "hook table %s" % kind)
        for d in DIAMETERS:
            expect(MIN_LEG[d] <= HOOKS[kind][d], "bender minimum above the %s hook of %s" % (kind, d))

    # Stirrup 501: cut length 2 x (width + height) + two hooks, as the stirrup calculator.
    s = by_code("501")
    total = sum(1 for l in s.lines if l.tipo == "L")
    expect(total == 6, "501 has six lengths")

    if FAILURES:
        sys.stderr.write("catalogue check failed:\n  " + "\n  ".join(FAILURES) + "\n")
        sys.exit(1)


# --------------------------------------------------------------------------------------
# Dimension rules and their messages.

MESSAGES = [
    ("G01", "Para la barra No.{Barra}el gancho estándar es de{Valor Validacion}cm (NSR-10, C.7.1) "
            "y usted digitó{Valor Digitado} cm. ¿Desea dejar esta medida? Si responde No, se usará "
            "el gancho estándar."),
    ("G02", "Para el alambre de{Barra}el gancho estándar es de{Valor Validacion}cm y usted "
            "digitó{Valor Digitado} cm. ¿Desea dejar esta medida? Si responde No, se usará el "
            "gancho estándar."),
    ("G11", "Además, un gancho tan corto no se puede doblar: con la barra No.{Barra}la dobladora "
            "necesita por lo menos{Valor Validacion}cm. ¿Desea dejar la medida digitada? Si "
            "responde No, se usará el mínimo de fabricación."),
    ("G12", "Además, un gancho tan corto no se puede doblar: con el alambre de{Barra}la dobladora "
            "necesita por lo menos{Valor Validacion}cm. ¿Desea dejar la medida digitada? Si "
            "responde No, se usará el mínimo de fabricación."),
    ("G21", "La fila queda marcada con problema de código y de fabricación. Korvel Ulmec revisará "
            "esta figura antes de producirla."),
    ("F01", "Con la barra No.{Barra}la dobladora no hace tramos de menos de{Valor Validacion}cm "
            "y usted digitó{Valor Digitado} cm. ¿Desea dejar esta medida? Si responde No, se usará "
            "el tramo mínimo."),
    ("F02", "Con el alambre de{Barra}la dobladora no hace tramos de menos de{Valor Validacion}cm "
            "y usted digitó{Valor Digitado} cm. ¿Desea dejar esta medida? Si responde No, se usará "
            "el tramo mínimo."),
    ("F11", "Con la barra No.{Barra}el diámetro mínimo que se puede rolar es de{Valor Validacion}cm "
            "y usted digitó{Valor Digitado} cm. ¿Desea dejar esta medida? Si responde No, se usará "
            "el diámetro mínimo."),
    ("F12", "Con el alambre de{Barra}el diámetro mínimo que se puede rolar es de{Valor Validacion}cm "
            "y usted digitó{Valor Digitado} cm. ¿Desea dejar esta medida? Si responde No, se usará "
            "el diámetro mínimo."),
    ("F13", "Con la barra No.{Barra}el radio mínimo que se puede rolar es de{Valor Validacion}cm "
            "y usted digitó{Valor Digitado} cm. ¿Desea dejar esta medida? Si responde No, se usará "
            "el radio mínimo."),
    ("F14", "Con el alambre de{Barra}el radio mínimo que se puede rolar es de{Valor Validacion}cm "
            "y usted digitó{Valor Digitado} cm. ¿Desea dejar esta medida? Si responde No, se usará "
            "el radio mínimo."),
    ("F21", "El alambre corrugado de{Barra}se despacha en tramos de máximo{Valor Validacion}cm y "
            "usted digitó{Valor Digitado} cm. ¿Desea dejar esta medida? Si responde No, se "
            "usarán{Valor Validacion}cm."),
    ("T01", "Una medida de{Valor Digitado} cm supera los{Valor Validacion}cm que caben en un "
            "camión. ¿Desea dejar esta medida? Si responde No, se usarán{Valor Validacion}cm."),
    ("A01", "Un doblez no puede pasar de{Valor Validacion}grados y usted digitó{Valor Digitado} "
            "grados. Revise el ángulo."),
]


def rules():
    """Validaciones rows: (Diametro, Figura, Letra, Simbolo, Valor, Tipo, Mensaje)."""
    out = []
    for d in DIAMETERS:
        wire = is_wire(d)
        for s in SHAPES:
            for l in s.lines:
                if not l.check:
                    continue
                x = l.letter
                if l.check == "hook":
                    std = HOOKS[hook_kind(s, l)][d]
                    out.append((d, s.code, x, "<", std, 1, "G02" if wire else "G01"))
                    # Second and third level: a hook kept shorter than standard is also
                    # checked against the bender; the third level confirms the flags.
                    out.append((d, s.code, x + "1", "<", MIN_LEG[d], 2, "G12" if wire else "G11"))
                    out.append((d, s.code, x + "2", "<", MIN_LEG[d], 2, "G21"))
                elif l.check == "leg":
                    out.append((d, s.code, x, "<", MIN_LEG[d], 2, "F02" if wire else "F01"))
                elif l.check == "long":
                    if wire:
                        out.append((d, s.code, x, ">", WIRE_LENGTH, 2, "F21"))
                    elif s.code != "000":
                        # The straight bar has its own commercial-length questions.
                        out.append((d, s.code, x, ">", BAR_TRANSPORT, 3, "T01"))
                elif l.check == "ring":
                    out.append((d, s.code, x, "<", MIN_RING[d], 2, "F12" if wire else "F11"))
                elif l.check == "radius":
                    out.append((d, s.code, x, "<", MIN_RADIUS[d], 2, "F14" if wire else "F13"))
                elif l.check == "angle":
                    out.append((d, s.code, x, ">", MAX_BEND, None, "A01"))
                else:
                    raise ValueError(l.check)
    return out


# --------------------------------------------------------------------------------------
# Output.


def num(v):
    if v is None:
        return ""
    if isinstance(v, float) and v.is_integer():
        v = int(v)
    return str(v)


def write_csv(name, header, rows):
    path = os.path.join(OUT, name)
    with open(path, "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f, lineterminator="\r\n")
        w.writerow(header)
        for r in rows:
            w.writerow(["" if v is None else v for v in r])
    return path


def medida_rows():
    rows = []
    for s in SHAPES:
        for d in DIAMETERS:
            for l in s.lines:
                rows.append([s.code, d, l.letter, TIPO_WORD[l.tipo], num(default_for(s, l, d)),
                             "1" if l.show else "0", l.equiv or "", formula_text(s, l), "0"])
    return rows


def describe_default(s, l):
    if l.equiv:
        return "= %s" % l.equiv
    kind = hook_kind(s, l)
    if kind:
        return HOOK_DOC[kind]
    if l.tipo == "G" and l.default:
        return "%d°" % l.default
    return "0"


def greek_labels(s):
    names = ["α", "β", "δ", "γ"]
    out, k = {}, 0
    for l in s.lines:
        if l.tipo == "G":
            out[l.letter] = names[k] if k < 4 else "?"
            k += 1
    return out


def shapes_md():
    forma_of = {s.code: s.forma for s in SHAPES if s.forma}
    lines = []
    lines.append("# Shape catalogue")
    lines.append("")
    lines.append("Generated by `tools/gen_medidafigura.py`, which also writes `Figuras.csv`, `Marca.csv`,")
    lines.append("`MedidaFigura.csv`, `Validaciones.csv` and `Mensajes.csv`; change the script, not the files.")
    lines.append("Pictures: `shapes/<code>.svg` (rendered to `<code>.png` for the `Catalogo` folder).")
    lines.append("")
    lines.append("Each shape's dimensions are listed in ascending letter order, so *line n* is the n-th")
    lines.append("letter; formulas and the editor's geometry name lines (`C3` = value of line 3). Legs take the")
    lines.append("odd letters A, C, E, G, I, K in drawing order; a bend has a line only when its angle is not")
    lines.append("fixed by the picture, and then takes the even letter between its legs. The grid shows the")
    lines.append("first to fourth angle of a shape (hidden ones included) as α, β, δ, γ; the pictures use the")
    lines.append("same symbols. Types: L length (cm, summed into the cut length), G angle (degrees), D the")
    lines.append("spiral's diameter (shown and stored, not part of the length). *hidden* = `Mostrar` 0;")
    lines.append("`= X` = `Equivalente` X (the line repeats X). Every formula has `GanchoE` 0, so it serves")
    lines.append("with and without standard hooks. `Valor` is the total length read from the user's mark.")
    lines.append("Shapes ending in A are another drawing of the shape without the A: same lines, and their")
    lines.append("company mark uses that shape's letters.")
    lines.append("")
    lines.append("| Code | Name | Mark | Lines (line: letter, type, meaning, default, flags, formula) |")
    lines.append("|---|---|---|---|")
    for s in SHAPES:
        mark = forma_of.get(s.code) or (("(as %s) %s" % (s.code[:-1], forma_of.get(s.code[:-1])))
                                        if s.code.endswith("A") else "")
        greek = greek_labels(s)
        parts = []
        for n, l in enumerate(s.lines, 1):
            t = "%d: **%s** %s %s" % (n, l.letter, l.tipo, l.meaning)
            if l.letter in greek:
                t += " (%s)" % greek[l.letter]
            t += ", %s" % describe_default(s, l)
            if not l.show:
                t += ", hidden"
            f = formula_text(s, l)
            if f:
                t += ", formula `%s`" % f
            parts.append(t)
        cell = "<br>".join(parts) if parts else ""
        if s.note:
            cell = (cell + "<br>" if cell else "") + "*" + s.note + "*"
        lines.append("| %s | %s | %s | %s |" % (s.code, s.name, mark, cell))
    lines.append("")
    lines.append("Where the editor relies on a line number: 408 reads its sides a, b, c in lines 3, 5, 7 (C, E,")
    lines.append("G) and writes the bend angles into lines 2, 4, 6 (B, D, F); 503 reads lines 3, 5, 7 (C, E,")
    lines.append("G) and writes and locks lines 4, 6, 8 (D, F, H); 504 reads a in line 3 (C) and c in line 7")
    lines.append("(G) and writes lines 6 and 8 (F, H); 801 reads the radius in line 1 (A) and the arc length")
    lines.append("in line 4 (D), writes chord and rise into lines 2 and 3 (B, C, locked) and its cut length is")
    lines.append("`C4`; 802's cut length is `3.1416*C1+C2` (diameter C, lap D); 803 and 804 use")
    lines.append("`3.1416*C3+C4+(C1*2)` (hook A, diameter E, lap F, hidden hook angle B in line 2). A typed")
    lines.append("mark with fewer than four lines and a non-zero line 1 puts the mark's length minus lines 1")
    lines.append("and 3 into line 2, so those shapes keep their straight part in line 2 (101, 102, 201, 202,")
    lines.append("211, 505); shapes with fewer than four lines whose line 2 is not the straight part start with")
    lines.append("a zero line 1. The transport limits read, by letter, 101/204 A and C, 303 C and E, 103 A")
    lines.append("and C, the U family A, C, E, the Z family A, C, E, 211 C and E, 301/402 C, E, G, 403/404")
    lines.append("A, C, E, G, I, 408 C, E, G, 501/502 C and E, 503 C, E, I, 504 B and C, 801 C (rise),")
    lines.append("802 C (diameter) and 803/804 E (diameter); all of them are length lines.")
    lines.append("")
    lines.append("## Hook defaults")
    lines.append("")
    lines.append("A hook line's default is the standard hook's straight length (\"Longitud Plano\" A) for the")
    lines.append("row's diameter. Main-bar 90° and 180° hooks of bars No. 3 to 8 and 10 and stirrup hooks of")
    lines.append("No. 3 to 8 are the values of the company's standard hook sheet (NSR-10 C.7.1, ACI 318);")
    lines.append("the No. 2 stirrup hooks are half the allowances of the stirrup calculator (18 and 12 cm for")
    lines.append("two hooks). No. 9, the No. 10 stirrup hooks and the corrugated wire sizes (NTC 5806) are")
    lines.append("worked out with the same rules (main 90°: 12 db extension; 180°: 4 db, at least 6.5 cm;")
    lines.append("stirrup 135°: 6 db, at least 7.5 cm; stirrup 90°: 6 db) and rounded to whole centimetres,")
    lines.append("never below the bender's minimum. A user's own hook (table GanchoP) replaces these values,")
    lines.append("which is why no other length line has a non-zero default. The dimension rules use the same")
    lines.append("values: a hook below standard is a code problem (letter, e.g. `A`), below the bender's")
    lines.append("minimum also a fabrication problem (`A1`, confirmed by `A2`); legs below the minimum are")
    lines.append("fabrication problems, main legs over 1200 cm transport problems (over 600 cm for wire,")
    lines.append("fabrication), rings and arcs below the roller's minimum fabrication problems.")
    lines.append("")
    lines.append("| Diameter | main 90° | main 180° | stirrup 135° | stirrup 90° | bender min. | ring min. Ø |")
    lines.append("|---|---|---|---|---|---|---|")
    for d in DIAMETERS:
        lines.append("| %s | %d | %d | %d | %d | %d | %d |" % (
            d, HOOKS["m90"][d], HOOKS["m180"][d], HOOKS["s135"][d], HOOKS["s90"][d], MIN_LEG[d],
            MIN_RING[d]))
    lines.append("")
    return "\n".join(lines)


def main():
    check_facts()
    os.makedirs(OUT, exist_ok=True)
    write_csv("Figuras.csv", ["Codigo", "Nombre", "Imagen"],
              [[s.code, s.name, s.code + ".png" if s.picture else ""] for s in SHAPES])
    write_csv("Marca.csv", ["Forma", "Figura"], [[s.forma, s.code] for s in SHAPES if s.forma])
    write_csv("MedidaFigura.csv",
              ["Figura", "Diametro", "Letra", "Tipo", "Medida", "Mostrar", "Equivalente", "Formula",
               "GanchoE"], medida_rows())
    write_csv("Validaciones.csv", ["Diametro", "Figura", "Letra", "Simbolo", "Valor", "Tipo", "Mensaje"],
              [[d, f, x, sym, num(v), num(t), m] for d, f, x, sym, v, t, m in rules()])
    write_csv("Mensajes.csv", ["Codigo", "Mensaje"], MESSAGES)
    with open(os.path.join(OUT, "shapes.md"), "w", encoding="utf-8", newline="\n") as f:
        f.write(shapes_md())
    print("catalogue written to %s" % OUT)


if __name__ == "__main__":
    main()
