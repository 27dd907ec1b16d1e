#!/usr/bin/python3
"""An independent harmonic prediction of high and low waters, compared with
the program's.

Reads a JSON file (argv[1]) of stations, each with its harmonic constants
(name, speed in degrees per hour, amplitude, epoch in degrees against
Greenwich), its datum offset, a year, a span of instants (seconds since 1970
UTC) and the program's turns over it ([instant, height, is_high]), with the
database's yearly node factor and equilibrium argument of each constituent.

The node factors f and equilibrium arguments V0+u are worked out here from
the mean longitudes of the moon, the sun, the lunar perigee, the lunar node
and the solar perigee and the classical nodal formulas of the inclination of
the moon's orbit; only constituents without a formula here take the
database's (named in the output, with their share of the amplitude). The
height is summed here, and the turns are found here (sampled every two
minutes, refined by a parabola through three samples).

Prints one line a station and a summary; exits 1 when a turn is missed or the
figures exceed the limits given on the command line:
  harmonic_reference.py FILE P95_SECONDS MAX_HEIGHT_CM
"""

import json
import math
import sys

OMEGA = math.radians(23.452)  # obliquity of the ecliptic
INCL = math.radians(5.145)  # inclination of the moon's orbit to the ecliptic


def astro(jd):
    """Mean longitudes in degrees at Julian day jd: s, h, p, N, p1."""
    t = (jd - 2451545.0) / 36525.0
    s = 218.3164477 + 481267.88123421 * t
    h = 280.46646 + 36000.76983 * t
    p = 83.3532465 + 4069.0137287 * t
    n = 125.04452 - 1934.136261 * t
    p1 = 282.93735 + 1.71946 * t
    return s, h, p, n, p1


def nodal(n_deg, p_deg):
    """I, nu, xi, nu', 2nu'' (radians) and the L2 terms for node N and perigee p."""
    n = math.radians(((n_deg + 180.0) % 360.0) - 180.0)
    cos_i = math.cos(OMEGA) * math.cos(INCL) - math.sin(OMEGA) * math.sin(INCL) * math.cos(n)
    inc = math.acos(cos_i)
    a = math.atan(math.cos((OMEGA - INCL) / 2) / math.cos((OMEGA + INCL) / 2) * math.tan(n / 2))
    b = math.atan(math.sin((OMEGA - INCL) / 2) / math.sin((OMEGA + INCL) / 2) * math.tan(n / 2))
    xi = n - (a + b)
    nu = a - b
    nu1 = math.atan2(math.sin(2 * inc) * math.sin(nu), math.sin(2 * inc) * math.cos(nu) + 0.3347)
    nu2x2 = math.atan2(math.sin(inc) ** 2 * math.sin(2 * nu), math.sin(inc) ** 2 * math.cos(2 * nu) + 0.0727)
    pp = math.radians(p_deg) - xi
    tan2 = math.tan(inc / 2) ** 2
    inv_ra = math.sqrt(1 - 12 * tan2 * math.cos(2 * pp) + 36 * tan2 ** 2)
    r = math.atan2(math.sin(2 * pp), 1 / (6 * tan2) - math.cos(2 * pp))
    return inc, nu, xi, nu1, nu2x2, inv_ra, r


