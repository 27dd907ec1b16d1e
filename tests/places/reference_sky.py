"""Independent sun and moon events for the sky engine's tests, from PyEphem.

Reads lines of requests and writes one line of answers for each:

  DAY ZONE LATITUDE LONGITUDE YEAR MONTH DAY
      The local calendar day of the zone (Python's zoneinfo) as a window of
      Universal Time, and the events inside it:
      "window START END" then "NAME=JD,JD,..." for sunrise, sunset,
      civil_dawn, civil_dusk, nautical_dawn, nautical_dusk, moonrise,
      moonset, upper_transit and lower_transit (empty after "=" when there
      is none), then "sun=normal|polar_day|polar_night" and
      "moon=crosses|up|down".
  LOCALDAY ZONE LATITUDE LONGITUDE YEAR MONTH DAY
      The same as DAY, and "offset.NAME=MINUTES,..." for the sun's and the
      moon's rises, sets and transits: the UTC offset the zone's clock had
      at each of them; and "clock=JD,MINUTES,..." the clock's offsets over
      the window, each from its instant on (the window's start first, then
      each change of the clock inside it, found to a second).
  PHASES START END
      "KIND=JD" for every principal phase (new, first, full, last) with
      START <= JD < END.
  MOON JD
      "lit=FRACTION distance=KM": the lit fraction of the disc and the
      distance between the centres of the Earth and the moon.
  POSITION JD
      "moon=RA,DEC sun=RA,DEC": their apparent geocentric places, degrees.
  TOPOCENTRIC JD LATITUDE LONGITUDE
      "moon=RA,DEC": the moon's apparent topocentric place, degrees.

Instants are Julian Days of Universal Time. The definitions are the
engine's: no refraction (pressure 0) and the horizon 34' down for the
upper limbs of the sun and the topocentric moon, each with its own radius
(PyEphem's), the sun's centre at -6 and -12 degrees for twilight, the
moon's centre on the meridian for the transits (PyEphem's own search).

PyEphem's own search for risings and settings follows the body's hour
angle, and near the poles it may give up or never stop where a body turns
close to the horizon. The crossings are therefore found from PyEphem's
altitudes: sampled every half hour, each turn of the altitude close to
the horizon refined by golden sections (so that a grazing pair between two
samples shows), each sign change refined to a hundredth of a second. Up to
65 degrees PyEphem's own search (next_rising and next_setting from the
window's start) is asked too, and a day where its answer inside the window
is not one of the crossings within 2 seconds says so ("disagree=NAME").
"""
import datetime
import math
import multiprocessing
import os
import sys
import zoneinfo

import ephem

DUBLIN_OFFSET = 2415020.0  # ephem.Date 0 is Julian Day 2415020.0


def window_of(zone_name, year, month, day):
    """The local day as (start, end) in ephem dates."""
    zone = zoneinfo.ZoneInfo(zone_name)
    first = datetime.date(year, month, day)
    edges = []
    for d in (first, first + datetime.timedelta(days=1)):
        local = datetime.datetime(d.year, d.month, d.day, tzinfo=zone)
        utc = local.astimezone(datetime.timezone.utc).replace(tzinfo=None)
        edges.append(ephem.Date(utc))
    return edges


def golden_extremum(f, a, b, maximum):
    """The day of f's extremum in [a, b] to 1e-6 day, and f there."""
    g = (lambda t: -f(t)) if maximum else f
    ratio = 0.3819660112501051
    x1, x2 = a + ratio * (b - a), b - ratio * (b - a)
    g1, g2 = g(x1), g(x2)
    while b - a > 1e-6:
        if g1 < g2:
            b, x2, g2 = x2, x1, g1
            x1 = a + ratio * (b - a)
            g1 = g(x1)
        else:
            a, x1, g1 = x1, x2, g2
            x2 = b - ratio * (b - a)
            g2 = g(x2)
    t = (a + b) / 2
    return t, f(t)


def root(f, a, fa, b, fb):
    """The crossing of 0 by f in [a, b] (fa, fb of opposite signs), to
    1e-7 day, by the Illinois variant of the false position."""
    side = 0
    while abs(b - a) > 1e-7:
        c = (a * fb - b * fa) / (fb - fa)
        if not (min(a, b) < c < max(a, b)):
            c = (a + b) / 2
        fc = f(c)
        if (fc >= 0) == (fb >= 0):
            b, fb = c, fc
            if side == -1:
                fa /= 2
            side = -1
        else:
            a, fa = c, fc
            if side == 1:
                fb /= 2
            side = 1
    return (a + b) / 2


STEP = 30.0 / 1440  # the altitude's samples, days
REACH = 0.01  # radians: more than the altitude can pass its samples between two


