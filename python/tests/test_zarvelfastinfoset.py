# SPDX-License-Identifier: MIT
"""Holbrine.ZarvelFastInfoset: the stream classes, the namespace, the version, the module's links."""

import ast
import enum
import gc
import pathlib
import subprocess
import sys

import pytest
import shiboken6
from PySide6 import QtCore

import Holbrine
from Holbrine import ZarvelBase as zb
from Holbrine import ZarvelFastInfoset as fi
from test_module_layout import dynamic_section, entries

PACKAGE = pathlib.Path(Holbrine.__file__).parent
TokenType = QtCore.QXmlStreamReader.TokenType


def write_document(script):
    buffer = QtCore.QBuffer()
    buffer.open(QtCore.QIODevice.OpenModeFlag.WriteOnly)
    writer = fi.FastInfosetStreamWriter(buffer)
    script(writer)
    return bytes(buffer.data()), writer


def reader_over(data):
    buffer = QtCore.QBuffer()
    buffer.setData(QtCore.QByteArray(data))
    buffer.open(QtCore.QIODevice.OpenModeFlag.ReadOnly)
    reader = fi.FastInfosetStreamReader(buffer)
    reader.buffer = buffer  # the program keeps the device alive, not the reader
    return reader


def sample(writer):
    writer.writeStartDocument()
    writer.writeStartElement("urn:root", "doc")
    writer.writeDefaultNamespace("urn:root")
    writer.writeNamespace("urn:other", "o")
    writer.writeAttribute("plain", "text")
    writer.writeAttribute("urn:other", "qualified", "yes")
    writer.writeAttributeValue("count", 42)
    writer.writeAttributeValue("named", "value")
    writer.writeAttributeValue("ratio", 0.5)
    writer.writeAttributeValue("flag", True)
    writer.writeEncodedAttribute("blob", QtCore.QByteArray(b"\x00\x01\xfe"),
                                 fi.FastInfoset.EncodingAlgorithmId.AlgorithmBase64)
    writer.writeComment(" a comment ")
    writer.writeStartElement("urn:other", "item")
    writer.writeCharacters("hello")
    writer.writeEndElement()
    writer.writeEncodedCharacters("1 2 3", fi.FastInfoset.EncodingAlgorithmId.AlgorithmShort)
    writer.writeEndElement()
    writer.writeEndDocument()


def tokens(reader):
    seen = []
    while not reader.atEnd():
        token = reader.readNext()
        if token == TokenType.StartElement:
            seen.append(("start", reader.namespaceUri(), reader.name(), reader.prefix()))
        elif token == TokenType.EndElement:
            seen.append(("end", reader.name()))
        elif token in (TokenType.Characters, TokenType.Comment):
            seen.append((token.name, reader.text()))
        elif token != TokenType.Invalid:
            seen.append((token.name,))
    return seen


def test_version():
    assert fi.getFastInfosetVersion() == "4.0.1"


@pytest.mark.parametrize("name, members", [
    ("EncodingAlgorithmId", {"AlgorithmNotUse": -1, "AlgorithmHexadecimal": 0, "AlgorithmBase64": 1,
                             "AlgorithmShort": 2, "AlgorithmInt": 3, "AlgorithmLong": 4, "AlgorithmBoolean": 5,
                             "AlgorithmFloat": 6, "AlgorithmDouble": 7, "AlgorithmUUID": 8, "AlgorithmCDATA": 9}),
    ("ErrorCode", {"FSINoError": 0, "FSIMiscError": 1, "FSIIllegalArgumentError": 2, "FSINotImplementedError": 3,
                   "FSINotSupportedError": 4, "FSIIllegalStateError": 5, "FSIEncodingAlgorithmError": 6}),
])
def test_namespace_enums(name, members):
    kind = getattr(fi.FastInfoset, name)
    assert issubclass(kind, enum.IntEnum)
    assert {member.name: member.value for member in kind} == members


def test_namespace_cannot_be_instantiated():
    with pytest.raises(TypeError, match="FastInfoset"):
        fi.FastInfoset()


