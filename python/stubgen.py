#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the .pyi type stub of one built module of the Holbrine package.

    stubgen.py PACKAGE_DIR MODULE

Imports Holbrine.<MODULE> from the package folder's parent and lets the stub
generator that ships with shiboken6 describe it (it reads the signatures the
module registers). The generator imports the module by file name, so the
stub names it "<MODULE>"; the package name is put back here. The stub lands
beside the module as <MODULE>.pyi.
"""

import importlib
import os
import pathlib
import re
import sys
import tempfile

HEADER = '''\
# Type stub of Holbrine.{module}, generated when the module is built.
"""
The signatures of every class and function of Holbrine.{module}; default
values are given as "...", enum members with their values.
"""
'''


def run_generator(package_dir, module):
    """The stub text that shiboken6's generator writes for the built module."""
    sys.path.insert(0, str(package_dir.parent))
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
    import PySide6  # noqa: F401  the module's prerequisites, first
    import shiboken6  # noqa: F401
    from shibokensupport.signature.lib import pyi_generator

    # The generator's command-line entry expects these among its globals.
    pyi_generator.os = os
    pyi_generator.PySide6 = PySide6

    binary = pathlib.Path(importlib.import_module("Holbrine." + module).__file__)
    with tempfile.TemporaryDirectory() as out:
        sys.argv = ["pyi_generator", "--quiet", "--outpath", out, str(binary)]
        pyi_generator.main()
        return (pathlib.Path(out) / (module + ".pyi")).read_text(encoding="utf-8")


def name_the_package(text, module):
    # The generator's own preamble goes (up to its module banner) for ours,
    # and the module, which it imported by file name, is the package's.
    banner = text.find("# Module `")
    if banner < 0:
        raise RuntimeError("the stub generator wrote no module banner")
    body = text[banner:]
    body = body.replace("# Module `%s`" % module, "# Module `Holbrine.%s`" % module, 1)
    body = re.sub(r"^import %s$" % module, "import Holbrine.%s" % module, body, flags=re.MULTILINE)
    return re.sub(r"(?<![\w.])%s\." % module, "Holbrine.%s." % module, body)


def qualify_forward_references(body, module):
    # A Qt property of an enum type reaches the keyword list under its bare
    # C++ name, which the signature parser leaves unresolved: the type is the
    # module's own, or one of the base module's that the module uses, which
    # the stub then imports.
    owners = [module] + ([] if module == "ZarvelBase" else ["ZarvelBase"])

    def qualify(found):
        name = found.group(1)
        head = name.split(".")[0]
        owner = next((each for each in owners
                      if hasattr(importlib.import_module("Holbrine." + each), head)), module)
        return "Holbrine.%s.%s" % (owner, name)

    body = re.sub(r"ForwardRef\('([\w.]+)'\)", qualify, body)
    if module != "ZarvelBase" and "Holbrine.ZarvelBase." in body \
            and not re.search(r"^import Holbrine\.ZarvelBase$", body, flags=re.MULTILINE):
        body = body.replace("import Holbrine.%s\n" % module,
                            "import Holbrine.%s\nimport Holbrine.ZarvelBase\n" % module, 1)
    return body


# Overloads the signature machinery drops. A function that is static in one
# overload and a method in the others keeps only the methods; the static one
# is typed here with its first parameter as "self" of a base type, which is
# how the class attribute is called (the class's own lookup hands the static
# overload to class access, the methods to instances).
EXTRA_OVERLOADS = {
    "ZarvelRibbon": {
        ("OfficePopupWindow", "showPopup"):
            "def showPopup(self: PySide6.QtWidgets.QWidget, titleIcon: PySide6.QtGui.QIcon | PySide6.QtGui.QPixmap, "
            "titleText: str, bodyText: str, closeButtonVisible: bool = ..., /) -> None: ...",
    },
}


def add_overloads(body, module):
    for (cls, name), signature in EXTRA_OVERLOADS.get(module, {}).items():
        start = body.find("\nclass %s(" % cls)
        first = body.find("    @typing.overload\n    def %s(" % name, start)
        following = body.find("\nclass ", start + 1)
        if start < 0 or first < 0 or (0 <= following < first):
            raise RuntimeError("the stub lists no overloads of %s.%s to extend" % (cls, name))
        body = body[:first] + "    @typing.overload\n    " + signature + "\n" + body[first:]
    return body


