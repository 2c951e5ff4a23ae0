// SPDX-License-Identifier: MIT
#include "fastinfosetconstants.h"
#include "fastinfosetexception_p.h"

// Strings are built in this order at load; the integer constants live in the header.
const QString FastInfoseXMLNamespacePrefixConst = QString::fromLatin1("xml");
// Namespace names are compared character by character, with no URI normalisation, so case and the
// absence of a final slash both matter.
const QString FastInfoseXMLNamespaceNameConst = QString::fromLatin1("http://www.w3.org/XML/1998/namespace");
// Namespaces in XML reserves this prefix for declarations: it is bound by definition and may not
// be declared.
const QString FastInfoseXMLNSNamespacePrefixConst = QString::fromLatin1("xmlns");
// Unlike the name of the XML namespace above, this one ends in a slash, which is part of the name.
const QString FastInfoseXMLNSNamespaceNameConst = QString::fromLatin1("http://www.w3.org/2000/xmlns/");

const QString cFastInfosetDeclValuesArray[9]
    = { QString::fromLatin1("<?xml encoding='finf'?>"),
        QString::fromLatin1("<?xml version='1.0' encoding='finf'?>"),
        QString::fromLatin1("<?xml version='1.1' encoding='finf'?>"),
        QString::fromLatin1("<?xml encoding='finf' standalone='no'?>"),
        QString::fromLatin1("<?xml encoding='finf' standalone='yes'?>"),
        QString::fromLatin1("<?xml version='1.0' encoding='finf' standalone='no'?>"),
        QString::fromLatin1("<?xml version='1.1' encoding='finf' standalone='no'?>"),
        QString::fromLatin1("<?xml version='1.0' encoding='finf' standalone='yes'?>"),
        QString::fromLatin1("<?xml version='1.1' encoding='finf' standalone='yes'?>") };

// The registered encoding names, in the spelling used for them in documents.
const QString UTF8 = QString::fromLatin1("UTF-8");
// The name itself fixes the octet order, high octet first, so text under it needs no byte order
// mark: U+0041 is the octets 00 41.
const QString UTF16BE = QString::fromLatin1("UTF-16BE");

// The messages from here on carry their prefix in the text itself, so code that shows one need not
// add it. Attributes are duplicates by namespace name and local name: a:x and b:x clash when both
// prefixes are bound to one namespace.
const QString FastInfosetDuplicateAttributeString
    = QString::fromLatin1("FastInfoset::ErrorCode: Duplicate attribute present.");
// An alphabet of a single character would leave nothing to tell apart; with two, one bit a
// character is enough.
const QString FastInfosetAlphabetMustContain2orMoreCharsString
    = QString::fromLatin1("FastInfoset::ErrorCode: Restricted Alphabet must contain 2 or more characters.");
const QString FastInfosetUnknownErrorString = QString::fromLatin1("FastInfoset::ErrorCode: Unknown error.");
// Close in wording to the messages for non-identifying strings, octets and identifying strings
// below. They stay separate so that the text tells which decoding step met the bad bits.
const QString FastInfosetIllegalStateString
    = QString::fromLatin1("FastInfoset::ErrorCode: Illegal state for decoding of EncodedCharacterString.");
const QString FastInfosetDecodingNonIdentifyingString
    = QString::fromLatin1("FastInfoset::ErrorCode: Illegal state when decoding non identifying string.");
const QString FastInfosetAlphabetNotTerminatedCorrectlyString
    = QString::fromLatin1("FastInfoset::ErrorCode: Restricted alphabet incorrectly terminated.");
const QString FastInfosetUnexpecetedEOFString = QString::fromLatin1("FastInfoset::ErrorCode: Unexpeceted EOF error.");
const QString FastInfosetOptinalValuesString = QString::fromLatin1(
    "FastInfoset::ErrorCode: Optional values (other than initial vocabulary) of DII not supported.");
// The closing colon and space are there for a detail to be appended, here the URI. Other messages
// that end this way work alike; keep the space when editing them, or the detail runs into the
// text.
const QString FastInfosetExternalVocabularyNotRegisteredString
    = QString::fromLatin1("FastInfoset::ErrorCode: External vocabulary referenced by URI is not registered: ");
const QString FastInfosetNoExternalVocabulariesString
    = QString::fromLatin1("FastInfoset::ErrorCode: No external vocabularies registered.");
