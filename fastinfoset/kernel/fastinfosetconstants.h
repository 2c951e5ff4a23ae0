// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETCONSTANTS_H
#define FASTINFOSETCONSTANTS_H

#include <QtCore/qstring.h>
#include <ZarvelFastInfoset/zarvelfastinfoset_global.h>

#include <cstddef>

// Fixed names of the XML and xmlns namespaces.
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfoseXMLNamespacePrefixConst;
// Only declared here: every unit that includes the header refers to one shared object defined
// elsewhere. A global in another unit must not read it in its own constructor, since C++ does not
// fix the order in which globals of different units are initialised.
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfoseXMLNamespaceNameConst;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfoseXMLNSNamespacePrefixConst;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfoseXMLNSNamespaceNameConst;
ZARVEL_FASTINFOSET_EXPORT extern const QString UTF8;
ZARVEL_FASTINFOSET_EXPORT extern const QString UTF16BE;

// Lengths of the fixed names, terminating zero included.
inline constexpr int FastInfoseXMLNamespacePrefixLengthConst = 4;
// 36 characters plus the terminating zero. The count is kept apart from the string itself, so a
// copy bounded by it must be adjusted whenever the text changes.
inline constexpr int FastInfoseXMLNamespaceNameLengthConst = 37;
inline constexpr int FastInfoseXMLNSNamespacePrefixLengthConst = 6;
// 29 characters plus the terminating zero; the trailing slash of the namespace name is one of the
// 29.
inline constexpr int FastInfoseXMLNSNamespaceNameLengthConst = 30;

// Identification and version octets, and the XML declarations a reader accepts before them.
ZARVEL_FASTINFOSET_EXPORT extern const unsigned char cFastInfosetBinaryHeader[4];
// The bound belongs to the declared type, so the definition must keep exactly nine elements, and a
// loop here can take its limit from the array instead of repeating the number.
ZARVEL_FASTINFOSET_EXPORT extern const QString cFastInfosetDeclValuesArray[9];

// The two built-in restricted alphabets; each unit keeps its own copy.
inline constexpr int FastInfosetRestrictedAlphabetNumericCharactersIndex = 0;
// Doubles as the position in the array below, so the index and the order of the two strings have
// to change together.
inline constexpr int FastInfosetRestrictedAlphabetDateTimeCharactersIndex = 1;
// A character's position is the number written for it: in the first string '7' is 7, '-' is 10 and
// the space is 14. Reordering the characters would therefore change the meaning of encoded
// documents. Both strings hold 15 characters, so a character takes four bits and the value 15
// stays free to serve as filler when an odd count leaves half an octet. Being static, the array is
// initialised before globals defined later in the same unit.
static const QString FastInfosetBuiltInRestrictedAlphabets[2]
    = { QString::fromLatin1("0123456789-+.E "), QString::fromLatin1("0123456789-:TZ ") };

// Table limits.
inline constexpr int FastInfosetHashDefaultCapacityConst = 16;
ZARVEL_FASTINFOSET_EXPORT extern const float FastInfosetHashDefaultLoadFactorConst;
// This is 2 to the power 20, the same bound as the largest encodable integer further down. Raising
// it alone would let a table hand out indexes that the integer forms cannot carry.
inline constexpr int FastInfosetHashMaxCapacityConst = 1048576;
// Negative, so it cannot collide with a zero-based table index. Test for it before using a lookup
// result as an index.
inline constexpr int FastInfosetInvalidHashEntryConst = -1;
inline constexpr int FastInfosetValueVectorDefaultCapacityConst = 10;
// The largest 32-bit signed int. Compare against it before growing, because adding to or doubling
// an int near this value overflows.
inline constexpr int FastInfosetValueVectorMaxCapacityConst = 2147483647;
// The most a vocabulary kept for the thread's next coder may hold (octets).
// A document of some 100,000 distinct short texts (2.5 MB of numbers as
// text) leaves 16-20 MB, most of it the two slot arrays of its chunk table;
// made anew for every such document, those faulted their pages in again
// whenever the C library had handed them back, and the write took up to
// three times as long.
inline constexpr std::size_t FastInfosetSpareVocabularyLimitConst = std::size_t(32) << 20;
// The most slots an encoder's table starts a document with, taken from the
// entries of the document before.
inline constexpr std::size_t FastInfosetHashStartSlotLimitConst = std::size_t(1) << 16;