# Constituent: (T, s, h, p, p1, phase) multipliers of V, and the nodal kind.
BASIC = {
    "M2": ((2, -2, 2, 0, 0, 0), "M2"), "S2": ((2, 0, 0, 0, 0, 0), None),
    "N2": ((2, -3, 2, 1, 0, 0), "M2"), "K1": ((1, 0, 1, 0, 0, -90), "K1"),
    "O1": ((1, -2, 1, 0, 0, 90), "O1"), "P1": ((1, 0, -1, 0, 0, 90), None),
    "Q1": ((1, -3, 1, 1, 0, 90), "O1"), "K2": ((2, 0, 2, 0, 0, 0), "K2"),
    "2N2": ((2, -4, 2, 2, 0, 0), "M2"), "MU2": ((2, -4, 4, 0, 0, 0), "M2"),
    "NU2": ((2, -3, 4, -1, 0, 0), "M2"), "LAM2": ((2, -1, 0, 1, 0, 180), "M2"),
    "L2": ((2, -1, 2, -1, 0, 180), "L2"), "T2": ((2, 0, -1, 0, 1, 0), None),
    "R2": ((2, 0, 1, 0, -1, 180), None), "2Q1": ((1, -4, 1, 2, 0, 90), "O1"),
    "RHO": ((1, -3, 3, -1, 0, 90), "O1"), "J1": ((1, 1, 1, -1, 0, -90), "J1"),
    "OO1": ((1, 2, 1, 0, 0, -90), "OO1"), "MM": ((0, 1, 0, -1, 0, 0), "MM"),
    "MF": ((0, 2, 0, 0, 0, 0), "MF"), "SA": ((0, 0, 1, 0, 0, 0), None),
    "SSA": ((0, 0, 2, 0, 0, 0), None), "S1": ((1, 0, 0, 0, 0, 0), None),
    "M3": ((3, -3, 3, 0, 0, 0), "M3"),
}
# Compound constituents: sums of basic ones.
COMPOUND = {
    "M4": {"M2": 2}, "M6": {"M2": 3}, "M8": {"M2": 4}, "S4": {"S2": 2}, "S6": {"S2": 3},
    "MS4": {"M2": 1, "S2": 1}, "MN4": {"M2": 1, "N2": 1}, "MK3": {"M2": 1, "K1": 1},
    "2MK3": {"M2": 2, "K1": -1}, "2SM2": {"S2": 2, "M2": -1}, "MSF": {"S2": 1, "M2": -1},
}


def f_u(kind, nod):
    """Node factor and u (degrees) of a nodal kind."""
    inc, nu, xi, nu1, nu2x2, inv_ra, r = nod
    if kind is None:
        return 1.0, 0.0
    if kind == "M2":
        return math.cos(inc / 2) ** 4 / 0.9154, math.degrees(2 * xi - 2 * nu)
    if kind == "O1":
        return math.sin(inc) * math.cos(inc / 2) ** 2 / 0.3800, math.degrees(2 * xi - nu)
    if kind == "K1":
        s2i = math.sin(2 * inc)
        return math.sqrt(0.8965 * s2i ** 2 + 0.6001 * s2i * math.cos(nu) + 0.1006), math.degrees(-nu1)
    if kind == "K2":
        si = math.sin(inc)
        return math.sqrt(19.0444 * si ** 4 + 2.7702 * si ** 2 * math.cos(2 * nu) + 0.0981), math.degrees(-nu2x2)
    if kind == "J1":
        return math.sin(2 * inc) / 0.7214, math.degrees(-nu)
    if kind == "OO1":
        return math.sin(inc) * math.sin(inc / 2) ** 2 / 0.01640, math.degrees(-2 * xi - nu)
    if kind == "MM":
        return (2.0 / 3.0 - math.sin(inc) ** 2) / 0.5021, 0.0
    if kind == "MF":
        return math.sin(inc) ** 2 / 0.1578, math.degrees(-2 * xi)
    if kind == "M3":
        return math.cos(inc / 2) ** 6 / 0.8758, math.degrees(3 * xi - 3 * nu)
    if kind == "L2":
        fm2, um2 = f_u("M2", nod)
        return fm2 * inv_ra, um2 - math.degrees(r)
    raise KeyError(kind)


# Other names of the same constituents.
ALIASES = {"LDA2": "LAM2", "RHO1": "RHO"}


def own_arguments(name, year):
    """f and V0+u (degrees) of a constituent for a year, or None without a formula."""
    name = ALIASES.get(name, name)
    jd0 = 2440587.5 + days_from_civil(year, 1, 1)
    if name in COMPOUND:
        f, v = 1.0, 0.0
        for part, times in COMPOUND[name].items():
            pf, pv = own_arguments(part, year)
            f *= pf ** abs(times)
            v += times * pv
        return f, v % 360.0
    if name not in BASIC:
        return None
    (mt, ms, mh, mp, mp1, phase), kind = BASIC[name]
    s, h, p, _, p1 = astro(jd0)
    v0 = mt * 180.0 + ms * s + mh * h + mp * p + mp1 * p1 + phase
    # The nodal terms for the middle of the year.
    _, _, pm, nm, _ = astro(jd0 + 182.625)
    f, u = f_u(kind, nodal(nm, pm))
    return f, (v0 + u) % 360.0


