# SPDX-License-Identifier: MIT
"""The XML stream reader and writer as Python sees them."""

import pytest
from PySide6 import QtCore

from Holbrine.ZarvelBase import IXmlStreamReader, XmlStreamReader, XmlStreamWriter

DOCUMENT = b"""<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<!DOCTYPE root [<!ENTITY company "Holbrine"><!NOTATION png SYSTEM "image/png">]>
<root xmlns:z="urn:zarvel" a="1"><z:item>text</z:item><?target data?></root>"""


def reader_over(data):
    buffer = QtCore.QBuffer()
    buffer.setData(QtCore.QByteArray(data))
    buffer.open(QtCore.QIODevice.OpenModeFlag.ReadOnly)
    return XmlStreamReader(buffer), buffer


def test_names_are_strings_that_outlive_the_position():
    reader, _buffer = reader_over(DOCUMENT)
    assert reader.readNextStartElement()
    name = reader.name()
    assert isinstance(name, str)
    assert name == "root"
    assert reader.readNextStartElement()
    assert reader.name() == "item"
    assert reader.qualifiedName() == "z:item"
    assert reader.prefix() == "z"
    assert reader.namespaceUri() == "urn:zarvel"
    reader.readNext()
    assert reader.text() == "text"
    while not reader.atEnd():
        reader.readNext()
    assert name == "root"
    assert not reader.hasError()


@pytest.mark.parametrize("method, expected", [
    ("documentVersion", "1.0"),
    ("documentEncoding", "UTF-8"),
    ("isStandaloneDocument", True),
])
def test_document_facts(method, expected):
    reader, _buffer = reader_over(DOCUMENT)
    reader.readNext()
    assert getattr(reader, method)() == expected


def test_dtd_and_declaration_lists():
    reader, _buffer = reader_over(DOCUMENT)
    while reader.tokenType() != QtCore.QXmlStreamReader.TokenType.DTD:
        reader.readNext()
    assert reader.dtdName() == "root"
    entities = reader.entityDeclarations()
    assert [(e.name(), e.value()) for e in entities] == [("company", "Holbrine")]
    notations = reader.notationDeclarations()
    assert [n.name() for n in notations] == ["png"]
    while reader.tokenType() != QtCore.QXmlStreamReader.TokenType.StartElement:
        reader.readNext()
    spaces = reader.namespaceDeclarations()
    assert [(d.prefix(), d.namespaceUri()) for d in spaces] == [("z", "urn:zarvel")]
    assert reader.attributes().value("a") == "1"


def test_processing_instruction():
    reader, _buffer = reader_over(DOCUMENT)
    while reader.tokenType() != QtCore.QXmlStreamReader.TokenType.ProcessingInstruction:
        reader.readNext()
    assert reader.processingInstructionTarget() == "target"
    assert reader.processingInstructionData() == "data"


def test_error_is_reported():
    reader, _buffer = reader_over(b"<a><b></a>")
    while not reader.atEnd():
        reader.readNext()
    assert reader.hasError()
    assert reader.errorString()


def test_reader_is_an_ixmlstreamreader():
    reader = XmlStreamReader()
    assert isinstance(reader, IXmlStreamReader)
    assert reader.device() is None
    # Without a device the first read fails and the reader is at its end.
    assert reader.readNext() == QtCore.QXmlStreamReader.TokenType.Invalid
    assert reader.atEnd()
    assert reader.hasError()


def test_writer_writes_to_its_device():
    buffer = QtCore.QBuffer()
    buffer.open(QtCore.QIODevice.OpenModeFlag.WriteOnly)
    writer = XmlStreamWriter(buffer)
    writer.setAutoFormatting(False)
    writer.writeStartDocument()
    writer.writeStartElement("root")
    writer.writeAttribute("name", "value")
    writer.writeAttributeValue("number", 0.1)
    writer.writeAttributeValue("data", QtCore.QByteArray(b"\x01\x02"))
    writer.writeTextElement("item", "a<b")
    writer.writeEmptyElement("empty")
    writer.writeComment("note")
    writer.writeEndElement()
    writer.writeEndDocument()
    assert not writer.hasError()
    text = bytes(buffer.data()).decode()
    assert '<root name="value" number="0.10000000000000001" data="AQI=">' in text
    assert "<item>a&lt;b</item><empty/><!--note--></root>" in text


def test_writer_without_device_reports_failure():
    writer = XmlStreamWriter()
    writer.writeStartElement("lost")
    assert writer.hasError()
