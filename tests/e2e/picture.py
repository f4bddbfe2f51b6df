"""The pixels of a window (ImageMagick's import takes them) or of an image file, as 8-bit RGB."""

import os
import re
import subprocess


class Picture:
    def __init__(self, source: str):
        """SOURCE: an image file ImageMagick reads, or else an X window id."""
        if os.path.isfile(source):
            command = ["convert", source, "-alpha", "off"]
        elif re.fullmatch(r"0x[0-9a-fA-F]+|[0-9]+", source):
            command = ["import", "-window", source]
        else:  # import would wait for a click on a window of that name
            raise SystemExit(f"{source}: no such picture file, nor an X window id")
        # import waits for a click when the window is gone (or never was): a deadline ends that.
        deadline = float(os.environ.get("E2E_IMPORT_DEADLINE", "30"))
        try:
            ppm = subprocess.run(command + ["-depth", "8", "ppm:-"], check=True, capture_output=True,
                                 timeout=deadline).stdout
        except subprocess.TimeoutExpired:
            raise SystemExit(f"{source}: no picture within {deadline:g} s (is the window gone?)")
        except subprocess.CalledProcessError as error:
            raise SystemExit(f"{source}: {command[0]} failed: {error.stderr.decode(errors='replace').strip()}")
        fields, offset = [], 0
        while len(fields) < 4:  # magic, width, height, maximum; '#' comments may stand between
            while ppm[offset:offset + 1].isspace():
                offset += 1
            if ppm[offset:offset + 1] == b"#":
                offset = ppm.index(b"\n", offset)
                continue
            end = offset
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[offset:end])
            offset = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise SystemExit(f"{source}: unexpected picture format")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = ppm[offset + 1:]

    def row(self, y: int, x: int = 0, width: int = -1) -> bytes:
        width = self.width - x if width < 0 else width
        start = (y * self.width + x) * 3
        return self.pixels[start:start + width * 3]

    def at(self, x: int, y: int) -> tuple:
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])