def days_from_civil(y, m, d):
    y -= m <= 2
    era = (y if y >= 0 else y - 399) // 400
    yoe = y - era * 400
    doy = (153 * (m + (-3 if m > 2 else 9)) + 2) // 5 + d - 1
    doe = yoe * 365 + yoe // 4 - yoe // 100 + doy
    return era * 146097 + doe - 719468


def predict_turns(station):
    year = station["year"]
    year_start = days_from_civil(year, 1, 1) * 86400
    terms, borrowed = [], []
    total = sum(c["amplitude"] for c in station["constituents"])
    for c in station["constituents"]:
        own = own_arguments(c["name"], year)
        if own is None:
            borrowed.append(c)
            f, v = c["f"], c["v"]
        else:
            f, v = own
        terms.append((math.radians(c["speed"]) / 3600.0, f * c["amplitude"], math.radians(v - c["epoch"])))
    datum = station["datum_offset"]

    def height(t):
        dt = t - year_start
        return datum + sum(a * math.cos(w * dt + ph) for w, a, ph in terms)

    step = 120
    start, end = station["start"] - step, station["end"] + step
    samples = [(t, height(t)) for t in range(start, end + 1, step)]
    turns = []
    for (t0, h0), (t1, h1), (t2, h2) in zip(samples, samples[1:], samples[2:]):
        high = h1 > h0 and h1 >= h2
        low = h1 < h0 and h1 <= h2
        if not (high or low):
            continue
        denominator = h0 - 2 * h1 + h2
        shift = 0.5 * (h0 - h2) / denominator * step if denominator != 0 else 0.0
        t = t1 + shift
        if station["start"] <= t < station["end"]:
            turns.append((t, height(t), high))
    share = sum(c["amplitude"] for c in borrowed) / total if total else 0.0
    return turns, [c["name"] for c in borrowed], share


def main():
    data = json.load(open(sys.argv[1]))
    p95_limit, height_limit_cm = float(sys.argv[2]), float(sys.argv[3])
    all_times, all_heights, missed, extra, checked = [], [], 0, 0, 0
    argument_gaps = []
    for station in data["stations"]:
        for c in station["constituents"]:
            own = own_arguments(c["name"], station["year"])
            if own is not None and c["amplitude"] > 0.05 * max(x["amplitude"] for x in station["constituents"]):
                gap = abs((own[1] - c["v"] + 180.0) % 360.0 - 180.0)
                argument_gaps.append((gap, abs(own[0] - c["f"]), c["name"]))
        ours, borrowed, share = predict_turns(station)
        theirs = station["turns"]
        to_cm = 30.48 if station["unit"] == "ft" else 100.0
        times, heights, used = [], [], set()
        for t, h, high in ours:
            best = None
            for k, (tt, hh, hi) in enumerate(theirs):
                if hi == high and k not in used and abs(tt - t) <= 1800 and (best is None or abs(tt - t) < abs(theirs[best][0] - t)):
                    best = k
            if best is None:
                if station["start"] + 1800 <= t < station["end"] - 1800:
                    missed += 1
                continue
            used.add(best)
            times.append(abs(theirs[best][0] - t))
            heights.append(abs(theirs[best][1] - h) * to_cm)
        # A turn within half an hour of the span's ends may fall either side of it.
        inner = range(len(theirs))
        extra += sum(1 for k in inner if k not in used and
                     station["start"] + 1800 <= theirs[k][0] < station["end"] - 1800)
        checked += len(ours)
        all_times += times
        all_heights += heights
        print(f"{station['name']}: {len(ours)} turns, {len(theirs)} by the program, "
              f"times max {max(times):.0f} s, heights max {max(heights):.2f} cm; "
              f"database's arguments for {','.join(borrowed) or 'none'} ({100 * share:.1f}% of the amplitude)")
    all_times.sort()
    p95 = all_times[int(0.95 * (len(all_times) - 1))]
    worst_gap = max(argument_gaps)
    print(f"{len(data['stations'])} stations, {checked} turns: missed {missed}, extra {extra}; "
          f"times p95 {p95:.0f} s, max {all_times[-1]:.0f} s; heights max {max(all_heights):.2f} cm; "
          f"own V0+u against the database's: worst {worst_gap[0]:.2f} deg ({worst_gap[2]}), "
          f"node factors worst {max(g[1] for g in argument_gaps):.4f}")
    ok = missed == 0 and extra == 0 and p95 <= p95_limit and max(all_heights) <= height_limit_cm
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