// Without a namespace name a prefix has nothing to be bound to, so a name may have both, neither,
// or the namespace name alone.
const QString FastInfosetMissingNamespaceString
    = QString::fromLatin1("FastInfoset::ErrorCode: Name surrogate prefix is present when namespace name is absent.");
const QString FastInfosetIIsNotTerminatedCorrectlyString
    = QString::fromLatin1("FastInfoset::ErrorCode: Notation IIs not terminated correctly.");
const QString FastInfosetUnparsedEntitiesString
    = QString::fromLatin1("FastInfoset::ErrorCode: Unparsed entities not terminated correctly.");
const QString FastInfosetDecodingNotSupportedString
    = QString::fromLatin1("FastInfoset::ErrorCode: Document version with encoding algorithm decoding not supported.");
const QString FastInfosetDecodingOctetsErrorString
    = QString::fromLatin1("FastInfoset::ErrorCode: Illegal state when decoding octets.");
// The next message is the same failure for a prefix, and a further one below covers namespace
// names, so one bad first bit can be traced to the kind of string being read.
const QString FastInfosetDecodingIdentifyingString
    = QString::fromLatin1("FastInfoset::ErrorCode: Illegal state when decoding identifying string on first bit.");
const QString FastInfosetDecodingIdentifyingStringForPrefix = QString::fromLatin1(
    "FastInfoset::ErrorCode: Illegal state when decoding identifying string for prefix on first bit.");
const QString FastInfosetDecodingNonEmptyOctetString
    = QString::fromLatin1("FastInfoset::ErrorCode: Illegal state when decoding non empty octet string on second bit.");
const QString FastInfosetDecodingIndexOnSecondBitErrorString
    = QString::fromLatin1("FastInfoset::ErrorCode: Illegal state when decoding index on second bit.");
const QString FastInfosetUTF8EncodedString
    = QString::fromLatin1("FastInfoset::ErrorCode: Illegal state for UTF-8 encoded string.");
const QString FastInfosetUTF8EncodedNCNameString
    = QString::fromLatin1("FastInfoset::ErrorCode: Illegal state for UTF-8 encoded NCName.");
const QString FastInfosetDecodingForNamespaceNameString = QString::fromLatin1(
    "FastInfoset::ErrorCode: Illegal state when decoding identifying string for namespace name on first bit.");
// The two literals are joined by the compiler with nothing between them, so the space at the end
// of the first is needed.
const QString FastInfosetIllegalNamespaceNameString
    = QString::fromLatin1("FastInfoset::ErrorCode: The literal identifying string for the "
                          "'http://www.w3.org/XML/1998/namespace' namespace name is illegal.");
const QString FastInfosetDeliminatorTooSmallString
    = QString::fromLatin1("FastInfoset::ErrorCode: Length deliminator too small.");
// The prefix and the XML namespace belong together in both directions. This message and the next
// cover the prefix with no namespace name or a wrong one; a later one covers the namespace without
// the prefix.
const QString FastInfosetMissingNamespaceStringName
    = QString::fromLatin1("FastInfoset::ErrorCode: 'xml' prefix without an XML namespace name.");
const QString FastInfosetWrongNamespaceNameString
    = QString::fromLatin1("FastInfoset::ErrorCode: 'xml' prefix  with a namespace name other than XML namespace name.");
// Reserved by Namespaces in XML: neither this namespace name nor the prefix 'xmlns' may be
// declared, which is why each has a message.
const QString FastInfosetNamespaceXMLNSBoundToPrefixErrorString = QString::fromLatin1(
    "FastInfoset::ErrorCode: The namespace 'http://www.w3.org/2000/xmlns/' cannot be bound to any prefix explicitly.");
const QString FastInfosetPrefixIllegalString
    = QString::fromLatin1("FastInfoset::ErrorCode: The literal identifying string for the 'xml' prefix is illegal.");
const QString FastInfosetNamespaceWithoutPrefixString
    = QString::fromLatin1("FastInfoset::ErrorCode: The XML namespace is not allowed without the XML prefix.");
const QString FastInfosetPrefixXMLNSBoundToNamespaceErrorString
    = QString::fromLatin1("FastInfoset::ErrorCode: The prefix 'xmlns' cannot be bound to any namespace explicitly.");
// Ends open for the identifier, a number that has to be turned into text before it is appended.
const QString FastInfosetAlphabetNotPresentErrorString
    = QString::fromLatin1("FastInfoset::ErrorCode: Restricted alphabet not present for identifier: ");