def sample_days(start, end):
    """From a step before the start to a step after the end."""
    n = int((end - start) / STEP) + 1
    step = (end - start) / n
    return [start + (i - 1) * step for i in range(n + 3)]


def crossings(f, samples, start, end):
    """(rises, sets): every upward and downward crossing of 0 by f in
    [start, end), from the samples [(day, f(day))]."""
    extra = []
    for i in range(1, len(samples) - 1):
        (_, before), (t, here), (_, after) = samples[i - 1], samples[i], samples[i + 1]
        maximum = here > before and here >= after
        minimum = here < before and here <= after
        if (maximum and -REACH < here < 0) or (minimum and 0 <= here < REACH):
            extra.append(golden_extremum(f, samples[i - 1][0], samples[i + 1][0], maximum))
    points = sorted(samples + extra)
    rises, sets = [], []
    for (a, fa), (b, fb) in zip(points, points[1:]):
        if (fa >= 0) == (fb >= 0):
            continue
        t = root(f, a, fa, b, fb)
        if start <= t < end:
            (rises if fb >= 0 else sets).append(t)
    return rises, sets


def observer_at(lat, lon, horizon):
    o = ephem.Observer()
    o.lat, o.lon = str(lat), str(lon)
    o.elevation = 0
    o.pressure = 0
    o.horizon = horizon
    return o


def position(observer, body):
    """(altitude, radius) of the body's centre at an ephem date, radians."""

    def at(t):
        observer.date = t
        body.compute(observer)
        return body.alt, body.radius

    return at


def level_crossings(at, samples, start, end, level, limb):
    """Crossings of `level` by the upper limb (limb) or the centre."""

    def f(t):
        alt, radius = at(t)
        return alt - level + (radius if limb else 0)

    return crossings(f, [(t, alt - level + (radius if limb else 0)) for t, (alt, radius) in samples], start, end)


def transits(observer, body, start, end, find):
    found = []
    d = start
    while True:
        t = float(find(body, start=ephem.Date(d)))
        if t >= end:
            return found
        if t >= start:
            found.append(t)
        d = t + 1.0 / 1440


def own_search_agrees(observer, body, find, start, end, instants):
    """Whether PyEphem's own search from the start, where it answers inside
    the window, hits one of the instants within 2 seconds."""
    try:
        t = float(find(body, start=ephem.Date(start)))
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return not instants
    if t >= end:
        return True
    return any(abs(t - i) * 86400 < 2 for i in instants)


OFFSET_KINDS = ("sunrise", "sunset", "moonrise", "moonset", "upper_transit", "lower_transit")


def offset_minutes(zone, t):
    """The UTC offset of the zone's clock at the ephem date t, minutes."""
    utc = ephem.Date(t).datetime().replace(tzinfo=datetime.timezone.utc)
    return round(utc.astimezone(zoneinfo.ZoneInfo(zone)).utcoffset().total_seconds() / 60)


def clock_changes(zone, start, end):
    """[(t, offset)]: the offset at the start, then each change inside
    [start, end) with the offset from it on (ephem dates, minutes); the
    window is searched in hours, each change bisected to a second."""
    stretches = [(start, offset_minutes(zone, start))]
    step = 1.0 / 24
    t = start
    while t < end:
        following = min(t + step, end)
        if offset_minutes(zone, following) != stretches[-1][1] and following < end:
            a, b = t, following
            while (b - a) * 86400 > 1:
                middle = (a + b) / 2
                if offset_minutes(zone, middle) == stretches[-1][1]:
                    a = middle
                else:
                    b = middle
            stretches.append((b, offset_minutes(zone, b)))
        t = following
    return stretches


