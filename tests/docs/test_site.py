"""Checks of the built reference site (build/site), as an offline reader meets it.

tools/build_docs.sh runs these after building, in the docs build's own
environment. The static checks read the HTML files; the browser checks open the
site from file:// in Debian's headless chromium, driven by chromedriver.
"""

from __future__ import annotations

import html.parser
import json
import os
import pathlib
import re
import shutil
import urllib.parse

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SITE = pathlib.Path(os.environ.get("COMPUTE_SITE", ROOT / "build" / "site")).resolve()
CHROMIUM = os.environ.get("CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("CHROMEDRIVER", "/usr/bin/chromedriver")

# Attributes through which a page loads (rather than links to) something.
ASSET_ATTRIBUTES = {
    "script": ("src",),
    "img": ("src", "srcset"),
    "iframe": ("src",),
    "source": ("src", "srcset"),
    "video": ("src", "poster"),
    "audio": ("src",),
    "embed": ("src",),
    "object": ("data",),
    "input": ("src",),
}
PICKLING_AND_COPYING = ("__reduce__", "__reduce_ex__", "__copy__", "__deepcopy__", "__getstate__", "__setstate__")


class Page(html.parser.HTMLParser):
    """What the static checks need from one page: its links, assets, ids, navigation text and outputs."""

    def __init__(self, path: pathlib.Path):
        super().__init__(convert_charrefs=True)
        self.path = path
        self.links: list[str] = []
        self.assets: list[str] = []
        self.ids: set[str] = set()
        self.styles: list[str] = []
        self.navigation: list[str] = []  # the text inside <nav> elements
        self.outputs: list[str] = []  # the text of each printed output of an example
        self._nav_depth = 0
        self._output_depth = 0
        self._in_style = False
        self._open: list[str] = []
        self.feed(path.read_text(encoding="utf-8"))

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        if "id" in attributes:
            self.ids.add(attributes["id"])
        if "name" in attributes and tag == "a":
            self.ids.add(attributes["name"])
        if tag == "a" and "href" in attributes:
            self.links.append(attributes["href"])
        if tag == "link" and "href" in attributes:
            # Stylesheets, icons, preloads and preconnects are loaded; every
            # link element's target must be a file of the site.
            self.assets.append(attributes["href"])
            self.links.append(attributes["href"])
        for attribute in ASSET_ATTRIBUTES.get(tag, ()):
            if attributes.get(attribute):
                for candidate in attributes[attribute].split(","):
                    self.assets.append(candidate.strip().split(" ")[0])
                    self.links.append(candidate.strip().split(" ")[0])
        if "style" in attributes:
            self.styles.append(attributes["style"])
        if tag == "style":
            self._in_style = True
        if tag == "nav":
            self._nav_depth += 1
        classes = (attributes.get("class") or "").split()
        if self._output_depth:
            self._output_depth += 1 if tag not in VOID else 0
        elif tag == "div" and "language-output" in classes:
            self._output_depth = 1
            self.outputs.append("")
        if tag not in VOID:
            self._open.append(tag)

    def handle_endtag(self, tag):
        if tag == "nav":
            self._nav_depth -= 1
        if tag == "style":
            self._in_style = False
        if self._output_depth and tag not in VOID:
            self._output_depth -= 1

    def handle_data(self, data):
        if self._nav_depth:
            self.navigation.append(data)
        if self._in_style:
            self.styles.append(data)
        if self._output_depth:
            self.outputs[-1] += data


VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}


def pages() -> dict[pathlib.Path, Page]:
    if not (SITE / "index.html").is_file():
        pytest.skip(f"no site at {SITE}: build it with tools/build_docs.sh")
    return {path: Page(path) for path in sorted(SITE.rglob("*.html"))}


@pytest.fixture(scope="module")
def site() -> dict[pathlib.Path, Page]:
    return pages()


def is_remote(url: str) -> bool:
    parsed = urllib.parse.urlsplit(url)
    return url.startswith("//") or parsed.scheme not in ("", "data", "blob", "javascript", "mailto", "file")


def css_urls(text: str) -> list[str]:
    urls = re.findall(r"url\(\s*['\"]?([^'\")]+)['\"]?\s*\)", text)
    return urls + re.findall(r"@import\s+['\"]([^'\"]+)['\"]", text)


def test_no_page_loads_an_asset_from_another_host(site):
    remote = {}
    for path, page in site.items():
        found = [url for url in page.assets if is_remote(url)]
        found += [url for style in page.styles for url in css_urls(style) if is_remote(url)]
        if found:
            remote[str(path.relative_to(SITE))] = found
    for path in SITE.rglob("*.css"):
        found = [url for url in css_urls(path.read_text(encoding="utf-8")) if is_remote(url)]
        if found:
            remote[str(path.relative_to(SITE))] = found
    assert remote == {}


def test_every_internal_link_reaches_a_file(site):
    broken = []
    for path, page in site.items():
        if path == SITE / "404.html":
            continue  # a server's answer to a missing page: its links start at the server's root
        for url in page.links:
            if is_remote(url) or url.startswith(("data:", "blob:", "javascript:", "mailto:")):
                continue
            parsed = urllib.parse.urlsplit(url)
            if not parsed.path:
                target = path
            elif parsed.path.startswith("/"):
                broken.append((str(path.relative_to(SITE)), url, "absolute path"))
                continue
            else:
                target = (path.parent / urllib.parse.unquote(parsed.path)).resolve()
            if not target.is_file():
                broken.append((str(path.relative_to(SITE)), url, "no such file"))
            elif parsed.fragment and target.suffix == ".html":
                ids = site[target].ids if target in site else set()
                if urllib.parse.unquote(parsed.fragment) not in ids:
                    broken.append((str(path.relative_to(SITE)), url, "no such anchor"))
    assert broken == []