@pytest.mark.parametrize("kind, base", [(fi.FastInfosetStreamReader, zb.IXmlStreamReader),
                                        (fi.FastInfosetStreamWriter, zb.IXmlStreamWriter)])
def test_stream_classes_derive_from_the_base_interfaces_and_are_final(kind, base):
    assert kind.__bases__ == (base,)
    assert kind.__module__ == "Holbrine.ZarvelFastInfoset"
    with pytest.raises(TypeError):
        type("Derived", (kind,), {})


@pytest.mark.parametrize("kind", [fi.FastInfosetStreamReader, fi.FastInfosetStreamWriter])
def test_constructors_and_parent(kind, tmp_path):
    assert shiboken6.isValid(kind())
    assert kind(QtCore.QBuffer()).device() is not None
    named = kind(str(tmp_path / "file.fi"))
    assert shiboken6.isValid(named)
    parent = QtCore.QObject()
    child = kind(parent=parent)
    del child
    gc.collect()
    child = parent.findChild(kind)
    assert type(child) is kind and shiboken6.isValid(child)
    del parent
    gc.collect()
    assert not shiboken6.isValid(child)


def test_device_outlives_the_stream_object():
    buffer = QtCore.QBuffer()
    buffer.open(QtCore.QIODevice.OpenModeFlag.WriteOnly)
    writer = fi.FastInfosetStreamWriter()
    writer.setDevice(buffer)
    assert writer.device() is buffer
    writer.writeStartDocument()
    writer.writeEndDocument()
    del writer
    gc.collect()
    # The program keeps the device; the stream's going takes nothing with it.
    assert shiboken6.isValid(buffer)
    assert bytes(buffer.data())[:4] == b"\xe0\x00\x00\x01"


def test_written_document_reads_back_token_by_token():
    data, writer = write_document(sample)
    assert not writer.hasError()
    assert writer.error() == fi.FastInfoset.ErrorCode.FSINoError
    assert data[:4] == b"\xe0\x00\x00\x01"
    reader = reader_over(data)
    assert tokens(reader) == [
        ("StartDocument",),
        ("start", "urn:root", "doc", ""),
        ("Comment", " a comment "),
        ("start", "urn:other", "item", "o"),
        ("Characters", "hello"),
        ("end", "item"),
        ("Characters", "1 2 3"),
        ("end", "doc"),
        ("EndDocument",),
    ]
    assert not reader.hasError()
    assert reader.errorString() == ""


def test_attributes_keep_their_types():
    data, _ = write_document(sample)
    reader = reader_over(data)
    assert reader.readNextStartElement()
    assert reader.attributeValue("plain") == "text"
    assert reader.attributeValue("named") == "value"
    assert reader.attributeValue("urn:other", "qualified") == "yes"
    assert reader.attributeValue("count") == 42
    assert reader.attributeValue("ratio") == 0.5
    assert reader.attributeValue("flag") is True
    assert bytes(reader.attributeValue("blob")) == b"\x00\x01\xfe"
    assert reader.hasAttribute("urn:other", "qualified")
    assert not reader.hasAttribute("missing")
    names = {attribute.qualifiedName() for attribute in reader.attributes()}
    assert {"plain", "o:qualified", "count", "ratio", "flag", "blob"} <= names
    # By position, as text: the same attributes without the list.
    by_position = {reader.attributeQualifiedName(i): reader.attributeText(i) for i in range(reader.attributeCount())}
    assert set(by_position) == names
    assert (by_position["plain"], by_position["o:qualified"], by_position["count"]) == ("text", "yes", "42")
    assert (by_position["ratio"], by_position["flag"], by_position["blob"]) == ("0.5", "true", "AAH+")
    assert reader.attributeNamespaceUri(list(by_position).index("o:qualified")) == "urn:other"
    declarations = reader.namespaceDeclarations()
    assert isinstance(declarations, list)
    assert {(d.prefix(), d.namespaceUri()) for d in declarations} == {("", "urn:root"), ("o", "urn:other")}
    assert all(isinstance(d, QtCore.QXmlStreamNamespaceDeclaration) for d in declarations)