# Functions that answer null (None) in some states, which the signature
# machinery cannot know: typed Optional, so that a type checker makes the
# caller look.
NULLABLE_RETURNS = {
    "ZarvelChart": {
        "ChartSeries": ["view"],
        "ChartView": ["chart"],
        "ChartView2D": ["secondaryAxisX", "secondaryAxisY", "axis"],
        "ChartModelController": ["model"],
        "ChartPointSeries": ["model"],
        "ChartBarSeries2D": ["model"],
        "ChartPieSeries": ["model", "at"],
        "ChartPyramidSeries": ["model"],
        "ChartSeries2D": ["at"],
    },
    "ZarvelNavigationDesignUI": {
        "NavigationFrame": ["page"],
        "NavigationView": ["currentItem", "findItemByPage", "itemByAction", "settingsItem"],
        "NavigationBar": ["buttonByIndex", "buttonByAction", "currentMenu"],
        "NavigationViewPageItem": ["page"],
        "NavigationViewWidgetItem": ["widget"],
        "NavigationMainMenuItem": ["menu"],
        "NavigationMenu": ["itemByAction"],
    },
    "ZarvelDocking": {
        "DockPanelBase": ["parentPanel", "dockWindow", "topDockWindow", "dockManager"],
        "DockPanelManager": ["activeDockPanel", "layoutPanel", "managedWidget", "centralWidget",
                             "createDocumentLayout", "addDockWindow"],
        "DockMainWindow": ["centralWidget", "titleBarWidget", "addDockWindow"],
        "DockWidgetPanel": ["widget", "titleBar"],
        "DockWindow": ["layoutPanel", "dockManager"],
        "DockPanelRequestedArgs": ["panel"],
    },
    "ZarvelGrid": {
        "GridBase": ["rootView"],
        "GridViewBase": ["model", "getColumn", "getColumnByCaption", "getColumnByModelColumn",
                         "getColumnByModelColumnName", "getFirstColumn", "getLastColumn", "getNextColumn",
                         "getPrevColumn", "groupColumnByIndex", "activeEditor"],
        "GridModelController": ["model"],
        "GridFilter": ["condition", "history"],
        "GridFilterHistory": ["getCondition"],
        "GridFilterGroupCondition": ["getCondition"],
        "GridColumnBase": ["columnEditor"],
        "GridColumn": ["dataBinding", "editorRepository"],
        "GridBandedTableView": ["getBand"],
        "GridEditor": ["editorRepository", "site", "getCellWidget"],
        "GridEditorBase": ["editorRepository", "site", "getCellWidget"],
        "GridEditorRepository": ["createEditor", "view", "dataBinding", "validator"],
        "GridEditorSite": ["dataBinding", "parent"],
        "EditorValidationEventArgs": ["editor", "dataBinding"],
        "EditorValueToTextEventArgs": ["repository"],
    },
}

# Overrides whose parameters differ from the Qt class's as C++ declares
# them (a reference where Qt has a pointer with a default, an overload set
# narrower than QWidget's): the stub says so instead of claiming the Qt
# signature.
DIFFERING_OVERRIDES = {
    "ZarvelBase": {"CommonStyle": ["subControlRect", "subElementRect"]},
    "ZarvelDocking": {"DockToolBar": ["addAction"]},
}


def class_span(body, cls):
    start = body.find("\nclass %s(" % cls)
    if start < 0:
        raise RuntimeError("the stub lists no class %s" % cls)
    following = body.find("\nclass ", start + 1)
    return start, (following if following >= 0 else len(body))


def mark_nullable(body, module):
    for cls, names in NULLABLE_RETURNS.get(module, {}).items():
        for name in names:
            start, end = class_span(body, cls)
            part, count = re.subn(r"(\n    def %s\(.*\) -> )([^:\n]+)(: \.\.\.)" % name,
                                  lambda m: m.group(1) + "typing.Optional[%s]" % m.group(2) + m.group(3),
                                  body[start:end])
            if count == 0:
                raise RuntimeError("the stub lists no %s.%s" % (cls, name))
            body = body[:start] + part + body[end:]
    return body


# Public fields of value classes, which the generator's stub leaves out.
FIELDS = {
    "ZarvelGrid": {
        "GridSummary.Setting": ["dataBinding: typing.Optional[Holbrine.ZarvelGrid.GridModelDataBinding]",
                                "role: PySide6.QtCore.Qt.ItemDataRole",
                                "type: Holbrine.ZarvelGrid.GridSummary.SummaryType"],
        "GridSummary.GroupSetting": ["groupDataBinding: typing.Optional[Holbrine.ZarvelGrid.GridModelDataBinding]"],
        "GridSummary.SummaryValue": ["type: Holbrine.ZarvelGrid.GridSummary.SummaryType",
                                     "role: PySide6.QtCore.Qt.ItemDataRole", "count: int", "value: typing.Any"],
    },
}


def add_fields(body, module):
    for path, fields in FIELDS.get(module, {}).items():
        outer, inner = path.split(".")
        start, end = class_span(body, outer)
        part = body[start:end]
        found = re.search(r"\n    class %s\(.*\):\n" % inner, part)
        if found is None:
            raise RuntimeError("the stub lists no class %s" % path)
        lines = "".join("        %s\n" % field for field in fields)
        part = part[:found.end()] + lines + part[found.end():]
        body = body[:start] + part + body[end:]
    return body