def test_no_navigation_lists_a_pickling_or_copying_dunder(site):
    listed = {
        str(path.relative_to(SITE)): [name for name in PICKLING_AND_COPYING if name in "".join(page.navigation)]
        for path, page in site.items()
    }
    assert {path: names for path, names in listed.items() if names} == {}
    # Nor does any page give them an entry (a heading or an anchor) of their own.
    entries = {
        str(path.relative_to(SITE)): sorted(i for i in page.ids if any(name in i for name in PICKLING_AND_COPYING))
        for path, page in site.items()
    }
    assert {path: ids for path, ids in entries.items() if ids} == {}


def test_examples_show_their_printed_output(site):
    outputs = [text for page in site.values() for text in page.outputs]
    # An example shown with its output prints something.
    assert all(text.strip() for text in outputs)
    assert len(outputs) >= 20, len(outputs)
    # No output shows a default repr, which holds a memory address.
    assert [text for text in outputs if re.search(r"<_compute\.\w+ object at 0x", text)] == []


def test_the_requests_page_shows_a_printed_request(site):
    (page,) = [page for path, page in site.items() if path.name == "templates-and-requests.html"]
    requests = [text for text in page.outputs if text.lstrip().startswith('{"seriesNode"') and '"context"' in text]
    assert requests, page.outputs


# --- in a browser ------------------------------------------------------------


@pytest.fixture(scope="module")
def browser():
    if not (shutil.which(CHROMIUM) and shutil.which(CHROMEDRIVER)):
        pytest.fail(f"the browser checks need {CHROMIUM} and {CHROMEDRIVER} (Debian: chromium chromium-driver)")
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for argument in (
        "--headless=new",
        "--no-sandbox",
        "--disable-gpu",
        "--disable-dev-shm-usage",
        "--window-size=1280,900",
    ):
        options.add_argument(argument)
    # The network log: every request a page makes.
    options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    driver.set_page_load_timeout(60)
    yield driver
    driver.quit()


def requests_made(driver) -> list[str]:
    """The URLs the browser requested since the last call."""
    urls = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            urls.append(message["params"]["request"]["url"])
    return urls


def wait_for(driver, condition, seconds=30):
    from selenium.webdriver.support.ui import WebDriverWait

    return WebDriverWait(driver, seconds, poll_frequency=0.2).until(condition)


def test_a_navigation_link_opens_its_page_from_a_file(site, browser):
    from selenium.webdriver.common.by import By

    browser.get((SITE / "index.html").as_uri())
    link = wait_for(browser, lambda d: d.find_element(By.XPATH, "//nav//a[normalize-space()='Numeric series']"))
    browser.execute_script("arguments[0].click()", link)
    wait_for(browser, lambda d: d.current_url.endswith("numeric-series.html"))
    assert browser.current_url == (SITE / "numeric-series.html").as_uri()
    # The page itself, not a directory listing.
    assert browser.find_element(By.TAG_NAME, "h1").text == "Numeric series"
    assert not browser.title.startswith("Index of")
    assert browser.find_elements(By.ID, "_compute.NumericSeries.threshold_ranges")


def test_a_search_from_a_file_finds_threshold_ranges(site, browser):
    from selenium.webdriver.common.by import By

    browser.get((SITE / "index.html").as_uri())
    query = wait_for(browser, lambda d: d.find_element(By.CSS_SELECTOR, "input.md-search__input"))
    wait_for(browser, lambda d: query.is_displayed())
    query.click()
    query.send_keys("threshold_ranges")

    def results(driver):
        anchors = driver.find_elements(By.CSS_SELECTOR, ".md-search-result__list a")
        return [a.get_attribute("href") for a in anchors] or None

    hrefs = wait_for(browser, results)
    # Each result links to a section; the query only asks the page to highlight the words.
    found = {(urllib.parse.urlsplit(href).path, urllib.parse.urlsplit(href).fragment) for href in hrefs}
    wanted = (
        urllib.parse.urlsplit((SITE / "numeric-series.html").as_uri()).path,
        "_compute.NumericSeries.threshold_ranges",
    )
    assert wanted in found, hrefs
    # The result leads to the method's own entry.
    (link,) = [
        a
        for a in browser.find_elements(By.CSS_SELECTOR, ".md-search-result__list a")
        if a.get_attribute("href").endswith("#_compute.NumericSeries.threshold_ranges")
    ][:1]
    browser.execute_script("arguments[0].click()", link)
    wait_for(browser, lambda d: "numeric-series.html" in d.current_url)
    heading = browser.find_element(By.ID, "_compute.NumericSeries.threshold_ranges")
    assert "threshold_ranges" in heading.text


@pytest.mark.parametrize("name", ["index.html", "numeric-series.html", "templates-and-requests.html", "errors.html"])
def test_a_page_requests_nothing_from_another_host(site, browser, name):
    requests_made(browser)  # forget earlier pages
    browser.get((SITE / name).as_uri())
    wait_for(browser, lambda d: d.execute_script("return document.readyState") == "complete")
    urls = requests_made(browser)
    assert any(url.endswith(name) for url in urls), urls
    assert [url for url in urls if not url.startswith(("file:", "data:", "blob:", "about:"))] == []