// The range includes both ends: 2 and 31 are reserved, while 0, 1 and 32 lie outside it.
const QString FastInfosetAlphabetIdentifiersReservedString = QString::fromLatin1(
    "FastInfoset::ErrorCode: Restricted alphabet identifiers 2 up to and including 31 are reserved for future use.");
const QString FastInfosetNotFIDocumentErrorString
    = QString::fromLatin1("FastInfoset::ErrorCode: Input stream is not a fast infoset document.");
const QString FastInfosetInvalidCallingGetPITargetString
    = QString::fromLatin1("FastInfoset::ErrorCode: Method get PI target called in invalid state.");
const QString FastInfosetInvalidCallingGetPIDataString
    = QString::fromLatin1("FastInfoset::ErrorCode: Method get PI data called in invalid state.");
const QString FastInfosetEncodingAlgorithmURIErrorString = QString::fromLatin1(
    "FastInfoset::ErrorCode: Encoding algorithm URI not a member of the encoding algorithm table.");
// CDATA is number 9 in EncodingAlgorithmId, the last of the built-in algorithms, so it is a known
// identifier and not one of the reserved ones.
const QString FastInfosetCDATAEncodingIsNotSupportedString
    = QString::fromLatin1("FastInfoset::ErrorCode: CDATA encoding is not supported");
const QString FastInfosetCommentIIAlgorithmNotSupportedString
    = QString::fromLatin1("FastInfoset::ErrorCode: Comment II with encoding algorithm decoding not supported.");
// Ends open for the text that failed to parse.
const QString FastInfosetInvalidUUIDString = QString::fromLatin1("FastInfoset::ErrorCode: Invalid UUID string: ");
const QString FastInfosetEncodingLengthErrorString
    = QString::fromLatin1("FastInfoset::ErrorCode: Encoding octet length error.");
// The bound is exclusive: 3 unused bits pass, 4 do not.
const QString FastInfosetUnusedBits4String
    = QString::fromLatin1("FastInfoset::ErrorCode: The number of unused bits is too large (should be < 4).");
// Padding to whole octets leaves at most 7 bits over: 13 bits take two octets and leave 3.
const QString FastInfosetUnusedBits8String
    = QString::fromLatin1("FastInfoset::ErrorCode: The number of unused bits is too large (should be < 8).");
// A UUID is 16 octets, so 48 octets are three of them, while 40 leave 8 over.
const QString FastInfosetLengthNotMultipleOfUUIDString = QString::fromLatin1(
    "FastInfoset::ErrorCode: Length is not a corresponding to the size of the 'UUID' primitive type.");
const QString FastInfosetUnsupportedBuiltInAlgorithmString
    = QString::fromLatin1("FastInfoset::ErrorCode: Unsupported built-in encoding algorithm: ");
// Starts right after AlgorithmCDATA, which is 9. A new built-in algorithm in EncodingAlgorithmId
// would make the lower bound in this text untrue.
const QString FastInfosetIdentifiers10to31ReservedString = QString::fromLatin1(
    "FastInfoset::ErrorCode: Encoding algorithm identifiers 10 up to and including 31 are reserved for future use.");
const QString FastInfosetRestrictedAlphabetNotPresentString
    = QString::fromLatin1("FastInfoset::ErrorCode: Restricted alphabet not present in restricted alphabet table.");
// Ends open for the namespace URI; the message after it does the same for the prefix.
const QString FastInfosetNamespaceURINotIndexedString
    = QString::fromLatin1("FastInfoset::ErrorCode: Namespace URI of local name not indexed: ");
const QString FastInfosetPrefixNotIndexedString
    = QString::fromLatin1("FastInfoset::ErrorCode: Prefix of local name not indexed: ");
const QString FastInfosetEncodedIntegerMaxSizeString
    = QString::fromLatin1("FastInfoset::ErrorCode: Encoded integer more than max size: ");
// Concerns a character absent from the alphabet in use, which may still be a perfectly good XML
// character.
const QString FastInfosetCharacterOutofAlphabetRangeString
    = QString::fromLatin1("FastInfoset::ErrorCode: Character(s) not in restricted alphabet range.");
// Four octets are needed from U+10000 up, which UTF-16 holds as a surrogate pair: D83D DE00 is
// U+1F600 and becomes F0 9F 98 80. Half a pair has no such form.
const QString FastInfosetEncodeCharacterAsUtf8FourByteString
    = QString::fromLatin1("FastInfoset::ErrorCode: Error while encode character as UTF8 4 byte.");