def mark_differing_overrides(body, module):
    for cls, names in DIFFERING_OVERRIDES.get(module, {}).items():
        for name in names:
            start, end = class_span(body, cls)
            part = body[start:end]
            # mypy reports the first declaration, the overload's decorator
            # when there is one.
            found = re.search(r"\n    (@typing\.overload\n    )?def %s\(" % name, part)
            if found is None:
                raise RuntimeError("the stub lists no %s.%s" % (cls, name))
            line_end = part.find("\n", found.start() + 1)
            part = part[:line_end] + "  # type: ignore[override]" + part[line_end:]
            body = body[:start] + part + body[end:]
    return body


# The object a Python handler gets for a signal's bool& flag: the generator
# sees a type with no signatures.
SIGNAL_FLAG_CLASS = '''\
class SignalFlag(object):
    """The bool& flag that a signal hands its handler to answer through (the
    docking manager's aboutTo... signals: set value to False to cancel; the
    ribbon bar's pageAboutToBeChanged: False keeps the page; a gallery's
    itemClicking: True takes the click).
    Valid only while the emission lasts: after the handler returns, every use
    raises RuntimeError."""
    value: bool
    def __bool__(self) -> bool: ...

'''

# Signals whose handler gets a SignalFlag for their bool& argument, with what
# setting it does.
_CANCELS = "handled.value = False cancels"
SIGNAL_FLAG_SIGNALS = {
    "ZarvelDocking": {"DockPanelManager": {name: _CANCELS for name in
                                           ("aboutToShow", "aboutToClose", "aboutToFloat", "aboutToAutoHide")}},
    "ZarvelNavigationDesignUI": {"NavigationFrame": {"aboutToBeNavigated": "cancel.value = True refuses the page"}},
    "ZarvelRibbon": {"RibbonBar": {"pageAboutToBeChanged": "changed.value = False keeps the current page"},
                     "RibbonGallery": {"itemClicking": "handled.value = True keeps the click from itemClicked"}},
}


def describe_signal_flags(body, module):
    if module == "ZarvelBase":
        start = body.find("\nclass SignalFlag(")
        if start >= 0:
            start, end = class_span(body, "SignalFlag")
            body = body[:start] + body[end:]
        names = [(found.group(1), found.start()) for found in re.finditer(r"^class (\w+)", body, flags=re.MULTILINE)]
        after = [at for name, at in names if name > "SignalFlag"]
        at = after[0] if after else body.find("\ndef ") + 1
        if at <= 0:
            raise RuntimeError("the stub has no place for SignalFlag")
        body = body[:at] + SIGNAL_FLAG_CLASS + "\n" + body[at:]
    for cls, names in SIGNAL_FLAG_SIGNALS.get(module, {}).items():
        for name, effect in names.items():
            start, end = class_span(body, cls)
            part, count = re.subn(r"(\n    %s +: typing\.ClassVar\[Signal\] = \.\.\. # %s\([^\n]*bool&\))" % (name, name),
                                  lambda m: m.group(1) + "; the handler gets a Holbrine.ZarvelBase.SignalFlag: "
                                  + effect + ", inside the handler only",
                                  body[start:end])
            if count != 1:
                raise RuntimeError("the stub lists no signal %s.%s with a bool&" % (cls, name))
            body = body[:start] + part + body[end:]
    return body


def write_enum_values(body):
    # The generator writes each enum member as "= ..." with its value in a
    # comment; the value itself tells readers and type checkers more (mypy
    # then knows the members' literal values).
    return re.sub(r"^( +\w+ *)= \.\.\. +# (-?0x[0-9a-fA-F]+)$", r"\1= \2", body, flags=re.MULTILINE)


def generate(package_dir, module):
    # The generator's stub, put right where it describes the module wrongly
    # or not at all.
    body = name_the_package(run_generator(package_dir, module), module)
    body = qualify_forward_references(body, module)
    body = add_overloads(body, module)
    body = mark_nullable(body, module)
    body = mark_differing_overrides(body, module)
    body = add_fields(body, module)
    body = describe_signal_flags(body, module)
    body = write_enum_values(body)
    stub = HEADER.format(module=module) + "\nfrom __future__ import annotations\n\n" + body
    target = package_dir / (module + ".pyi")
    if not target.exists() or target.read_text(encoding="utf-8") != stub:
        target.write_text(stub, encoding="utf-8")
    return target


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    package_dir = pathlib.Path(sys.argv[1]).resolve()
    target = generate(package_dir, sys.argv[2])
    classes = re.findall(r"^class (\w+)", target.read_text(encoding="utf-8"), flags=re.MULTILINE)
    if not classes:
        print("stubgen: %s lists no class" % target, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