def day_line(zone, lat, lon, year, month, day, with_offsets=False):
    start, end = window_of(zone, int(year), int(month), int(day))
    start, end = float(start), float(end)
    sun, moon = ephem.Sun(), ephem.Moon()
    out = ["window %.9f %.9f" % (start + DUBLIN_OFFSET, end + DUBLIN_OFFSET)]
    disagree = []

    def put(name, instants):
        out.append(name + "=" + ",".join("%.9f" % (t + DUBLIN_OFFSET) for t in instants))
        if with_offsets and name in OFFSET_KINDS:
            out.append("offset." + name + "=" + ",".join("%d" % offset_minutes(zone, t) for t in instants))

    limb = observer_at(lat, lon, "-0:34")
    days = sample_days(start, end)
    sun_at, moon_at = position(limb, sun), position(limb, moon)
    sun_samples = [(t, sun_at(t)) for t in days]
    rises, sets = level_crossings(sun_at, sun_samples, start, end, limb.horizon, True)
    put("sunrise", rises)
    put("sunset", sets)
    for name, degrees in (("civil", -6), ("nautical", -12)):
        dawns, dusks = level_crossings(sun_at, sun_samples, start, end, math.radians(degrees), False)
        put(name + "_dawn", dawns)
        put(name + "_dusk", dusks)
    moon_samples = [(t, moon_at(t)) for t in days]
    moon_rises, moon_sets = level_crossings(moon_at, moon_samples, start, end, limb.horizon, True)
    put("moonrise", moon_rises)
    put("moonset", moon_sets)
    put("upper_transit", transits(limb, moon, start, end, limb.next_transit))
    put("lower_transit", transits(limb, moon, start, end, limb.next_antitransit))
    if abs(float(lat)) <= 65:
        checks = (("sunrise", sun, limb.next_rising, rises), ("sunset", sun, limb.next_setting, sets),
                  ("moonrise", moon, limb.next_rising, moon_rises), ("moonset", moon, limb.next_setting, moon_sets))
        for name, body, find, instants in checks:
            if not own_search_agrees(limb, body, find, start, end, instants):
                disagree.append(name)

    def above(at):
        alt, radius = at(start)
        return alt + radius >= limb.horizon

    # A local day the zone's clock skipped has no time, and so no state.
    skipped = with_offsets and end <= start
    if rises or sets or skipped:
        out.append("sun=normal")
    else:
        out.append("sun=" + ("polar_day" if above(sun_at) else "polar_night"))
    if moon_rises or moon_sets or skipped:
        out.append("moon=crosses")
    else:
        out.append("moon=" + ("up" if above(moon_at) else "down"))
    if disagree:
        out.append("disagree=" + ",".join(disagree))
    if with_offsets:
        out.append("clock=" + ",".join("%.9f,%d" % (t + DUBLIN_OFFSET, m) for t, m in clock_changes(zone, start, end)))
    return " ".join(out)


PHASE_FINDERS = (
    ("new", ephem.next_new_moon),
    ("first", ephem.next_first_quarter_moon),
    ("full", ephem.next_full_moon),
    ("last", ephem.next_last_quarter_moon),
)


def phases_line(start_jd, end_jd):
    start, end = float(start_jd) - DUBLIN_OFFSET, float(end_jd) - DUBLIN_OFFSET
    found = []
    for name, finder in PHASE_FINDERS:
        d = start
        while True:
            t = float(finder(ephem.Date(d)))
            if t >= end:
                break
            if t >= start:
                found.append((t, name))
            d = t + 1
    return " ".join("%s=%.9f" % (name, t + DUBLIN_OFFSET) for t, name in sorted(found))


def moon_line(at_jd):
    moon = ephem.Moon(ephem.Date(float(at_jd) - DUBLIN_OFFSET))
    # "phase" is the lit percentage of the disc (moon_phase is another figure).
    return "lit=%.9f distance=%.3f" % (moon.phase / 100, moon.earth_distance * ephem.meters_per_au / 1000)


def position_line(at_jd):
    date = ephem.Date(float(at_jd) - DUBLIN_OFFSET)
    moon, sun = ephem.Moon(date), ephem.Sun(date)
    return "moon=%.9f,%.9f sun=%.9f,%.9f" % (
        math.degrees(moon.g_ra), math.degrees(moon.g_dec), math.degrees(sun.g_ra), math.degrees(sun.g_dec))


def topocentric_line(at_jd, lat, lon):
    observer = observer_at(lat, lon, "0")
    observer.date = ephem.Date(float(at_jd) - DUBLIN_OFFSET)
    moon = ephem.Moon(observer)
    return "moon=%.9f,%.9f" % (math.degrees(moon.ra), math.degrees(moon.dec))


def answer(line):
    words = line.split()
    if not words:
        return None
    if words[0] == "DAY":
        return day_line(*words[1:])
    if words[0] == "LOCALDAY":
        return day_line(*words[1:], with_offsets=True)
    if words[0] == "PHASES":
        return phases_line(*words[1:])
    if words[0] == "MOON":
        return moon_line(*words[1:])
    if words[0] == "POSITION":
        return position_line(*words[1:])
    if words[0] == "TOPOCENTRIC":
        return topocentric_line(*words[1:])
    return "unknown request"


def main():
    # The requests are independent: a few processes answer them, in order.
    lines = sys.stdin.read().splitlines()
    with multiprocessing.Pool(min(4, os.cpu_count() or 1)) as pool:
        for out in pool.imap(answer, lines, chunksize=16):
            if out is not None:
                print(out)


if __name__ == "__main__":
    main()
