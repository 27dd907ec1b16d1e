"""The cells of a printed table row, read back by the tests."""


def sun_cell(cell):
    """The sunrise and sunset of a table row's ten-character sun cell as h:mm
    (12-hour, no a or p), None for "-----": two five-character fields, or,
    where they would run together, two blank-separated times, a sunset after
    midnight with an "a" (its twelve o'clock hour as 0), without colons where
    both have two-digit hours."""
    if cell[:5] == "-----" or cell[5] == " " or cell[:5].strip() and not cell.strip().count(" "):
        fields = [cell[:5].strip(), cell[5:].strip()]
    else:
        fields = cell.split()
    times = []
    for text in fields:
        if text.startswith("-") or not text:
            times.append(None)
            continue
        if text.endswith("a"):
            text = text[:-1]
            if text.startswith("0:"):
                text = "12" + text[1:]
        if ":" not in text:
            text = text[:-2] + ":" + text[-2:]
        times.append(text)
    return times[0], times[1]
