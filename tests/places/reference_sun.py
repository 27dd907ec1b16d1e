"""Independent sunrise and sunset for the own-place tests, from PyEphem.

Reads lines "ZONE LATITUDE LONGITUDE YEAR MONTH DAY" (decimal degrees, north
and east positive) and writes for each "RISE SET": the local clock hours of
the events of that local day (the zone's clock from Python's zoneinfo), or
"-" where the day has none. The sun's upper limb on a horizon 34' below the
geometric one, with PyEphem's own refraction turned off: the standard
horizon the tables mean.
"""
import datetime
import sys
import zoneinfo

import ephem


def local_hours(event, zone, day):
    """The event's local wall-clock hours if it falls on `day`, else None."""
    if event is None:
        return None
    moment = ephem.Date(event).datetime().replace(tzinfo=datetime.timezone.utc).astimezone(zone)
    if moment.date() != day:
        return None
    return moment.hour + moment.minute / 60 + (moment.second + moment.microsecond / 1e6) / 3600


def next_event(observer, find, start):
    observer.date = start
    try:
        return find(ephem.Sun(), use_center=False)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return None


def main():
    for line in sys.stdin:
        if not line.strip():
            continue
        name, lat, lon, year, month, dayofmonth = line.split()
        zone = zoneinfo.ZoneInfo(name)
        day = datetime.date(int(year), int(month), int(dayofmonth))
        midnight = datetime.datetime(day.year, day.month, day.day, tzinfo=zone).astimezone(datetime.timezone.utc)
        observer = ephem.Observer()
        observer.lat, observer.lon = str(lat), str(lon)
        observer.elevation = 0
        observer.pressure = 0
        observer.horizon = "-0:34"
        start = ephem.Date(midnight.replace(tzinfo=None))
        rise = local_hours(next_event(observer, observer.next_rising, start), zone, day)
        sunset = local_hours(next_event(observer, observer.next_setting, start), zone, day)
        print(" ".join("-" if h is None else "%.6f" % h for h in (rise, sunset)))


main()
