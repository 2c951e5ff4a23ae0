// SPDX-License-Identifier: MIT
// Times an independent Fast Infoset implementation, run as a black box
// through its public SAX interfaces, over the documents of the codec
// benchmark. It runs as a child of the benchmark, which asks it for one timed
// run at a time, right beside its own runs of the same round, so that both
// see the machine in the same state.
//
// Arguments: quadruples of name, Fast Infoset file, XML file and the file
// where the serializer's last output is kept (for the caller to check it and
// to weigh it). The documents are loaded, their SAX events recorded once from
// the XML file, and each one parsed and serialized in turn for a number of
// rounds to warm the JIT; then "ready" is answered, followed by the system's
// number of the thread that times the runs where it can be found. Commands,
// one a line, answered one line each:
//   parse N      times parsing document N's Fast Infoset file with the SAX
//                parser (every name, attribute and text touched):
//                "ok <ms> <sum>"
//   serialize N  times serializing document N's recorded events with the
//                SAX serializer: "ok <ms> <octets>"
//   save N       writes document N's last serialized output to its file:
//                "ok"
// A failure answers "error <what>"; the end of the input ends the harness.
import com.sun.xml.fastinfoset.sax.SAXDocumentParser;
import com.sun.xml.fastinfoset.sax.SAXDocumentSerializer;
import java.io.ByteArrayInputStream;
import java.io.BufferedReader;
import java.io.ByteArrayOutputStream;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Locale;
import javax.xml.parsers.SAXParserFactory;
import org.xml.sax.Attributes;
import org.xml.sax.ContentHandler;
import org.xml.sax.XMLReader;
import org.xml.sax.helpers.AttributesImpl;
import org.xml.sax.helpers.DefaultHandler;

public class FastInfosetTiming {
    // Touches what a loader touches, every character, as the other side's
    // consumer does: the sum keeps the work from being dropped.
    static final class Walker extends DefaultHandler {
        long sum;

        static long consume(String s) {
            long n = s.length();
            for (int i = 0; i < s.length(); ++i)
                n += s.charAt(i);
            return n;
        }

        @Override
        public void startElement(String uri, String local, String qName, Attributes a) {
            sum += consume(local) + consume(uri);
            for (int i = 0; i < a.getLength(); ++i)
                sum += consume(a.getLocalName(i)) + consume(a.getValue(i));
        }

        @Override
        public void characters(char[] ch, int start, int length) {
            sum += length;
            for (int i = start; i < start + length; ++i)
                sum += ch[i];
        }
    }

    interface Event {
        void replay(ContentHandler h) throws Exception;
    }

    // The document's SAX events, recorded once.
    static final class Recorder extends DefaultHandler {
        final List<Event> events = new ArrayList<>();

        @Override
        public void startDocument() {
            events.add(h -> h.startDocument());
        }

        @Override
        public void endDocument() {
            events.add(h -> h.endDocument());
        }

        @Override
        public void startPrefixMapping(String prefix, String uri) {
            events.add(h -> h.startPrefixMapping(prefix, uri));
        }

        @Override
        public void endPrefixMapping(String prefix) {
            events.add(h -> h.endPrefixMapping(prefix));
        }

        @Override
        public void startElement(String uri, String local, String qName, Attributes a) {
            final AttributesImpl copy = new AttributesImpl(a);
            events.add(h -> h.startElement(uri, local, qName, copy));
        }

        @Override
        public void endElement(String uri, String local, String qName) {
            events.add(h -> h.endElement(uri, local, qName));
        }

        @Override
        public void characters(char[] ch, int start, int length) {
            final char[] text = Arrays.copyOfRange(ch, start, start + length);
            events.add(h -> h.characters(text, 0, text.length));
        }
    }

    static final class Document {
        String name;
        byte[] fi;
        String output;
        Recorder recorder;
        ByteArrayOutputStream out;
        ByteArrayOutputStream last;
    }