// Identifier ranges of encoding algorithms and restricted alphabets.
inline constexpr int FastInfosetEncodingAlgorithmBuiltinEndConst = 9;
// The built-in range ends at 9 inclusive, which leaves 10 to 31 in neither range. A check has to
// treat that gap separately: "greater than 9" does not yet mean an application algorithm.
inline constexpr int FastInfosetEncodingAlgorithmApplicationStartConst = 32;
// Identifiers travel in eight bits, so 255 is the highest that can be written.
inline constexpr int FastInfosetEncodingAlgorithmApplicationMaxConst = 255;
// Inclusive, and equal to the last position in FastInfosetBuiltInRestrictedAlphabets. Identifiers
// 2 to 31 name no alphabet and must not be used to index that array.
inline constexpr int FastInfosetRestrictedAlphabetBuiltinEndConst = 1;
inline constexpr int FastInfosetRestrictedAlphabetApplicationStartConst = 32;
inline constexpr int FastInfosetRestrictedAlphabetApplicationMaxConst = 255;

// Terminators.
inline constexpr int FastInfosetTerminatorFlag = 0xF0;
// Two four-bit terminators in one octet: 1111 in the high half closes one item and 1111 in the low
// half closes the one around it. A reader that meets 0xFF has to end two levels, whereas 0xF0 ends
// one.
inline constexpr int FastInfosetDoubleTerminatorFlag = 0xFF;

// Document information octet.
inline constexpr int FastInfosetDocumentVersionFlagConst = 0x01;
inline constexpr int FastInfosetDocumentStandaloneFlagConst = 0x02;
inline constexpr int FastInfosetDocumentCharacterEncodingSchemeConst = 0x04;
inline constexpr int FastInfosetDocumentUnparsedEntitiesFlagConst = 0x08;
inline constexpr int FastInfosetDocumentNotationsFlagConst = 0x10;
// The optional parts follow the octet in order from the highest flag to the lowest, so a reader
// tests 0x40 first and 0x01 last. An octet of 0x22, for example, announces an initial vocabulary
// and then a standalone value.
inline constexpr int FastInfosetDocumentInitialVocabularyFlagConst = 0x20;
// The highest flag in use. The seven flags together make 0x7F, so the top bit stays clear.
inline constexpr int FastInfosetDocumentAdditionalDataFlagConst = 0x40;

// Initial vocabulary presence bits, first and second octet.
inline constexpr int FastInfosetInitialVocabularyExternalVocabularyFlagConst = 0x10;
inline constexpr int FastInfosetInitialVocabularyRestrictedAlphabetsFlagConst = 0x08;
inline constexpr int FastInfosetInitialVocabularyEncodingAlgorithmsFlagConst = 0x04;
inline constexpr int FastInfosetInitialVocabularyPrefixesFlagConst = 0x02;
// Last of the five bits in the first octet; its upper three bits are padding. The tables follow in
// flag order, running through this octet and then the second.
inline constexpr int FastInfosetInitialVocabularyNamespaceNamesFlagConst = 0x01;
// From here on the bits belong to the second octet and reuse values of the first: 0x10 means an
// external vocabulary there but attribute values here. Each flag must be tested against its own
// octet.
inline constexpr int FastInfosetInitialVocabularyLocalNamesFlagConst = 0x80;
inline constexpr int FastInfosetInitialVocabularyOtherNCNamesFlagConst = 0x40;
inline constexpr int FastInfosetInitialVocabularyOtherUrisFlagConst = 0x20;
inline constexpr int FastInfosetInitialVocabularyAttributeValuesFlagConst = 0x10;
inline constexpr int FastInfosetInitialVocabularyContentCharacterChunksFlagConst = 0x08;
inline constexpr int FastInfosetInitialVocabularyOtherStringsFlagConst = 0x04;
inline constexpr int FastInfosetInitialVocabularyElementNameSurrogatesFlagConst = 0x02;
inline constexpr int FastInfosetInitialVocabularyAttributeNameSurrogatesFlagConst = 0x01;

