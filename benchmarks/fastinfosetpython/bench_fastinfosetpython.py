# SPDX-License-Identifier: MIT
"""Writing documents from Python: Holbrine.ZarvelFastInfoset's FastInfosetStreamWriter
beside PySide6's QXmlStreamWriter, called the same way by the same script.

Every call hands the writer Python strings, which the binding converts afresh, so
both sides get names made anew for each call, as a Python program gives them.
The sides take turns round by round (the one going first alternates); each
side's output must be the same every round, and both documents, read back (ours
by our reader, the XML by QXmlStreamReader), must give the same elements,
attributes and text, or the program exits with 1.

    PYTHONPATH=<build folder> python3 benchmarks/fastinfosetpython/bench_fastinfosetpython.py [rounds] [document ...]
"""

import statistics
import sys
import time

from PySide6 import QtCore

from Holbrine import ZarvelFastInfoset as fi

TokenType = QtCore.QXmlStreamReader.TokenType


# The documents: the scripts of the codec benchmark's classes, at sizes a
# Python program writes in a round of some milliseconds.
def settings(w):
    keys = ["window/geometry", "window/state", "grid/columns", "grid/sort", "grid/filter", "ribbon/page",
            "ribbon/minimized", "docking/layout", "recent/0", "recent/1", "theme", "language"]
    values = ["120,80,1280,800", "maximized", "id,name,amount,date", "amount desc", "[amount] > 100", "Home",
              "false", "panels.xml", "/home/user/orders.xlsx", "/home/user/report.finf", "Office 2019 Colorful",
              "en_GB"]
    w.writeStartDocument()
    w.writeStartElement("settings")
    w.writeAttribute("version", "3")
    for i in range(12):
        w.writeEmptyElement("entry")
        w.writeAttribute("key", keys[i])
        w.writeAttribute("value", values[i])
        w.writeAttribute("type", "string" if i % 3 else "text")
    w.writeEndDocument()


def grid_layout(w):
    captions = ["Name", "Amount", "Date", "Customer", "Region", "Status"]
    w.writeStartDocument()
    w.writeStartElement("layout")
    for band in range(40):
        w.writeStartElement("band")
        w.writeAttribute("name", "band%d" % band)
        w.writeAttribute("visible", "true")
        for c in range(25):
            w.writeEmptyElement("column")
            w.writeAttribute("field", "field%d" % c)
            w.writeAttribute("caption", captions[c % 6])
            w.writeAttribute("width", str(60 + c * 3))
            w.writeAttribute("visible", "false" if c % 5 == 0 else "true")
            w.writeAttribute("sort", "none")
        w.writeEndElement()
    w.writeEndDocument()


def records(w):
    customers = ["ACME Corp", "Globex", "Initech", "Umbrella", "Hooli", "Vandelay"]
    currencies = ["EUR", "USD", "CHF"]
    statuses = ["open", "shipped", "closed"]
    soap = "http://schemas.xmlsoap.org/soap/envelope/"
    xsi = "http://www.w3.org/2001/XMLSchema-instance"
    m = "urn:zarvel:orders"
    w.writeStartDocument()
    w.writeNamespace(soap, "soap")
    w.writeNamespace(xsi, "xsi")
    w.writeNamespace(m, "m")
    w.writeStartElement(soap, "Envelope")
    w.writeStartElement(soap, "Body")
    w.writeStartElement(m, "OrderList")
    for i in range(600):
        w.writeStartElement(m, "Order")
        w.writeAttribute(m, "id", str(i))
        w.writeAttribute(xsi, "type", "m:Retail" if i % 3 else "m:Wholesale")
        w.writeTextElement(m, "Customer", customers[i % 6])
        w.writeStartElement(m, "Amount")
        w.writeAttribute("currency", currencies[i % 3])
        w.writeCharacters("%.2f" % ((i * 7919) % 500000 / 100.0))
        w.writeEndElement()
        w.writeTextElement(m, "Date", "2026-%02d-%02d" % (1 + i % 12, 1 + i % 28))
        w.writeTextElement(m, "Status", statuses[i % 3])
        w.writeEndElement()
    w.writeEndDocument()


def wide_rows(w):
    columns = ["c%d" % j for j in range(30)]
    w.writeStartDocument()
    w.writeStartElement("rows")
    for i in range(400):
        w.writeEmptyElement("r")
        for j in range(30):
            k = (i * 31 + j * 17) % 7
            w.writeAttribute(columns[j], "yes" if k == 0 else "no" if k == 1 else str((i * 7 + j * 13) % 1000))
    w.writeEndDocument()


PARAGRAPH = ("The grid sorts its rows by the rules the user gives, keeps the focused row in view and "
             "writes its layout to a file that loads back as it was. ")
