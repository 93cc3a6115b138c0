"""MkDocs hook: lays out the stub at the root as the stub-only package `_compute-stubs`.

The reference pages are read from `_compute.pyi` without building or importing
the extension module. The documentation reader finds a module's stubs only in a
stub-only package (or beside a `.py` file), so the stub is copied into
build/docs-stubs/_compute-stubs/__init__.pyi, the layout the wheel installs,
before the pages are rendered; mkdocs.yml searches that directory first.
"""

import pathlib
import shutil


def on_config(config):
    root = pathlib.Path(config.config_file_path).parent
    package = root / "build" / "docs-stubs" / "_compute-stubs"
    package.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(root / "_compute.pyi", package / "__init__.pyi")
    return config