const QString FastInfosetDecodingAIIsString
    = QString::fromLatin1("FastInfoset::ErrorCode: Illegal state when decoding AIIs.");
const QString FastInfosetDecodingEIIString
    = QString::fromLatin1("FastInfoset::ErrorCode: Illegal state when decoding literal qualified name of EII.");
// A prefix or namespace is in scope within the element that declares it and that element's
// descendants.
const QString FastInfosetAIIqNameNotInScopeString
    = QString::fromLatin1("FastInfoset::ErrorCode: Qualified name of AII not in scope.");
const QString FastInfosetQNameOfEIINotInScopeString
    = QString::fromLatin1("FastInfoset::ErrorCode: Qualified name of EII not in scope.");
const QString FastInfosetDecodingAIIValueString
    = QString::fromLatin1("FastInfoset::ErrorCode: Illegal state when decoding AII value.");
const QString FastInfosetIllegalStateStringDecodingEII
    = QString::fromLatin1("FastInfoset::ErrorCode: Illegal state when decoding a child of an EII.");
const QString FastInfosetIllegalStateStringDecodingEIIAfterAIIs
    = QString::fromLatin1("FastInfoset::ErrorCode: Illegal state when decoding EII after the namespace AIIs.");
// XML allows one document type declaration at most.
const QString FastInfosetSecondOccurenceOfDTDIIString
    = QString::fromLatin1("FastInfoset::ErrorCode: A second occurence of a Document Type Declaration II is present.");
const QString FastInfosetProcessingIIWithEncodingAlgorithmString
    = QString::fromLatin1("FastInfoset::ErrorCode: Processing II with encoding algorithm decoding not supported.");
const QString FastInfosetProcessingInstructionIIsNotTerminatedCorrectlyString = QString::fromLatin1(
    "FastInfoset::ErrorCode: Processing instruction IIs of Document Type Declaraion II not terminated correctly.");
// The literal-name counterpart of the surrogate message above, kept apart because the name is
// spelled out here instead of given by index.
const QString FastInfosetQNameMissingNamespaceNameString
    = QString::fromLatin1("FastInfoset::ErrorCode: Literal qualified name with prefix but no namespace name.");
const QString FastInfosetAlgorithmDataCannotBeReportedString = QString::fromLatin1(
    "FastInfoset::ErrorCode: Document contains application-defined encoding algorithm data that cannot be reported.");
const QString FastInfosetURINotPresentString
    = QString::fromLatin1("FastInfoset::ErrorCode: URI not present for encoding algorithm identifier: ");
// The parentheses and event names are plain text, not placeholders, so nothing is to be
// substituted.
const QString FastInfosetGetElementTextExpectTextOnlyString = QString::fromLatin1(
    "FastInfoset::ErrorCode: getElementText() function expects text only element but START_ELEMENT was encountered.");
const QString FastInfosetExpectedStartOrEndString
    = QString::fromLatin1("FastInfoset::ErrorCode: Expected start or end tag.");
const QString FastInfosetInvalidCallingGetAttributeValueString
    = QString::fromLatin1("FastInfoset::ErrorCode: Method getAttributeValue() called in invalid state.");
const QString FastInfosetLocalNameIsEmptyString
    = QString::fromLatin1("FastInfoset::ErrorCode: Local name cannot be empty.");
const QString FastInfosetPrefixIsEmptyString = QString::fromLatin1("FastInfoset::ErrorCode: Prefix cannot be empty.");
const QString FastInfosetNamespaceIsEmptyString
    = QString::fromLatin1("FastInfoset::ErrorCode: Namespace cannot be empty.");
// Ends open for the event type, to be appended as text.
const QString FastInfosetUnexpectedEventString = QString::fromLatin1("FastInfoset::ErrorCode: Unexpected event type: ");
const QString FastInfosetInvalidCallingGetNamespaceCountString
    = QString::fromLatin1("FastInfoset::ErrorCode: Method getNamespaceCount() called in invalid state.");
const QString FastInfosetInvalidCallingGetNamespacePrefixString
    = QString::fromLatin1("FastInfoset::ErrorCode: Method getNamespacePrefix() called in invalid state.");
const QString FastInfosetMustBeOnStartElementString
    = QString::fromLatin1("FastInfoset::ErrorCode: Parser must be on START_ELEMENT to read next text.");
const QString FastInfosetEIInamespaceNameNotTerminatedCorrectlyString
    = QString::fromLatin1("FastInfoset::ErrorCode: Namespace names of EII not terminated correctly.");