// Item identification octets and their bits.
inline constexpr int FastInfosetElementConst = 0x00;
// Combined with any of the element forms, since it lies outside the six bits that hold the name or
// the namespace marker. 0x7C is an element with attributes and a literal name.
inline constexpr int FastInfosetElementAttrFlagConst = 0x40;
// Shares its bits with the literal name marker below, so a plain non-zero test cannot tell them
// apart. Masking with 0x3C and comparing does: 0x38 means namespace declarations come first, 0x3C
// a literal name.
inline constexpr int FastInfosetElementNamespacesFlagConst = 0x38;
inline constexpr int FastInfosetElementLiteralQNameFlagConst = 0x3C;
// An attribute name starts one bit earlier than an element name, hence a different marker. The low
// two bits remain for prefix and namespace name, so 0x7B has both.
inline constexpr int FastInfosetAttrLiteralQNameFlagConst = 0x78;
inline constexpr int FastInfosetNamespaceAttrConst = 0xCC;
// Clears the two presence bits before the comparison, so 0xCC to 0xCF all match. For 0xCF, masking
// gives 0xCC, and the low bits 3 say that prefix and name both follow.
inline constexpr int FastInfosetNamespaceAttrMaskConst = 0xFC;
inline constexpr int FastInfosetNamespaceAttrPrefixConst = 0x02;
// Without the prefix bit, as in 0xCD, the declaration sets the default namespace; with neither
// bit, 0xCC, it removes the default.
inline constexpr int FastInfosetNamespaceAttrNameConst = 0x01;
inline constexpr int FastInfosetNamespaceAttrPrefixNameMaskConst = 0x03;
inline constexpr int FastInfosetLiteralQNamePrefixFlagConst = 0x02;
inline constexpr int FastInfosetLiteralQNameNamespaceNameFlagConst = 0x01;
// Selects both presence bits at once. Of the four results, 2 is not a legal name, because a prefix
// requires a namespace name.
inline constexpr int FastInfosetLiteralQNamePrefixNamespaceNameMaskConst = 0x03;
inline constexpr int FastInfosetCharacterChunkConst = 0x80;
// Tells the reader to append the text to its table. Writer and reader must both obey it, or every
// later index into that table points at the wrong entry.
inline constexpr int FastInfosetCharacterChunkAddToTableFlagConst = 0x10;
inline constexpr int FastInfosetCharacterChunkUtf8FlagConst = 0x00;
inline constexpr int FastInfosetCharacterChunkUtf16FlagConst = 0x04;
inline constexpr int FastInfosetCharacterChunkRestrictedAlphabetFlagConst = 0x08;
// The format is a two-bit number, not two flags: 0x0C contains both 0x04 and 0x08. Mask with 0x0C
// and compare. The two bits below it start the length, in the seventh-bit form; 0x92 is thus a
// UTF-8 chunk to be added to the table whose length continues in the next octet.
inline constexpr int FastInfosetCharacterChunkEncodingAlgorithmFlagConst = 0x0C;
inline constexpr int FastInfosetNIStringAddToTableFlagConst = 0x40;
inline constexpr int FastInfosetNIStringUtf8FlagConst = 0x00;
inline constexpr int FastInfosetNIStringUtf16FlagConst = 0x10;
// The eight-bit alphabet identifier follows directly and straddles two octets, four bits in each.
// The length then starts on the fifth bit of the second octet.
inline constexpr int FastInfosetNIStringRestrictedAlphabetFlagConst = 0x20;
// Again a two-bit number, so mask with 0x30 and compare. The low four bits start the length in the
// fifth-bit form: 0x44 is UTF-8 text of five octets that is added to the table.
inline constexpr int FastInfosetNIStringEncodingAlgorithmFlagConst = 0x30;
inline constexpr int FastInfosetProcessingInstructionConst = 0xE1;
// No presence bits here, so the whole octet has to match.
inline constexpr int FastInfosetProcessingInstructionMaskConst = 0xFF;
inline constexpr int FastInfosetCommentConst = 0xE2;
inline constexpr int FastInfosetCommentMaskConst = 0xFF;
inline constexpr int FastInfosetDocumentTypeDeclConst = 0xC4;
// Leaves the two identifier bits out of the comparison: 0xC4 to 0xC7 match. The entity reference
// takes 0xC8 to 0xCB and the namespace attribute 0xCC to 0xCF, so a wider mask-out would merge
// neighbouring kinds.
inline constexpr int FastInfosetDocumentTypeDeclMaskConst = 0xFC;
inline constexpr int FastInfosetDocumentTypeSystemIdFlagConst = 0x02;
inline constexpr int FastInfosetDocumentTypePublicIdFlagConst = 0x01;
inline constexpr int FastInfosetUnexpandedEntityRefConst = 0xC8;
inline constexpr int FastInfosetUnexpandedEntityRefMaskConst = 0xFC;
inline constexpr int FastInfosetUnexpandedEntitySystemIdFlagConst = 0x02;
inline constexpr int FastInfosetUnexpandedEntityPublicIdFlagConst = 0x01;
inline constexpr int FastInfosetNotationsConst = 0xC0;
inline constexpr int FastInfosetNotationsMaskConst = 0xFC;
inline constexpr int FastInfosetNotationsSystemIdentifierFlagConst = 0x02;
inline constexpr int FastInfosetNotationsPublicIdentifierFlagConst = 0x01;
inline constexpr int FastInfosetUnparsedEntitiesConst = 0xD0;
// Only one bit is optional, unlike the notation mask, because an unparsed entity always carries
// its system identifier. 0xD0 and 0xD1 match.
inline constexpr int FastInfosetUnparsedEntitiesMaskConst = 0xFE;
inline constexpr int FastInfosetUnparsedEntitiesPublicIdentifierFlagConst = 0x01;
inline constexpr int FastInfosetNameSurrogatePrefixFlagConst = 0x02;
inline constexpr int FastInfosetNameSurrogateNameFlagConst = 0x01;