PARAGRAPH_FR = ("La grille trie ses lignes selon les règles données, garde la ligne active à l'écran et "
                "écrit sa disposition dans un fichier (布局文件) qui se relit tel quel. ")


def prose(w, paragraph=PARAGRAPH):
    w.writeStartDocument()
    w.writeStartElement("book")
    for chapter in range(20):
        w.writeStartElement("chapter")
        w.writeAttribute("title", "Chapter %d" % chapter)
        for p in range(10):
            w.writeTextElement("p", paragraph * (2 + (chapter + p) % 4))
        w.writeEndElement()
    w.writeEndDocument()


def doubles_as_text(w):
    w.writeStartDocument()
    w.writeStartElement("values")
    for i in range(5000):
        w.writeTextElement("v", repr(i * 0.37 + 1.0 / (i + 3)))
    w.writeEndDocument()


DOCUMENTS = [("settings 1 KB", settings), ("grid layout", grid_layout), ("records", records),
             ("wide rows", wide_rows), ("prose", prose), ("prose other scripts", lambda w: prose(w, PARAGRAPH_FR)),
             ("doubles text", doubles_as_text)]


def write_with(writer_type, script):
    data = QtCore.QByteArray()
    buffer = QtCore.QBuffer(data)
    buffer.open(QtCore.QIODevice.OpenModeFlag.WriteOnly)
    writer = writer_type(buffer)
    script(writer)
    assert not writer.hasError()
    del writer
    buffer.close()
    return bytes(buffer.data())


def write_fi(script):
    return write_with(fi.FastInfosetStreamWriter, script)


def write_qt(script):
    return write_with(QtCore.QXmlStreamWriter, script)


def events(reader):
    """The document's elements, attributes and text, in order; text runs joined."""
    out = []
    text = []
    while not reader.atEnd():
        token = reader.readNext()
        if token == TokenType.Characters:
            text.append(reader.text())
            continue
        if text:
            out.append("T" + "".join(text))
            text = []
        if token == TokenType.StartElement:
            attributes = sorted((a.namespaceUri(), a.name(), a.value()) for a in reader.attributes())
            out.append(("S", reader.namespaceUri(), reader.name(), tuple(attributes)))
        elif token == TokenType.EndElement:
            out.append(("E", reader.namespaceUri(), reader.name()))
    if reader.hasError():
        raise SystemExit("check failed: a document does not read back: " + reader.errorString())
    return out


def read_events(data, reader_type):
    buffer = QtCore.QBuffer()
    buffer.setData(QtCore.QByteArray(data))
    buffer.open(QtCore.QIODevice.OpenModeFlag.ReadOnly)
    return events(reader_type(buffer))


def fi_events(data):
    return read_events(data, fi.FastInfosetStreamReader)


def xml_events(data):
    return read_events(data, QtCore.QXmlStreamReader)


def timed(run, script):
    start = time.perf_counter()
    out = run(script)
    return (time.perf_counter() - start) * 1000.0, out


def main():
    args = sys.argv[1:]
    rounds = int(args.pop(0)) if args and args[0].isdigit() else 41
    picked = [d for d in DOCUMENTS if not args or any(a in d[0] for a in args)]
    app = QtCore.QCoreApplication.instance() or QtCore.QCoreApplication([])
    print("Python %s, PySide6 %s; %d rounds, times in ms (the side going first alternates)"
          % (sys.version.split()[0], QtCore.qVersion(), rounds))
    print("%-20s %8s %8s | %-19s %-19s | %s" % ("document", "XML B", "FI B", "FI min / median",
                                                 "QXmlStreamWriter", "QXSW/FI min / median"))
    failed = False
    for name, script in picked:
        expected_fi = write_fi(script)
        expected_xml = write_qt(script)
        if fi_events(expected_fi) != xml_events(expected_xml):
            print("check failed: %s: the two documents differ" % name)
            failed = True
            continue
        ours, peer = [], []
        same = True
        for r in range(rounds):
            sides = [(write_fi, ours, expected_fi), (write_qt, peer, expected_xml)]
            if r % 2:
                sides.reverse()
            for run, times, expected in sides:
                ms, out = timed(run, script)
                times.append(ms)
                same = same and out == expected
        if not same:
            print("check failed: %s: a writer's output differs between rounds" % name)
            failed = True
        o_min, o_med = min(ours), statistics.median(ours)
        p_min, p_med = min(peer), statistics.median(peer)
        print("%-20s %8d %8d | %8.3f / %-8.3f %8.3f / %-8.3f | %5.2fx / %5.2fx"
              % (name, len(expected_xml), len(expected_fi), o_min, o_med, p_min, p_med, p_min / o_min,
                 p_med / o_med), flush=True)
    del app
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