const QString FastInfosetAttributeWritingNotAllowedString
    = QString::fromLatin1("FastInfoset::ErrorCode: Current state does not allow attribute writing.");
// An attribute needs a prefix to be in a namespace, since the default namespace does not apply to
// attributes.
const QString FastInfosetURIUnboundString
    = QString::fromLatin1("FastInfoset::ErrorCode: URI is unbound for this attribute: ");
const QString FastInfosetVectorMaxCapacityErrorString
    = QString::fromLatin1("FastInfoset::ErrorCode: Array has reached maximum capacity.");
// Two declarations of one prefix on the same element clash, whatever namespaces they name.
const QString FastInfosetDuplicateNamespaceAttributeString
    = QString::fromLatin1("FastInfoset::ErrorCode: Duplicate namespace attribute entry.");
const QString FastInfosetMaxNumberOfCharactersString
    = QString::fromLatin1("FastInfoset::ErrorCode: Maximum number of characters is reached.");
// Ends in U+ with no space, so the code point's hexadecimal digits must follow directly, as in
// U+0001.
const QString FastInfosetInvalidXMLCharacterString
    = QString::fromLatin1("FastInfoset::ErrorCode: Character not allowed in XML 1.0: U+");
const QString FastInfosetNoOpenElementString
    = QString::fromLatin1("FastInfoset::ErrorCode: There is no open element to end.");
const QString FastInfosetInvalidXMLNameString = QString::fromLatin1("FastInfoset::ErrorCode: Not an XML name: ");
// This and the two messages after it end open for the prefix or declaration at fault.
const QString FastInfosetPrefixUnboundString = QString::fromLatin1("FastInfoset::ErrorCode: Prefix is unbound: ");
const QString FastInfosetPrefixBoundOtherwiseString
    = QString::fromLatin1("FastInfoset::ErrorCode: The element binds the prefix to another namespace: ");
const QString FastInfosetIllegalNamespaceDeclarationString
    = QString::fromLatin1("FastInfoset::ErrorCode: Namespace declaration not allowed: ");
// A Qt device's write() may return fewer octets than it was given, or -1, so success has to be
// judged by the count returned.
const QString FastInfosetDeviceWriteErrorString
    = QString::fromLatin1("FastInfoset::ErrorCode: The device did not take the octets written.");
// A well-formed XML document has exactly one root element, so comments or processing instructions
// alone do not make one.
const QString FastInfosetDocumentWithoutElementString
    = QString::fromLatin1("FastInfoset::ErrorCode: The document ends without an element.");
const QString FastInfosetTerminatorWithoutListString
    = QString::fromLatin1("FastInfoset::ErrorCode: A double terminator ends the document, where nothing is left to end.");
const QString FastInfosetDocumentStartedString
    = QString::fromLatin1("FastInfoset::ErrorCode: The document has already started.");

// This and the numeric constants below are constant-initialised, so unlike the strings above they
// can be read during the load-time initialisation of other sources.
const unsigned char cFastInfosetBinaryHeader[4] = { 0xE0, 0x00, 0x00, 0x01 };

// Exact in binary, so products with powers of two have no rounding: 64 * 0.75 is 48.
const float FastInfosetHashDefaultLoadFactorConst = 0.75f;

// These three arrays have six entries each, with the same index meant for the same role. The last
// entry here is -1, where the others have 48 and 24.
const int FastInfosetOctetInteger2ndBitValuesArray[6] = { 64, 8256, 1048576, 64, 96, -1 };
const int FastInfosetOctetInteger3rdBitValuesArray[6] = { 32, 2080, 526368, 32, 40, 48 };
const int FastInfosetOctetInteger4thBitValuesArray[6] = { 16, 1040, 263184, 16, 20, 24 };

// In each of these three arrays the second entry is the first plus 256, the number of values an
// octet can take: 65 and 321, 9 and 265, 3 and 259. A change to one of the pair must keep that
// distance.
const int FastInfosetOctetStringLength2ndBitValuesArray[4] = { 65, 321, 64, 96 };
const int FastInfosetOctetStringLength5ndBitValuesArray[4] = { 9, 265, 8, 12 };
const int FastInfosetOctetStringLength7ndBitValuesArray[4] = { 3, 259, 2, 3 };

// The string is built on the first call, guarded against concurrent first calls, so this works
// even before the strings above are built. Callers can keep the reference, since it names the same
// object until the program exits.
const QString &emptyXMLString()
{
    static const QString empty;
    return empty;
}