// Integers starting on the second, third and fourth bit of an octet.
inline constexpr int FastInfosetOctetInteger2ndBitSmallLimitConst = 64;
// An exclusive limit: 64 values fit the small form, and the medium form adds 13 bits, 64 + 8192 =
// 8256. The medium form stores the distance from 64, so 1000 becomes 936, or 0x3A8, written as
// 0x43 0xA8.
inline constexpr int FastInfosetOctetInteger2ndBitMediumLimitConst = 8256;
// The large form has 20 bits counted from 8256 and could reach further, but the range is cut off
// at 2 to the power 20.
inline constexpr int FastInfosetOctetInteger2ndBitLargeLimitConst = 1048576;
inline constexpr int FastInfosetOctetInteger2ndBitMediumFlagConst = 0x40;
// Includes the medium flag's bit, so test for 0x60 first or compare under the mask 0x60. The value
// 10000 leaves 1744 after subtracting 8256 and is written as 0x60 0x06 0xD0.
inline constexpr int FastInfosetOctetInteger2ndBitLargeFlagConst = 0x60;
inline constexpr int FastInfosetOctetInteger2ndBitSmallMaskConst = 0x3F;
inline constexpr int FastInfosetOctetInteger2ndBitMediumMaskConst = 0x1F;
inline constexpr int FastInfosetOctetInteger2ndBitLargeMaskConst = 0x0F;
ZARVEL_FASTINFOSET_EXPORT extern const int FastInfosetOctetInteger2ndBitValuesArray[6];
inline constexpr int FastInfosetOctetInteger3rdBitSmallLimitConst = 32;
// 32 values of the small form plus 11 bits, three in the first octet and eight in the next: 32 +
// 2048.
inline constexpr int FastInfosetOctetInteger3rdBitMediumLimitConst = 2080;
// Adds 19 bits to the medium range: 2080 + 524288. Larger values need the fourth form.
inline constexpr int FastInfosetOctetInteger3rdBitLargeLimitConst = 526368;
inline constexpr int FastInfosetOctetInteger3rdBitMediumFlagConst = 0x20;
// Every longer form has the bit 0x20 set, so the form is found by comparing under 0x38. The value
// 3000 leaves 920 after subtracting 2080 and is written as 0x28 0x03 0x98.
inline constexpr int FastInfosetOctetInteger3rdBitLargeFlagConst = 0x28;
inline constexpr int FastInfosetOctetInteger3rdBitLargeLargeFlagConst = 0x30;
inline constexpr int FastInfosetOctetInteger3thBitSmallMaskConst = 0x1F;
inline constexpr int FastInfosetOctetInteger3rdBitMediumMaskConst = 0x07;
inline constexpr int FastInfosetOctetInteger3rdBitLargeMaskConst = 0x07;
// Applies to the second octet, not to the one with the flag: the first is 0x30 alone, and then
// come four bits and two full octets, 20 bits in all.
inline constexpr int FastInfosetOctetInteger3rdBitLargeLargeMaskConst = 0x0F;
ZARVEL_FASTINFOSET_EXPORT extern const int FastInfosetOctetInteger3rdBitValuesArray[6];
inline constexpr int FastInfosetOctetInteger4thBitSmallLimitConst = 16;
// 16 small values plus ten bits, two of them in the first octet: 16 + 1024.
inline constexpr int FastInfosetOctetInteger4thBitMediumLimitConst = 1040;
// 1040 + 262144, the second term being the 18 bits of the large form.
inline constexpr int FastInfosetOctetInteger4thBitLargeLimitConst = 263184;
inline constexpr int FastInfosetOctetInteger4thBitMediumFlagConst = 0x10;
// Bit 0x10 is set in all longer forms, so compare under 0x1C to separate 0x10, 0x14 and 0x18.
inline constexpr int FastInfosetOctetInteger4thBitLargeFlagConst = 0x14;
inline constexpr int FastInfosetOctetInteger4thBitLargeLargeFlagConst = 0x18;
inline constexpr int FastInfosetOctetInteger4thBitSmallMaskConst = 0x0F;
inline constexpr int FastInfosetOctetInteger4thBitMediumMaskConst = 0x03;
inline constexpr int FastInfosetOctetInteger4thBitLargeMaskConst = 0x03;
ZARVEL_FASTINFOSET_EXPORT extern const int FastInfosetOctetInteger4thBitValuesArray[6];
// Positions in the six-element arrays, not limits or flags themselves: limits sit in slots 0 to 2
// and flags in 3 to 5.
inline constexpr int FastInfosetOctetIntegerSmallLimitConst = 0;
inline constexpr int FastInfosetOctetIntegerMediumLimitConst = 1;
inline constexpr int FastInfosetOctetIntegerLargeLimitConst = 2;
inline constexpr int FastInfosetOctetIntegerMediumFlagConst = 3;
inline constexpr int FastInfosetOctetIntegerLargeFlagConst = 4;
inline constexpr int FastInfosetOctetIntegerLargeLargeFlagConst = 5;
inline constexpr int FastInfosetOctetIntegerMaxSize = 1048576;

