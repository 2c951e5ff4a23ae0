// SPDX-License-Identifier: MIT
// Times an independent Fast Infoset implementation, run as a black box
// through its public SAX interfaces, over the documents of the codec
// benchmark. Arguments: rounds, then quadruples of name, Fast Infoset file,
// XML file and the file where the serializer's output of the last round is
// kept (for the caller to check it and to weigh it). For each document it times parsing the Fast Infoset file with its
// SAX parser (every name, attribute and text touched) and serializing the
// document's SAX events (recorded once from the XML file) with its SAX
// serializer, after warm-up rounds; only those loops are timed. One line per
// document: "name parseMin parseMedian serializeMin serializeMedian sum",
// times in milliseconds.
import com.sun.xml.fastinfoset.sax.SAXDocumentParser;
import com.sun.xml.fastinfoset.sax.SAXDocumentSerializer;
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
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
    // Touches what a loader touches; the sum keeps the work from being dropped.
    static final class Walker extends DefaultHandler {
        long sum;

        @Override
        public void startElement(String uri, String local, String qName, Attributes a) {
            sum += local.length() + uri.length();
            for (int i = 0; i < a.getLength(); ++i)
                sum += a.getLocalName(i).length() + a.getValue(i).length();
        }

        @Override
        public void characters(char[] ch, int start, int length) {
            sum += length;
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

    static double[] minMedian(double[] times) {
        double[] sorted = times.clone();
        Arrays.sort(sorted);
        return new double[] { sorted[0], sorted[sorted.length / 2] };
    }

    public static void main(String[] args) throws Exception {
        final int rounds = Integer.parseInt(args[0]);
        final int warmUp = 5;
        for (int i = 1; i + 3 < args.length; i += 4) {
            final byte[] fi = Files.readAllBytes(Paths.get(args[i + 1]));
            final byte[] xml = Files.readAllBytes(Paths.get(args[i + 2]));

            final SAXParserFactory factory = SAXParserFactory.newInstance();
            factory.setNamespaceAware(true);
            final Recorder recorder = new Recorder();
            factory.newSAXParser().parse(new ByteArrayInputStream(xml), recorder);

            final double[] parse = new double[rounds];
            final double[] serialize = new double[rounds];
            long sum = 0;
            ByteArrayOutputStream last = null;
            for (int r = -warmUp; r < rounds; ++r) {
                long t = System.nanoTime();
                final XMLReader parser = new SAXDocumentParser();
                final Walker walker = new Walker();
                parser.setContentHandler(walker);
                parser.parse(new org.xml.sax.InputSource(new ByteArrayInputStream(fi)));
                if (r >= 0)
                    parse[r] = (System.nanoTime() - t) / 1e6;
                sum = walker.sum;

                t = System.nanoTime();
                final ByteArrayOutputStream out = new ByteArrayOutputStream(fi.length + 1024);
                final SAXDocumentSerializer serializer = new SAXDocumentSerializer();
                serializer.setOutputStream(out);
                for (Event e : recorder.events)
                    e.replay(serializer);
                if (r >= 0)
                    serialize[r] = (System.nanoTime() - t) / 1e6;
                if (out.size() == 0)
                    throw new IllegalStateException("nothing serialized for " + args[i]);
                last = out;
            }
            Files.write(Paths.get(args[i + 3]), last.toByteArray());
            final double[] p = minMedian(parse);
            final double[] s = minMedian(serialize);
            System.out.println(String.format(Locale.ROOT, "%s\t%.3f\t%.3f\t%.3f\t%.3f\t%d", args[i], p[0], p[1], s[0],
                                             s[1], sum));
            System.out.flush();
        }
    }
}
