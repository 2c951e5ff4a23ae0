# SPDX-License-Identifier: MIT
"""The environment functions of the Zarvel namespace, called on real QProcess objects."""

import os
import subprocess

import pytest
from PySide6 import QtCore

from Holbrine.ZarvelBase import Zarvel


@pytest.fixture
def process():
    p = QtCore.QProcess()
    yield p
    if p.state() != QtCore.QProcess.ProcessState.NotRunning:
        p.kill()
        p.waitForFinished()


def test_system_lookup_ignores_letter_case(monkeypatch):
    monkeypatch.setenv("HOLBRINE_TEST_VAR", "x=y")
    assert Zarvel.getSystemEnvironmentVariable("holbrine_test_var") == "x=y"
    assert Zarvel.getSystemEnvironmentVariable("HOLBRINE_NOT_SET_ANYWHERE") == ""


@pytest.mark.parametrize(
    "entries, key, expected",
    [
        (["A=1", "PATH=/bin"], "path", "/bin"),
        (["DATA=a=b"], "DATA", "a=b"),
        (["EMPTY="], "EMPTY", ""),
        (["NOEQUALS"], "NOEQUALS", ""),
    ],
)
def test_lookup_in_process_environment(process, entries, key, expected):
    process.setEnvironment(entries)
    assert Zarvel.getEnvironmentVariable(process, key) == expected


def test_set_replaces_and_child_sees_it(process):
    process.setEnvironment(["Holbrine_X=old", "KEEP=1"])
    Zarvel.setEnvironmentVariable(process, "HOLBRINE_X", "new %1")
    assert sorted(process.environment()) == ["HOLBRINE_X=new %1", "KEEP=1"]

    process.start("/bin/sh", ["-c", 'printf "%s|%s" "$HOLBRINE_X" "$KEEP"'])
    assert process.waitForFinished(10000)
    assert bytes(process.readAllStandardOutput()).decode() == "new %1|1"


def test_never_set_process_keeps_system_environment(process, monkeypatch):
    monkeypatch.setenv("HOLBRINE_INHERITED", "yes")
    assert Zarvel.getEnvironmentVariable(process, "HOLBRINE_INHERITED") == "yes"
    Zarvel.setEnvironmentVariable(process, "HOLBRINE_ADDED", "1")
    env = process.environment()
    assert "HOLBRINE_INHERITED=yes" in env and "HOLBRINE_ADDED=1" in env


def test_wrong_arguments_raise_type_error():
    with pytest.raises(TypeError):
        Zarvel.getEnvironmentVariable("not a process", "PATH")
    with pytest.raises(TypeError):
        Zarvel.setEnvironmentVariable(QtCore.QProcess(), 1, 2)


def test_deleted_process_is_refused():
    from shiboken6 import Shiboken

    p = QtCore.QProcess()
    Shiboken.delete(p)
    with pytest.raises(RuntimeError):
        Zarvel.getEnvironmentVariable(p, "PATH")


def test_namespace_cannot_be_called():
    with pytest.raises(TypeError, match="Zarvel"):
        Zarvel()