// Lengths of non-empty octet strings starting on the second, fifth and seventh bit.
inline constexpr int FastInfosetOctetStringLength2ndBitSmallLimitConst = 65;
// Limits are exclusive and count from length 1, as empty strings are not encoded. Lengths 65 to
// 320 use one further octet holding the length minus 65, so 100 is written as 0x40 0x23.
inline constexpr int FastInfosetOctetStringLength2ndBitMediumLimitConst = 321;
inline constexpr int FastInfosetOctetStringLength2ndBitMediumFlagConst = 0x40;
// The large form stores the length minus 321 in four further octets. Its flag includes the medium
// flag's bit, so check it first.
inline constexpr int FastInfosetOctetStringLength2ndBitLargeFlagConst = 0x60;
inline constexpr int FastInfosetOctetStringLength2ndBitSmallMaskConst = 0x1F;
ZARVEL_FASTINFOSET_EXPORT extern const int FastInfosetOctetStringLength2ndBitValuesArray[4];
inline constexpr int FastInfosetOctetStringLength5ndBitSmallLimitConst = 9;
// 9 + 256. Lengths 1 to 8 fit in three bits as the length minus 1; 20 is written as 0x08 0x0B in
// the low bits and the next octet.
inline constexpr int FastInfosetOctetStringLength5ndBitMediumLimitConst = 265;
inline constexpr int FastInfosetOctetStringLength5ndBitMediumFlagConst = 0x08;
inline constexpr int FastInfosetOctetStringLength5ndBitLargeFlagConst = 0x0C;
inline constexpr int FastInfosetOctetStringLength5ndBitSmallMaskConst = 0x07;
ZARVEL_FASTINFOSET_EXPORT extern const int FastInfosetOctetStringLength5ndBitValuesArray[4];
inline constexpr int FastInfosetOctetStringLength7ndBitSmallLimitConst = 3;
// 3 + 256. Just one bit is left for the small form, which therefore covers only lengths 1 and 2.
inline constexpr int FastInfosetOctetStringLength7ndBitMediumLimitConst = 259;
inline constexpr int FastInfosetOctetStringLength7ndBitMediumFlagConst = 0x02;
// All values of the two bits are taken: 0 and 1 are the lengths 1 and 2, 2 is the medium form and
// 3 the large one. Compare the full two bits, since 0x03 also passes a test for 0x02.
inline constexpr int FastInfosetOctetStringLength7ndBitLargeFlagConst = 0x03;
inline constexpr int FastInfosetOctetStringLength7ndBitSmallMaskConst = 0x01;
ZARVEL_FASTINFOSET_EXPORT extern const int FastInfosetOctetStringLength7ndBitValuesArray[4];
// Positions in the four-element length arrays. They are not interchangeable with the integer
// positions above: slot 2 is a flag here but a limit there.
inline constexpr int FastInfosetOctetStringLengthSmallLimitConst = 0;
inline constexpr int FastInfosetOctetStringLengthMediumLimitConst = 1;
inline constexpr int FastInfosetOctetStringLengthMediumFlagConst = 2;
inline constexpr int FastInfosetOctetStringLengthLargeFlagConst = 3;
// 2 to the power 32 does not fit a 32-bit int, so lengths must be compared with it in 64-bit
// arithmetic.
inline constexpr qint64 FastInfosetOctetStringMaxLengthConst = Q_INT64_C(4294967296);