    static long parse(Document d) throws Exception {
        final XMLReader parser = new SAXDocumentParser();
        final Walker walker = new Walker();
        parser.setContentHandler(walker);
        parser.parse(new org.xml.sax.InputSource(new ByteArrayInputStream(d.fi)));
        return walker.sum;
    }

    // Into the same output every time, as the C++ side writes: a new one
    // would be the allocator's cost as much as the serializer's.
    static ByteArrayOutputStream serialize(Document d) throws Exception {
        if (d.out == null)
            d.out = new ByteArrayOutputStream(d.fi.length + 1024);
        final ByteArrayOutputStream out = d.out;
        out.reset();
        final SAXDocumentSerializer serializer = new SAXDocumentSerializer();
        serializer.setOutputStream(out);
        for (Event e : d.recorder.events)
            e.replay(serializer);
        if (out.size() == 0)
            throw new IllegalStateException("nothing serialized for " + d.name);
        return out;
    }

    static String ms(long nanos) {
        return String.format(Locale.ROOT, "%.4f", nanos / 1e6);
    }

    static String answer(List<Document> documents, String command) throws Exception {
        final String[] words = command.trim().split("\\s+");
        if (words.length != 2)
            return "error unknown command: " + command;
        final int index;
        try {
            index = Integer.parseInt(words[1]);
        } catch (NumberFormatException e) {
            return "error no document number: " + command;
        }
        if (index < 0 || index >= documents.size())
            return "error no document " + words[1];
        final Document d = documents.get(index);
        switch (words[0]) {
        case "parse": {
            final long t = System.nanoTime();
            final long sum = parse(d);
            return "ok " + ms(System.nanoTime() - t) + " " + sum;
        }
        case "serialize": {
            final long t = System.nanoTime();
            final ByteArrayOutputStream out = serialize(d);
            final long elapsed = System.nanoTime() - t;
            d.last = out;
            return "ok " + ms(elapsed) + " " + out.size();
        }
        case "save":
            if (d.last == null)
                return "error nothing serialized yet for " + d.name;
            Files.write(Paths.get(d.output), d.last.toByteArray());
            return "ok";
        default:
            return "error unknown command: " + command;
        }
    }

    public static void main(String[] args) throws Exception {
        // Taking turns over all the documents, a few rounds each left some
        // of them several times slower than they settle at (still being
        // compiled): thirty rounds each bring every one to its steady speed.
        final int warmUp = 30;
        final List<Document> documents = new ArrayList<>();
        for (int i = 0; i + 3 < args.length; i += 4) {
            final Document d = new Document();
            d.name = args[i];
            d.fi = Files.readAllBytes(Paths.get(args[i + 1]));
            final byte[] xml = Files.readAllBytes(Paths.get(args[i + 2]));
            d.output = args[i + 3];
            final SAXParserFactory factory = SAXParserFactory.newInstance();
            factory.setNamespaceAware(true);
            d.recorder = new Recorder();
            factory.newSAXParser().parse(new ByteArrayInputStream(xml), d.recorder);
            documents.add(d);
        }
        for (int r = 0; r < warmUp; ++r) {
            for (Document d : documents) {
                parse(d);
                serialize(d);
            }
        }
        // The caller keeps the thread that times the runs (this one) on its
        // own processor, when it learns which thread that is.
        String thread = "";
        try {
            final String self = Files.readSymbolicLink(Paths.get("/proc/thread-self")).toString();
            thread = " " + self.substring(self.lastIndexOf('/') + 1);
        } catch (Exception e) {
            // No such link (not Linux): the caller leaves the thread alone.
        }
        System.out.println("ready" + thread);
        System.out.flush();

        final BufferedReader in = new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8));
        for (String command; (command = in.readLine()) != null;) {
            String reply;
            try {
                reply = answer(documents, command);
            } catch (Throwable e) {
                // One line, whatever the message holds, so that the caller
                // reads it as the answer it waits for.
                reply = ("error " + e).replaceAll("[\\r\\n]+", " ");
            }
            System.out.println(reply);
            System.out.flush();
        }
    }
}
