"""Reads the moments a program under test writes with PALAVERIX_TRACE set: one line
"<seconds since 1970> <what>" per moment, appended as they happen."""
import os
import time
from pathlib import Path


class TraceFile:
    def __init__(self, path):
        self.path = Path(path)
        self.path.unlink(missing_ok=True)
        self.offset = 0
        self.rest = b""

    @property
    def wine_path(self):
        """The file as the Windows program names it."""
        return "Z:" + str(self.path.resolve()).replace("/", "\\")

    def new_entries(self):
        """(time, what) of the lines added since the last call."""
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                data = f.read()
        except FileNotFoundError:
            return []
        self.offset += len(data)
        data = self.rest + data
        lines = data.split(b"\n")
        self.rest = lines.pop()
        out = []
        for line in lines:
            stamp, _, what = line.partition(b" ")
            out.append((float(stamp), what.decode("latin-1")))
        return out

    def wait_for(self, predicate, timeout=60.0, interval=0.0005):
        """The time of the first new entry whose text satisfies predicate."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for stamp, what in self.new_entries():
                if predicate(what):
                    return stamp
            time.sleep(interval)
        raise SystemExit("the traced moment did not come within %.0f s" % timeout)


def set_trace(trace):
    """The programs started from now on trace into this file."""
    os.environ["PALAVERIX_TRACE"] = trace.wine_path