// Message texts of the codec's exceptions.
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetDuplicateAttributeString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetAlphabetMustContain2orMoreCharsString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetUnknownErrorString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetIllegalStateString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetDecodingNonIdentifyingString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetAlphabetNotTerminatedCorrectlyString;
// The spelling is part of the exported symbol. Changing it means changing the definition and every
// user along with it, and breaks binaries already linked against the library.
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetUnexpecetedEOFString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetOptinalValuesString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetExternalVocabularyNotRegisteredString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetNoExternalVocabulariesString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetMissingNamespaceString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetIIsNotTerminatedCorrectlyString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetUnparsedEntitiesString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetDecodingNotSupportedString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetDecodingOctetsErrorString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetDecodingIdentifyingString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetDecodingIdentifyingStringForPrefix;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetDecodingNonEmptyOctetString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetDecodingIndexOnSecondBitErrorString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetUTF8EncodedString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetUTF8EncodedNCNameString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetDecodingForNamespaceNameString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetIllegalNamespaceNameString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetDeliminatorTooSmallString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetMissingNamespaceStringName;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetWrongNamespaceNameString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetNamespaceXMLNSBoundToPrefixErrorString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetPrefixIllegalString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetNamespaceWithoutPrefixString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetPrefixXMLNSBoundToNamespaceErrorString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetAlphabetNotPresentErrorString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetAlphabetIdentifiersReservedString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetNotFIDocumentErrorString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetInvalidCallingGetPITargetString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetInvalidCallingGetPIDataString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetEncodingAlgorithmURIErrorString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetCDATAEncodingIsNotSupportedString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetCommentIIAlgorithmNotSupportedString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetInvalidUUIDString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetEncodingLengthErrorString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetUnusedBits4String;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetUnusedBits8String;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetLengthNotMultipleOfUUIDString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetUnsupportedBuiltInAlgorithmString;
// The range in the name follows from the built-in end 9 and the application start 32 above; moving
// either constant makes the name outdated.
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetIdentifiers10to31ReservedString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetRestrictedAlphabetNotPresentString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetNamespaceURINotIndexedString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetPrefixNotIndexedString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetEncodedIntegerMaxSizeString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetCharacterOutofAlphabetRangeString;
// Four-byte UTF-8 is for characters above U+FFFF, which a QString holds as two units, a surrogate
// pair. Code that walks the string has to take both together.
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetEncodeCharacterAsUtf8FourByteString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetDecodingAIIsString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetDecodingEIIString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetAIIqNameNotInScopeString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetQNameOfEIINotInScopeString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetDecodingAIIValueString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetIllegalStateStringDecodingEII;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetIllegalStateStringDecodingEIIAfterAIIs;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetSecondOccurenceOfDTDIIString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetProcessingIIWithEncodingAlgorithmString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetProcessingInstructionIIsNotTerminatedCorrectlyString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetQNameMissingNamespaceNameString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetAlgorithmDataCannotBeReportedString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetURINotPresentString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetGetElementTextExpectTextOnlyString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetExpectedStartOrEndString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetInvalidCallingGetAttributeValueString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetLocalNameIsEmptyString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetPrefixIsEmptyString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetNamespaceIsEmptyString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetUnexpectedEventString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetInvalidCallingGetNamespaceCountString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetInvalidCallingGetNamespacePrefixString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetMustBeOnStartElementString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetEIInamespaceNameNotTerminatedCorrectlyString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetAttributeWritingNotAllowedString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetURIUnboundString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetVectorMaxCapacityErrorString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetDuplicateNamespaceAttributeString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetMaxNumberOfCharactersString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetInvalidXMLCharacterString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetNoOpenElementString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetInvalidXMLNameString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetPrefixUnboundString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetPrefixBoundOtherwiseString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetIllegalNamespaceDeclarationString;
ZARVEL_FASTINFOSET_EXPORT extern const QString FastInfosetDeviceWriteErrorString;

// The shared empty string that lookups return when nothing matches.
ZARVEL_FASTINFOSET_EXPORT const QString &emptyXMLString();

#endif // FASTINFOSETCONSTANTS_H
