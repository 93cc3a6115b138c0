"""MkDocs hook: lays out the stub at the root as the stub-only package `_compute-stubs`.

The reference pages are read from `_compute.pyi` without building or importing
the extension module. The documentation reader finds a module's stubs only in a
stub-only package (or beside a `.py` file), so the stub is copied into
build/docs-stubs/_compute-stubs/__init__.pyi, the layout the wheel installs.
mkdocs.yml searches that directory first; the copy is made before any plugin
reads the configuration, because the reader drops search paths that do not
exist yet (and would then find an installed copy of the stubs instead).
"""

import pathlib
import shutil

from mkdocs.plugins import event_priority


@event_priority(100)
def on_config(config):
    root = pathlib.Path(config.config_file_path).parent
    package = root / "build" / "docs-stubs" / "_compute-stubs"
    package.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(root / "_compute.pyi", package / "__init__.pyi")
    return config
