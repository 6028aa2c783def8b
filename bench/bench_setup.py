"""What every benchmark does first: a display (xvfb-run when there is none), and the
end-to-end test harness pointed at a Windows build folder."""
import importlib
import os
import sys
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
DEFAULT_BUILD = os.environ.get("PALAVERIX_BIN") or str(REPO / "build" / "win64")


def parse(parser):
    """Parses the command line of a benchmark, with the option --build (the Windows
    build folder) added; returns the arguments and the harness set up for that build."""
    parser.add_argument("--build", default=DEFAULT_BUILD)
    args = parser.parse_args()
    return args, harness(args.build)


def harness(build_dir):
    """Runs the calling script again under xvfb-run when there is no display; then
    returns the harness module, set up for the build in build_dir."""
    if not os.environ.get("DISPLAY"):
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", sys.executable, *sys.argv])
    build = Path(build_dir).resolve()
    os.environ.update(PALAVERIX_BIN=str(build), PALAVERIX_SRC=str(REPO))
    os.environ.setdefault("PALAVERIX_EXE", str(build / "palaverix.exe"))
    sys.path.insert(0, str(REPO / "tests" / "e2e"))
    return importlib.import_module("harness")


def isolated_copy(h, work, why):
    """For a benchmark whose copy of the program needs a network namespace of its own:
    the namespace pair, a Wine prefix in the first one and the trace file, all under
    work. `why` says what needs the namespace, for the message when not run as root."""
    from trace_file import TraceFile

    if not h.can_make_netns():
        raise SystemExit("run as root: " + why)
    pair = h.NetPair()
    return pair, h.Prefix(work / "prefix", pair.ns_a), TraceFile(work / "trace.txt")