def test_names_stay_strings_after_the_reader_moves_on():
    data, _ = write_document(sample)
    reader = reader_over(data)
    reader.readNextStartElement()
    name, uri = reader.name(), reader.namespaceUri()
    while not reader.atEnd():
        reader.readNext()
    assert (name, uri) == ("doc", "urn:root")
    assert isinstance(name, str)


@pytest.mark.parametrize("damage", [
    pytest.param(lambda data: data[:len(data) // 2], id="truncated"),
    pytest.param(lambda data: data[:4], id="header only"),
    pytest.param(lambda data: data[:6] + b"\xff" * 10 + data[16:], id="corrupted"),
    pytest.param(lambda data: b"<?xml version='1.0'?><a/>", id="not fast infoset"),
])
def test_broken_buffers_report_errors_without_exceptions(damage):
    data, _ = write_document(sample)
    reader = reader_over(damage(data))
    for _ in range(1000):
        if reader.atEnd():
            break
        reader.readNext()
    assert reader.hasError()
    assert reader.errorString()
    assert reader.tokenType() == TokenType.Invalid


@pytest.mark.parametrize("data", [b"\x01\x02\xff", QtCore.QByteArray(b"\x01\x02\xff")], ids=["bytes", "QByteArray"])
def test_base64_content_reads_back_as_its_text(data):
    def script(writer):
        writer.writeStartDocument()
        writer.writeStartElement("a")
        writer.writeBase64(data)
        writer.writeEndDocument()
    written, writer = write_document(script)
    assert not writer.hasError()
    reader = reader_over(written)
    reader.readNextStartElement()
    assert reader.isStartElement()
    assert reader.readNext() == TokenType.Characters and reader.isCharacters()
    assert reader.text() == "AQL/"


def test_writer_errors_are_recorded_not_raised():
    def script(writer):
        writer.writeStartDocument()
        writer.writeStartElement("a")
        writer.writeEncodedAttribute("u", "not a uuid", fi.FastInfoset.EncodingAlgorithmId.AlgorithmUUID)
        writer.writeEndDocument()
    _, writer = write_document(script)
    assert writer.hasError()
    assert writer.error() != fi.FastInfoset.ErrorCode.FSINoError
    assert writer.errorString()


def test_encoding_algorithm_takes_members_only():
    writer = fi.FastInfosetStreamWriter(QtCore.QBuffer())
    with pytest.raises(TypeError, match="writeEncodedCharacters"):
        writer.writeEncodedCharacters("1", 2)


def copy_current_tokens(reader):
    buffer = QtCore.QBuffer()
    buffer.open(QtCore.QIODevice.OpenModeFlag.WriteOnly)
    writer = fi.FastInfosetStreamWriter(buffer)
    while not reader.atEnd():
        reader.readNext()
        writer.writeCurrentToken(reader)
    assert not writer.hasError()
    return bytes(buffer.data())


def test_copying_the_current_token_between_readers_and_writers():
    data, _ = write_document(sample)
    assert tokens(reader_over(copy_current_tokens(reader_over(data)))) == tokens(reader_over(data))
    xml = QtCore.QXmlStreamReader("<r xmlns='urn:q'><s>t</s></r>")
    assert ("start", "urn:q", "s", "") in tokens(reader_over(copy_current_tokens(xml)))


def test_module_links_only_its_library_qt_core_and_the_run_time():
    module = next(PACKAGE.glob("ZarvelFastInfoset*.so"))
    section = dynamic_section(module)
    needed = entries(section, "NEEDED")
    assert entries(section, "RUNPATH") == ["$ORIGIN"]
    assert "libruzUrivor.ZarvelFastInfoset.so.1" in needed
    allowed = ("libruzUrivor.ZarvelFastInfoset.so", "libQt6Core.so", "libshiboken6", "libpyside6",
               "libpython3", "libstdc++", "libgcc_s", "libc.so", "libm.so",
               "libasan.so", "libubsan.so")  # the sanitizer build's run time
    assert [name for name in needed if not name.startswith(allowed)] == []


def test_base_module_is_imported_first(run_program):
    # With the base module unavailable the import fails on it, before any
    # PySide6 module is loaded on the Fast Infoset module's behalf.
    result = run_program("""
        import sys

        class NoBase:
            def find_spec(self, name, path=None, target=None):
                if name == "Holbrine.ZarvelBase":
                    raise ImportError("no base module here")
                return None

        sys.meta_path.insert(0, NoBase())
        try:
            import Holbrine.ZarvelFastInfoset
        except ImportError as error:
            print("refused:", error)
        print("QtWidgets" if "PySide6.QtWidgets" in sys.modules else "no QtWidgets")
    """)
    assert result.returncode == 0, result.stderr
    refused, widgets = result.stdout.splitlines()
    assert refused.startswith("refused:") and "Holbrine.ZarvelBase" in refused
    assert widgets == "no QtWidgets"


@pytest.mark.skipif(not any(PACKAGE.glob("*.pyi")), reason="this build writes no stubs")
def test_stub_lists_the_module():
    tree = ast.parse((PACKAGE / "ZarvelFastInfoset.pyi").read_text())
    classes = {node.name: node for node in tree.body if isinstance(node, ast.ClassDef)}
    functions = {node.name for node in tree.body if isinstance(node, ast.FunctionDef)}
    assert "getFastInfosetVersion" in functions

    def members(name):
        return {item.name for item in classes[name].body if isinstance(item, (ast.FunctionDef, ast.ClassDef))}

    assert {"EncodingAlgorithmId", "ErrorCode"} <= members("FastInfoset")
    assert {"readNext", "name", "attributeValue", "error", "errorString", "hasError",
            "namespaceDeclarations"} <= members("FastInfosetStreamReader")
    assert {"writeEncodedAttribute", "writeEncodedCharacters", "writeBase64", "writeCurrentToken",
            "error", "errorString"} <= members("FastInfosetStreamWriter")


EXAMPLE = pathlib.Path(__file__).resolve().parents[2] / "examples" / "fastinfosetconvert" / "fastinfosetconvert.py"


def test_example_converts_xml_to_fast_infoset_and_back(tmp_path):
    source = tmp_path / "in.xml"
    source.write_text('<?xml version="1.0"?>\n<!-- note -->\n<p:list xmlns:p="urn:p" kind="demo">'
                      '<p:entry n="1">one</p:entry><entry>two &amp; three</entry></p:list>\n')
    encoded, decoded = tmp_path / "out.fi", tmp_path / "back.xml"
    for command, src, dst in (("xml2fi", source, encoded), ("fi2xml", encoded, decoded)):
        result = subprocess.run([sys.executable, str(EXAMPLE), command, str(src), str(dst)],
                                capture_output=True, text=True, timeout=60)
        assert result.returncode == 0, result.stderr
    assert encoded.read_bytes()[:4] == b"\xe0\x00\x00\x01"

    def xml_tokens(path):
        reader = QtCore.QXmlStreamReader(path.read_text())
        seen = []
        while not reader.atEnd():
            token = reader.readNext()
            if token in (TokenType.StartElement, TokenType.EndElement):
                attributes = sorted((a.namespaceUri(), a.name(), a.value()) for a in reader.attributes())
                seen.append((token.name, reader.namespaceUri(), reader.name(), attributes))
            elif token in (TokenType.Characters, TokenType.Comment) and not reader.isWhitespace():
                seen.append((token.name, reader.text()))
        assert not reader.hasError(), reader.errorString()
        return seen

    assert xml_tokens(decoded) == xml_tokens(source)


def test_example_reports_a_broken_input(tmp_path):
    broken = tmp_path / "broken.fi"
    broken.write_bytes(b"\xe0\x00\x00\x01\xff\xff")
    result = subprocess.run([sys.executable, str(EXAMPLE), "fi2xml", str(broken), str(tmp_path / "x.xml")],
                            capture_output=True, text=True, timeout=60)
    assert result.returncode == 1
    assert "conversion failed" in result.stderr
