// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include <fastinfosetconstants.h>
#include <fastinfosetexception_p.h>

#include <memory>

namespace
{
// Pins down the exported Fast Infoset constants and the exception classes by comparing them with
// literal copies kept here. Two tables carry most of the checks: messageRows feeds messages_data
// and messageCount, and intRows feeds integers_data, from which QtTest runs messages and integers
// once per row. The remaining slots handle arrays, strings, the header bytes and the behaviour of
// exceptions when built, cloned and thrown. Both tables are constant and the slots share no other
// state, so they can run in any order. Changing a constant on purpose means changing its copy here
// as well.
struct MessageRow
{
    const char *name;
    // Held as a pointer because the table is initialised at namespace scope: taking an address
    // does not need the string to have been constructed yet, whereas copying it could read a
    // string from another source file too early. It is first dereferenced when the tests run. The
    // row does not own the string.
    const QString *value;
    // Written out in full rather than built from the constant, since a text taken from the
    // constant could not reveal a change. It is converted as Latin-1 for the comparison.
    const char *text;
};

// Every exported message, in definition order, with the text it must carry.
const MessageRow messageRows[] = {
    { "FastInfosetDuplicateAttributeString", &FastInfosetDuplicateAttributeString,
      "FastInfoset::ErrorCode: Duplicate attribute present." },
    { "FastInfosetAlphabetMustContain2orMoreCharsString", &FastInfosetAlphabetMustContain2orMoreCharsString,
      "FastInfoset::ErrorCode: Restricted Alphabet must contain 2 or more characters." },
    { "FastInfosetUnknownErrorString", &FastInfosetUnknownErrorString, "FastInfoset::ErrorCode: Unknown error." },
    { "FastInfosetIllegalStateString", &FastInfosetIllegalStateString,
      "FastInfoset::ErrorCode: Illegal state for decoding of EncodedCharacterString." },
    { "FastInfosetDecodingNonIdentifyingString", &FastInfosetDecodingNonIdentifyingString,
      "FastInfoset::ErrorCode: Illegal state when decoding non identifying string." },
    { "FastInfosetAlphabetNotTerminatedCorrectlyString", &FastInfosetAlphabetNotTerminatedCorrectlyString,
      "FastInfoset::ErrorCode: Restricted alphabet incorrectly terminated." },
    { "FastInfosetUnexpecetedEOFString", &FastInfosetUnexpecetedEOFString,
      "FastInfoset::ErrorCode: Unexpeceted EOF error." },
    { "FastInfosetOptinalValuesString", &FastInfosetOptinalValuesString,
      "FastInfoset::ErrorCode: Optional values (other than initial vocabulary) of DII not supported." },
    { "FastInfosetExternalVocabularyNotRegisteredString", &FastInfosetExternalVocabularyNotRegisteredString,
      "FastInfoset::ErrorCode: External vocabulary referenced by URI is not registered: " },
    { "FastInfosetNoExternalVocabulariesString", &FastInfosetNoExternalVocabulariesString,
      "FastInfoset::ErrorCode: No external vocabularies registered." },
    { "FastInfosetMissingNamespaceString", &FastInfosetMissingNamespaceString,
      "FastInfoset::ErrorCode: Name surrogate prefix is present when namespace name is absent." },
    { "FastInfosetIIsNotTerminatedCorrectlyString", &FastInfosetIIsNotTerminatedCorrectlyString,
      "FastInfoset::ErrorCode: Notation IIs not terminated correctly." },
    { "FastInfosetUnparsedEntitiesString", &FastInfosetUnparsedEntitiesString,
      "FastInfoset::ErrorCode: Unparsed entities not terminated correctly." },
    { "FastInfosetDecodingNotSupportedString", &FastInfosetDecodingNotSupportedString,
      "FastInfoset::ErrorCode: Document version with encoding algorithm decoding not supported." },
    { "FastInfosetDecodingOctetsErrorString", &FastInfosetDecodingOctetsErrorString,
      "FastInfoset::ErrorCode: Illegal state when decoding octets." },
    { "FastInfosetDecodingIdentifyingString", &FastInfosetDecodingIdentifyingString,
      "FastInfoset::ErrorCode: Illegal state when decoding identifying string on first bit." },
    { "FastInfosetDecodingIdentifyingStringForPrefix", &FastInfosetDecodingIdentifyingStringForPrefix,
      "FastInfoset::ErrorCode: Illegal state when decoding identifying string for prefix on first bit." },
    { "FastInfosetDecodingNonEmptyOctetString", &FastInfosetDecodingNonEmptyOctetString,
      "FastInfoset::ErrorCode: Illegal state when decoding non empty octet string on second bit." },
    { "FastInfosetDecodingIndexOnSecondBitErrorString", &FastInfosetDecodingIndexOnSecondBitErrorString,
      "FastInfoset::ErrorCode: Illegal state when decoding index on second bit." },
    { "FastInfosetUTF8EncodedString", &FastInfosetUTF8EncodedString,
      "FastInfoset::ErrorCode: Illegal state for UTF-8 encoded string." },
    { "FastInfosetUTF8EncodedNCNameString", &FastInfosetUTF8EncodedNCNameString,
      "FastInfoset::ErrorCode: Illegal state for UTF-8 encoded NCName." },
    { "FastInfosetDecodingForNamespaceNameString", &FastInfosetDecodingForNamespaceNameString,
      "FastInfoset::ErrorCode: Illegal state when decoding identifying string for namespace name on first bit." },
    { "FastInfosetIllegalNamespaceNameString", &FastInfosetIllegalNamespaceNameString,
      "FastInfoset::ErrorCode: The literal identifying string for the 'http://www.w3.org/XML/1998/namespace' namespace "
      "name is illegal." },
    { "FastInfosetDeliminatorTooSmallString", &FastInfosetDeliminatorTooSmallString,
      "FastInfoset::ErrorCode: Length deliminator too small." },
    { "FastInfosetMissingNamespaceStringName", &FastInfosetMissingNamespaceStringName,
      "FastInfoset::ErrorCode: 'xml' prefix without an XML namespace name." },
    { "FastInfosetWrongNamespaceNameString", &FastInfosetWrongNamespaceNameString,
      "FastInfoset::ErrorCode: 'xml' prefix  with a namespace name other than XML namespace name." },
    { "FastInfosetNamespaceXMLNSBoundToPrefixErrorString", &FastInfosetNamespaceXMLNSBoundToPrefixErrorString,
      "FastInfoset::ErrorCode: The namespace 'http://www.w3.org/2000/xmlns/' cannot be bound to any prefix "
      "explicitly." },
    { "FastInfosetPrefixIllegalString", &FastInfosetPrefixIllegalString,
      "FastInfoset::ErrorCode: The literal identifying string for the 'xml' prefix is illegal." },
    { "FastInfosetNamespaceWithoutPrefixString", &FastInfosetNamespaceWithoutPrefixString,
      "FastInfoset::ErrorCode: The XML namespace is not allowed without the XML prefix." },
    { "FastInfosetPrefixXMLNSBoundToNamespaceErrorString", &FastInfosetPrefixXMLNSBoundToNamespaceErrorString,
      "FastInfoset::ErrorCode: The prefix 'xmlns' cannot be bound to any namespace explicitly." },
    { "FastInfosetAlphabetNotPresentErrorString", &FastInfosetAlphabetNotPresentErrorString,
      "FastInfoset::ErrorCode: Restricted alphabet not present for identifier: " },
    { "FastInfosetAlphabetIdentifiersReservedString", &FastInfosetAlphabetIdentifiersReservedString,
      "FastInfoset::ErrorCode: Restricted alphabet identifiers 2 up to and including 31 are reserved for future use." },
    { "FastInfosetNotFIDocumentErrorString", &FastInfosetNotFIDocumentErrorString,
      "FastInfoset::ErrorCode: Input stream is not a fast infoset document." },
    { "FastInfosetInvalidCallingGetPITargetString", &FastInfosetInvalidCallingGetPITargetString,
      "FastInfoset::ErrorCode: Method get PI target called in invalid state." },
    { "FastInfosetInvalidCallingGetPIDataString", &FastInfosetInvalidCallingGetPIDataString,
      "FastInfoset::ErrorCode: Method get PI data called in invalid state." },
    { "FastInfosetEncodingAlgorithmURIErrorString", &FastInfosetEncodingAlgorithmURIErrorString,
      "FastInfoset::ErrorCode: Encoding algorithm URI not a member of the encoding algorithm table." },
    { "FastInfosetCDATAEncodingIsNotSupportedString", &FastInfosetCDATAEncodingIsNotSupportedString,
      "FastInfoset::ErrorCode: CDATA encoding is not supported" },
    { "FastInfosetCommentIIAlgorithmNotSupportedString", &FastInfosetCommentIIAlgorithmNotSupportedString,
      "FastInfoset::ErrorCode: Comment II with encoding algorithm decoding not supported." },
    { "FastInfosetInvalidUUIDString", &FastInfosetInvalidUUIDString, "FastInfoset::ErrorCode: Invalid UUID string: " },
    { "FastInfosetEncodingLengthErrorString", &FastInfosetEncodingLengthErrorString,
      "FastInfoset::ErrorCode: Encoding octet length error." },
    { "FastInfosetUnusedBits4String", &FastInfosetUnusedBits4String,
      "FastInfoset::ErrorCode: The number of unused bits is too large (should be < 4)." },
    { "FastInfosetUnusedBits8String", &FastInfosetUnusedBits8String,
      "FastInfoset::ErrorCode: The number of unused bits is too large (should be < 8)." },
    { "FastInfosetLengthNotMultipleOfUUIDString", &FastInfosetLengthNotMultipleOfUUIDString,
      "FastInfoset::ErrorCode: Length is not a corresponding to the size of the 'UUID' primitive type." },
    { "FastInfosetUnsupportedBuiltInAlgorithmString", &FastInfosetUnsupportedBuiltInAlgorithmString,
      "FastInfoset::ErrorCode: Unsupported built-in encoding algorithm: " },
    { "FastInfosetIdentifiers10to31ReservedString", &FastInfosetIdentifiers10to31ReservedString,
      "FastInfoset::ErrorCode: Encoding algorithm identifiers 10 up to and including 31 are reserved for future use." },
    { "FastInfosetRestrictedAlphabetNotPresentString", &FastInfosetRestrictedAlphabetNotPresentString,
      "FastInfoset::ErrorCode: Restricted alphabet not present in restricted alphabet table." },
    { "FastInfosetNamespaceURINotIndexedString", &FastInfosetNamespaceURINotIndexedString,
      "FastInfoset::ErrorCode: Namespace URI of local name not indexed: " },
    { "FastInfosetPrefixNotIndexedString", &FastInfosetPrefixNotIndexedString,
      "FastInfoset::ErrorCode: Prefix of local name not indexed: " },
    { "FastInfosetEncodedIntegerMaxSizeString", &FastInfosetEncodedIntegerMaxSizeString,
      "FastInfoset::ErrorCode: Encoded integer more than max size: " },
    { "FastInfosetCharacterOutofAlphabetRangeString", &FastInfosetCharacterOutofAlphabetRangeString,
      "FastInfoset::ErrorCode: Character(s) not in restricted alphabet range." },
    { "FastInfosetEncodeCharacterAsUtf8FourByteString", &FastInfosetEncodeCharacterAsUtf8FourByteString,
      "FastInfoset::ErrorCode: Error while encode character as UTF8 4 byte." },
    { "FastInfosetDecodingAIIsString", &FastInfosetDecodingAIIsString,
      "FastInfoset::ErrorCode: Illegal state when decoding AIIs." },
    { "FastInfosetDecodingEIIString", &FastInfosetDecodingEIIString,
      "FastInfoset::ErrorCode: Illegal state when decoding literal qualified name of EII." },
    { "FastInfosetAIIqNameNotInScopeString", &FastInfosetAIIqNameNotInScopeString,
      "FastInfoset::ErrorCode: Qualified name of AII not in scope." },
    { "FastInfosetQNameOfEIINotInScopeString", &FastInfosetQNameOfEIINotInScopeString,
      "FastInfoset::ErrorCode: Qualified name of EII not in scope." },
    { "FastInfosetDecodingAIIValueString", &FastInfosetDecodingAIIValueString,
      "FastInfoset::ErrorCode: Illegal state when decoding AII value." },
    { "FastInfosetIllegalStateStringDecodingEII", &FastInfosetIllegalStateStringDecodingEII,
      "FastInfoset::ErrorCode: Illegal state when decoding a child of an EII." },
    { "FastInfosetIllegalStateStringDecodingEIIAfterAIIs", &FastInfosetIllegalStateStringDecodingEIIAfterAIIs,
      "FastInfoset::ErrorCode: Illegal state when decoding EII after the namespace AIIs." },
    { "FastInfosetSecondOccurenceOfDTDIIString", &FastInfosetSecondOccurenceOfDTDIIString,
      "FastInfoset::ErrorCode: A second occurence of a Document Type Declaration II is present." },
    { "FastInfosetProcessingIIWithEncodingAlgorithmString", &FastInfosetProcessingIIWithEncodingAlgorithmString,
      "FastInfoset::ErrorCode: Processing II with encoding algorithm decoding not supported." },
    { "FastInfosetProcessingInstructionIIsNotTerminatedCorrectlyString",
      &FastInfosetProcessingInstructionIIsNotTerminatedCorrectlyString,
      "FastInfoset::ErrorCode: Processing instruction IIs of Document Type Declaraion II not terminated correctly." },
    { "FastInfosetQNameMissingNamespaceNameString", &FastInfosetQNameMissingNamespaceNameString,
      "FastInfoset::ErrorCode: Literal qualified name with prefix but no namespace name." },
    { "FastInfosetAlgorithmDataCannotBeReportedString", &FastInfosetAlgorithmDataCannotBeReportedString,
      "FastInfoset::ErrorCode: Document contains application-defined encoding algorithm data that cannot be "
      "reported." },
    { "FastInfosetURINotPresentString", &FastInfosetURINotPresentString,
      "FastInfoset::ErrorCode: URI not present for encoding algorithm identifier: " },
    { "FastInfosetGetElementTextExpectTextOnlyString", &FastInfosetGetElementTextExpectTextOnlyString,
      "FastInfoset::ErrorCode: getElementText() function expects text only element but START_ELEMENT was "
      "encountered." },
    { "FastInfosetExpectedStartOrEndString", &FastInfosetExpectedStartOrEndString,
      "FastInfoset::ErrorCode: Expected start or end tag." },
    { "FastInfosetInvalidCallingGetAttributeValueString", &FastInfosetInvalidCallingGetAttributeValueString,
      "FastInfoset::ErrorCode: Method getAttributeValue() called in invalid state." },
    { "FastInfosetLocalNameIsEmptyString", &FastInfosetLocalNameIsEmptyString,
      "FastInfoset::ErrorCode: Local name cannot be empty." },
    { "FastInfosetPrefixIsEmptyString", &FastInfosetPrefixIsEmptyString,
      "FastInfoset::ErrorCode: Prefix cannot be empty." },
    { "FastInfosetNamespaceIsEmptyString", &FastInfosetNamespaceIsEmptyString,
      "FastInfoset::ErrorCode: Namespace cannot be empty." },
    { "FastInfosetUnexpectedEventString", &FastInfosetUnexpectedEventString,
      "FastInfoset::ErrorCode: Unexpected event type: " },
    { "FastInfosetInvalidCallingGetNamespaceCountString", &FastInfosetInvalidCallingGetNamespaceCountString,
      "FastInfoset::ErrorCode: Method getNamespaceCount() called in invalid state." },
    { "FastInfosetInvalidCallingGetNamespacePrefixString", &FastInfosetInvalidCallingGetNamespacePrefixString,
      "FastInfoset::ErrorCode: Method getNamespacePrefix() called in invalid state." },
    { "FastInfosetMustBeOnStartElementString", &FastInfosetMustBeOnStartElementString,
      "FastInfoset::ErrorCode: Parser must be on START_ELEMENT to read next text." },
    { "FastInfosetEIInamespaceNameNotTerminatedCorrectlyString",
      &FastInfosetEIInamespaceNameNotTerminatedCorrectlyString,
      "FastInfoset::ErrorCode: Namespace names of EII not terminated correctly." },
    { "FastInfosetAttributeWritingNotAllowedString", &FastInfosetAttributeWritingNotAllowedString,
      "FastInfoset::ErrorCode: Current state does not allow attribute writing." },
    { "FastInfosetURIUnboundString", &FastInfosetURIUnboundString,
      "FastInfoset::ErrorCode: URI is unbound for this attribute: " },
    { "FastInfosetVectorMaxCapacityErrorString", &FastInfosetVectorMaxCapacityErrorString,
      "FastInfoset::ErrorCode: Array has reached maximum capacity." },
    { "FastInfosetDuplicateNamespaceAttributeString", &FastInfosetDuplicateNamespaceAttributeString,
      "FastInfoset::ErrorCode: Duplicate namespace attribute entry." },
    { "FastInfosetMaxNumberOfCharactersString", &FastInfosetMaxNumberOfCharactersString,
      "FastInfoset::ErrorCode: Maximum number of characters is reached." },
};

// Sets one integer constant beside the number it must have. Both sides are 64 bits wide so that
// one row type serves the small flags and the 2^32 of OctetStringMaxLength alike.
struct IntRow
{
    const char *name;
    // Copied into the row when the table is initialised, unlike MessageRow, which keeps an
    // address. Widening keeps the number, so a flag such as 0xF0 has to arrive as 240 and not as a
    // negative value.
    qint64 value;
    qint64 expected;
};

// A number may occur in several rows, such as 0x10 for both IVExternal and IVAttributeValues, so
// distinctness is not checked here as it is for the messages. The limits can be followed by hand:
// for Int2, 8256 is 64 + 8192; for Int3, 2080 is 32 + 2048 and 526368 is 2080 + 524288; for Int4,
// 1040 is 16 + 1024 and 263184 is 1040 + 262144. The medium length limits lie 256 above the small
// ones: 321 over 65, 265 over 9 and 259 over 3.
const IntRow intRows[] = {
    { "XMLNamespacePrefixLength", FastInfoseXMLNamespacePrefixLengthConst, 4 },
    { "XMLNamespaceNameLength", FastInfoseXMLNamespaceNameLengthConst, 37 },
    { "XMLNSNamespacePrefixLength", FastInfoseXMLNSNamespacePrefixLengthConst, 6 },
    { "XMLNSNamespaceNameLength", FastInfoseXMLNSNamespaceNameLengthConst, 30 },
    { "NumericIndex", FastInfosetRestrictedAlphabetNumericCharactersIndex, 0 },
    { "DateTimeIndex", FastInfosetRestrictedAlphabetDateTimeCharactersIndex, 1 },
    { "HashDefaultCapacity", FastInfosetHashDefaultCapacityConst, 16 },
    { "HashMaxCapacity", FastInfosetHashMaxCapacityConst, 1048576 },
    { "InvalidHashEntry", FastInfosetInvalidHashEntryConst, -1 },
    { "VectorDefaultCapacity", FastInfosetValueVectorDefaultCapacityConst, 10 },
    { "VectorMaxCapacity", FastInfosetValueVectorMaxCapacityConst, 2147483647 },
    { "EncodingAlgorithmBuiltinEnd", FastInfosetEncodingAlgorithmBuiltinEndConst, 9 },
    { "EncodingAlgorithmApplicationStart", FastInfosetEncodingAlgorithmApplicationStartConst, 32 },
    { "EncodingAlgorithmApplicationMax", FastInfosetEncodingAlgorithmApplicationMaxConst, 255 },
    { "RestrictedAlphabetBuiltinEnd", FastInfosetRestrictedAlphabetBuiltinEndConst, 1 },
    { "RestrictedAlphabetApplicationStart", FastInfosetRestrictedAlphabetApplicationStartConst, 32 },
    { "RestrictedAlphabetApplicationMax", FastInfosetRestrictedAlphabetApplicationMaxConst, 255 },
    { "Terminator", FastInfosetTerminatorFlag, 0xF0 },
    { "DoubleTerminator", FastInfosetDoubleTerminatorFlag, 0xFF },
    { "DocVersion", FastInfosetDocumentVersionFlagConst, 0x01 },
    { "DocStandalone", FastInfosetDocumentStandaloneFlagConst, 0x02 },
    { "DocEncodingScheme", FastInfosetDocumentCharacterEncodingSchemeConst, 0x04 },
    { "DocUnparsedEntities", FastInfosetDocumentUnparsedEntitiesFlagConst, 0x08 },
    { "DocNotations", FastInfosetDocumentNotationsFlagConst, 0x10 },
    { "DocInitialVocabulary", FastInfosetDocumentInitialVocabularyFlagConst, 0x20 },
    { "DocAdditionalData", FastInfosetDocumentAdditionalDataFlagConst, 0x40 },
    { "IVExternal", FastInfosetInitialVocabularyExternalVocabularyFlagConst, 0x10 },
    { "IVAlphabets", FastInfosetInitialVocabularyRestrictedAlphabetsFlagConst, 0x08 },
    { "IVAlgorithms", FastInfosetInitialVocabularyEncodingAlgorithmsFlagConst, 0x04 },
    { "IVPrefixes", FastInfosetInitialVocabularyPrefixesFlagConst, 0x02 },
    { "IVNamespaceNames", FastInfosetInitialVocabularyNamespaceNamesFlagConst, 0x01 },
    { "IVLocalNames", FastInfosetInitialVocabularyLocalNamesFlagConst, 0x80 },
    { "IVOtherNCNames", FastInfosetInitialVocabularyOtherNCNamesFlagConst, 0x40 },
    { "IVOtherUris", FastInfosetInitialVocabularyOtherUrisFlagConst, 0x20 },
    { "IVAttributeValues", FastInfosetInitialVocabularyAttributeValuesFlagConst, 0x10 },
    { "IVChunks", FastInfosetInitialVocabularyContentCharacterChunksFlagConst, 0x08 },
    { "IVOtherStrings", FastInfosetInitialVocabularyOtherStringsFlagConst, 0x04 },
    { "IVElementSurrogates", FastInfosetInitialVocabularyElementNameSurrogatesFlagConst, 0x02 },
    { "IVAttributeSurrogates", FastInfosetInitialVocabularyAttributeNameSurrogatesFlagConst, 0x01 },
    { "Element", FastInfosetElementConst, 0x00 },
    { "ElementAttr", FastInfosetElementAttrFlagConst, 0x40 },
    { "ElementNamespaces", FastInfosetElementNamespacesFlagConst, 0x38 },
    { "ElementLiteralQName", FastInfosetElementLiteralQNameFlagConst, 0x3C },
    { "AttrLiteralQName", FastInfosetAttrLiteralQNameFlagConst, 0x78 },
    { "NamespaceAttr", FastInfosetNamespaceAttrConst, 0xCC },
    { "NamespaceAttrMask", FastInfosetNamespaceAttrMaskConst, 0xFC },
    { "NamespaceAttrPrefix", FastInfosetNamespaceAttrPrefixConst, 0x02 },
    { "NamespaceAttrName", FastInfosetNamespaceAttrNameConst, 0x01 },
    { "NamespaceAttrPrefixNameMask", FastInfosetNamespaceAttrPrefixNameMaskConst, 0x03 },
    { "LiteralQNamePrefix", FastInfosetLiteralQNamePrefixFlagConst, 0x02 },
    { "LiteralQNameNamespace", FastInfosetLiteralQNameNamespaceNameFlagConst, 0x01 },
    { "LiteralQNameMask", FastInfosetLiteralQNamePrefixNamespaceNameMaskConst, 0x03 },
    { "Chunk", FastInfosetCharacterChunkConst, 0x80 },
    { "ChunkAddToTable", FastInfosetCharacterChunkAddToTableFlagConst, 0x10 },
    { "ChunkUtf8", FastInfosetCharacterChunkUtf8FlagConst, 0x00 },
    { "ChunkUtf16", FastInfosetCharacterChunkUtf16FlagConst, 0x04 },
    { "ChunkAlphabet", FastInfosetCharacterChunkRestrictedAlphabetFlagConst, 0x08 },
    { "ChunkAlgorithm", FastInfosetCharacterChunkEncodingAlgorithmFlagConst, 0x0C },
    { "NIAddToTable", FastInfosetNIStringAddToTableFlagConst, 0x40 },
    { "NIUtf8", FastInfosetNIStringUtf8FlagConst, 0x00 },
    { "NIUtf16", FastInfosetNIStringUtf16FlagConst, 0x10 },
    { "NIAlphabet", FastInfosetNIStringRestrictedAlphabetFlagConst, 0x20 },
    { "NIAlgorithm", FastInfosetNIStringEncodingAlgorithmFlagConst, 0x30 },
    { "PI", FastInfosetProcessingInstructionConst, 0xE1 },
    { "PIMask", FastInfosetProcessingInstructionMaskConst, 0xFF },
    { "Comment", FastInfosetCommentConst, 0xE2 },
    { "CommentMask", FastInfosetCommentMaskConst, 0xFF },
    { "DocType", FastInfosetDocumentTypeDeclConst, 0xC4 },
    { "DocTypeMask", FastInfosetDocumentTypeDeclMaskConst, 0xFC },
    { "DocTypeSystem", FastInfosetDocumentTypeSystemIdFlagConst, 0x02 },
    { "DocTypePublic", FastInfosetDocumentTypePublicIdFlagConst, 0x01 },
    { "EntityRef", FastInfosetUnexpandedEntityRefConst, 0xC8 },
    { "EntityRefMask", FastInfosetUnexpandedEntityRefMaskConst, 0xFC },
    { "EntitySystem", FastInfosetUnexpandedEntitySystemIdFlagConst, 0x02 },
    { "EntityPublic", FastInfosetUnexpandedEntityPublicIdFlagConst, 0x01 },
    { "Notations", FastInfosetNotationsConst, 0xC0 },
    { "NotationsMask", FastInfosetNotationsMaskConst, 0xFC },
    { "NotationsSystem", FastInfosetNotationsSystemIdentifierFlagConst, 0x02 },
    { "NotationsPublic", FastInfosetNotationsPublicIdentifierFlagConst, 0x01 },
    { "Unparsed", FastInfosetUnparsedEntitiesConst, 0xD0 },
    { "UnparsedMask", FastInfosetUnparsedEntitiesMaskConst, 0xFE },
    { "UnparsedPublic", FastInfosetUnparsedEntitiesPublicIdentifierFlagConst, 0x01 },
    { "SurrogatePrefix", FastInfosetNameSurrogatePrefixFlagConst, 0x02 },
    { "SurrogateName", FastInfosetNameSurrogateNameFlagConst, 0x01 },
    { "Int2Small", FastInfosetOctetInteger2ndBitSmallLimitConst, 64 },
    { "Int2Medium", FastInfosetOctetInteger2ndBitMediumLimitConst, 8256 },
    { "Int2Large", FastInfosetOctetInteger2ndBitLargeLimitConst, 1048576 },
    { "Int2MediumFlag", FastInfosetOctetInteger2ndBitMediumFlagConst, 0x40 },
    { "Int2LargeFlag", FastInfosetOctetInteger2ndBitLargeFlagConst, 0x60 },
    { "Int2SmallMask", FastInfosetOctetInteger2ndBitSmallMaskConst, 0x3F },
    { "Int2MediumMask", FastInfosetOctetInteger2ndBitMediumMaskConst, 0x1F },
    { "Int2LargeMask", FastInfosetOctetInteger2ndBitLargeMaskConst, 0x0F },
    { "Int3Small", FastInfosetOctetInteger3rdBitSmallLimitConst, 32 },
    { "Int3Medium", FastInfosetOctetInteger3rdBitMediumLimitConst, 2080 },
    { "Int3Large", FastInfosetOctetInteger3rdBitLargeLimitConst, 526368 },
    { "Int3MediumFlag", FastInfosetOctetInteger3rdBitMediumFlagConst, 0x20 },
    { "Int3LargeFlag", FastInfosetOctetInteger3rdBitLargeFlagConst, 0x28 },
    { "Int3LargeLargeFlag", FastInfosetOctetInteger3rdBitLargeLargeFlagConst, 0x30 },
    { "Int3SmallMask", FastInfosetOctetInteger3thBitSmallMaskConst, 0x1F },
    { "Int3MediumMask", FastInfosetOctetInteger3rdBitMediumMaskConst, 0x07 },
    { "Int3LargeMask", FastInfosetOctetInteger3rdBitLargeMaskConst, 0x07 },
    { "Int3LargeLargeMask", FastInfosetOctetInteger3rdBitLargeLargeMaskConst, 0x0F },
    { "Int4Small", FastInfosetOctetInteger4thBitSmallLimitConst, 16 },
    { "Int4Medium", FastInfosetOctetInteger4thBitMediumLimitConst, 1040 },
    { "Int4Large", FastInfosetOctetInteger4thBitLargeLimitConst, 263184 },
    { "Int4MediumFlag", FastInfosetOctetInteger4thBitMediumFlagConst, 0x10 },
    { "Int4LargeFlag", FastInfosetOctetInteger4thBitLargeFlagConst, 0x14 },
    { "Int4LargeLargeFlag", FastInfosetOctetInteger4thBitLargeLargeFlagConst, 0x18 },
    { "Int4SmallMask", FastInfosetOctetInteger4thBitSmallMaskConst, 0x0F },
    { "Int4MediumMask", FastInfosetOctetInteger4thBitMediumMaskConst, 0x03 },
    { "Int4LargeMask", FastInfosetOctetInteger4thBitLargeMaskConst, 0x03 },
    { "IntPosSmall", FastInfosetOctetIntegerSmallLimitConst, 0 },
    { "IntPosMedium", FastInfosetOctetIntegerMediumLimitConst, 1 },
    { "IntPosLarge", FastInfosetOctetIntegerLargeLimitConst, 2 },
    { "IntPosMediumFlag", FastInfosetOctetIntegerMediumFlagConst, 3 },
    { "IntPosLargeFlag", FastInfosetOctetIntegerLargeFlagConst, 4 },
    { "IntPosLargeLargeFlag", FastInfosetOctetIntegerLargeLargeFlagConst, 5 },
    { "IntMaxSize", FastInfosetOctetIntegerMaxSize, 1048576 },
    { "Len2Small", FastInfosetOctetStringLength2ndBitSmallLimitConst, 65 },
    { "Len2Medium", FastInfosetOctetStringLength2ndBitMediumLimitConst, 321 },
    { "Len2MediumFlag", FastInfosetOctetStringLength2ndBitMediumFlagConst, 0x40 },
    { "Len2LargeFlag", FastInfosetOctetStringLength2ndBitLargeFlagConst, 0x60 },
    { "Len2SmallMask", FastInfosetOctetStringLength2ndBitSmallMaskConst, 0x1F },
    { "Len5Small", FastInfosetOctetStringLength5ndBitSmallLimitConst, 9 },
    { "Len5Medium", FastInfosetOctetStringLength5ndBitMediumLimitConst, 265 },
    { "Len5MediumFlag", FastInfosetOctetStringLength5ndBitMediumFlagConst, 0x08 },
    { "Len5LargeFlag", FastInfosetOctetStringLength5ndBitLargeFlagConst, 0x0C },
    { "Len5SmallMask", FastInfosetOctetStringLength5ndBitSmallMaskConst, 0x07 },
    { "Len7Small", FastInfosetOctetStringLength7ndBitSmallLimitConst, 3 },
    { "Len7Medium", FastInfosetOctetStringLength7ndBitMediumLimitConst, 259 },
    { "Len7MediumFlag", FastInfosetOctetStringLength7ndBitMediumFlagConst, 0x02 },
    { "Len7LargeFlag", FastInfosetOctetStringLength7ndBitLargeFlagConst, 0x03 },
    { "Len7SmallMask", FastInfosetOctetStringLength7ndBitSmallMaskConst, 0x01 },
    { "LenPosSmall", FastInfosetOctetStringLengthSmallLimitConst, 0 },
    { "LenPosMedium", FastInfosetOctetStringLengthMediumLimitConst, 1 },
    { "LenPosMediumFlag", FastInfosetOctetStringLengthMediumFlagConst, 2 },
    { "LenPosLargeFlag", FastInfosetOctetStringLengthLargeFlagConst, 3 },
    { "OctetStringMaxLength", FastInfosetOctetStringMaxLengthConst, Q_INT64_C(4294967296) },
};

// Turns a plain int array into a list, because QCOMPARE on lists compares the contents and reports
// the first index that differs. The pointer carries no length, so count must not exceed the real
// array size: the callers pass 6 for the integer arrays and 4 for the length arrays.
QList<int> toList(const int *values, int count)
{
    return QList<int>(values, values + count);
}
} // namespace

// QtTest finds the tests through the meta-object, which is why they are private slots of a
// Q_OBJECT class. messages, integers and exceptionKinds have a partner ending in _data that fills
// their rows; the other tests run once. A failed QCOMPARE or QVERIFY returns from the slot at
// once, so the checks after it in the same slot are not reached.
class tst_FastInfosetConstants : public QObject
{
    Q_OBJECT

private slots:
    void messages_data();
    void messages();
    void messageCount();
    void integers_data();
    void integers();
    void valueArrays();
    void fixedStrings();
    void declarations();
    void header();
    void alphabets();
    void emptyString();
    void exceptionKinds_data();
    void exceptionKinds();
    void cloneIsPlainException();
    void throwAndCatchThroughBase();
};

// Copies the message table into QtTest rows. The pointers are followed here, when main is already
// running and the strings at namespace scope have been constructed.
void tst_FastInfosetConstants::messages_data()
{
    // The column names and types must match the QFETCH lines in messages, since the lookup is by
    // name at run time and a mismatch is not a build error.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    for (const MessageRow &row : messageRows)
        QTest::newRow(row.name) << *row.value << QString::fromLatin1(row.text);
}

// Compares the exact text, including spelling, double spaces and the trailing space of messages
// that end in a colon. Editing a message therefore needs the same edit in messageRows.
void tst_FastInfosetConstants::messages()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(value, expected);
    // Tested on its own as well, so a row whose two sides were changed together still has to begin
    // with the common prefix.
    QVERIFY(value.startsWith(QLatin1String("FastInfoset::ErrorCode: ")));
}

// Guards the size of the table and the distinctness of the texts, which a row by row comparison
// cannot see: two constants with the same text would both pass messages if their rows agreed.
// Adding a message means adding a row and raising both numbers from 80 to 81.
void tst_FastInfosetConstants::messageCount()
{
    // std::size takes the count from the array type and so follows the rows by itself; the literal
    // catches a row dropped or added by accident.
    QCOMPARE(int(std::size(messageRows)), 80);
    // Every message is distinct: catchers tell errors apart by their text.
    QSet<QString> texts;
    for (const MessageRow &row : messageRows)
        texts.insert(*row.value);
    // A set keeps equal strings once, so two equal messages would leave 79 entries here although
    // the table has 80 rows.
    QCOMPARE(texts.size(), 80);
}

void tst_FastInfosetConstants::integers_data()
{
    // Declared as qint64, the exact type of the IntRow fields: QtTest checks the streamed type
    // against the column type and does not convert an int to qint64.
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("expected");
    for (const IntRow &row : intRows)
        QTest::newRow(row.name) << row.value << row.expected;
}

// One comparison serves limits, masks, flags and positions alike. A row passes on the number
// alone, so the declared type of a constant is not covered.
void tst_FastInfosetConstants::integers()
{
    QFETCH(qint64, value);
    QFETCH(qint64, expected);
    QCOMPARE(value, expected);
}

// The arrays repeat single constants in a fixed layout. Six-entry arrays hold the small, medium
// and large limits at 0 to 2 and the medium, large and large-large flags at 3 to 5. Four-entry
// arrays hold the small and medium limits at 0 and 1 and the medium and large flags at 2 and 3.
// The rows named IntPos and LenPos in intRows fix these positions, so moving an entry means
// changing its position constant too.
void tst_FastInfosetConstants::valueArrays()
{
    // The flags 64 and 96 are 0x40 and 0x60 from the Int2 rows. Those rows have no large-large
    // flag, and the array holds -1 at that position, which keeps the common length of six.
    QCOMPARE(toList(FastInfosetOctetInteger2ndBitValuesArray, 6), QList<int>({ 64, 8256, 1048576, 64, 96, -1 }));
    // The flags 32, 40 and 48 are 0x20, 0x28 and 0x30. The small limit and the medium flag are
    // both 32, so only the position tells them apart.
    QCOMPARE(toList(FastInfosetOctetInteger3rdBitValuesArray, 6), QList<int>({ 32, 2080, 526368, 32, 40, 48 }));
    QCOMPARE(toList(FastInfosetOctetInteger4thBitValuesArray, 6), QList<int>({ 16, 1040, 263184, 16, 20, 24 }));
    // A length array has no large limit, so its flags start at 2 and not at 3. Reading it through
    // an IntPos constant would pick the wrong entry: position 3 is the large flag 96 here, but the
    // medium flag in a six-entry array.
    QCOMPARE(toList(FastInfosetOctetStringLength2ndBitValuesArray, 4), QList<int>({ 65, 321, 64, 96 }));
    QCOMPARE(toList(FastInfosetOctetStringLength5ndBitValuesArray, 4), QList<int>({ 9, 265, 8, 12 }));
    QCOMPARE(toList(FastInfosetOctetStringLength7ndBitValuesArray, 4), QList<int>({ 3, 259, 2, 3 }));
    // The arrays are read through the position constants.
    QCOMPARE(FastInfosetOctetInteger3rdBitValuesArray[FastInfosetOctetIntegerLargeLargeFlagConst],
             FastInfosetOctetInteger3rdBitLargeLargeFlagConst);
    // Position 3 of this array gives 12, which is 0x0C, the value in the Len5LargeFlag row. The
    // check fails if the array layout and the position constant stop agreeing.
    QCOMPARE(FastInfosetOctetStringLength5ndBitValuesArray[FastInfosetOctetStringLengthLargeFlagConst],
             FastInfosetOctetStringLength5ndBitLargeFlagConst);
    // Stands apart from intRows because that table holds integers only. 0.75 has an exact binary
    // form, so the float comparison has no rounding to allow for.
    QCOMPARE(FastInfosetHashDefaultLoadFactorConst, 0.75f);
}

// Checks the strings first and then ties the four namespace strings to their length constants, so
// that neither side can change alone.
void tst_FastInfosetConstants::fixedStrings()
{
    QCOMPARE(FastInfoseXMLNamespacePrefixConst, QStringLiteral("xml"));
    QCOMPARE(FastInfoseXMLNamespaceNameConst, QStringLiteral("http://www.w3.org/XML/1998/namespace"));
    QCOMPARE(FastInfoseXMLNSNamespacePrefixConst, QStringLiteral("xmlns"));
    QCOMPARE(FastInfoseXMLNSNamespaceNameConst, QStringLiteral("http://www.w3.org/2000/xmlns/"));
    QCOMPARE(UTF8, QStringLiteral("UTF-8"));
    QCOMPARE(UTF16BE, QStringLiteral("UTF-16BE"));
    // The length constants count a terminating zero.
    QCOMPARE(FastInfoseXMLNamespacePrefixLengthConst, FastInfoseXMLNamespacePrefixConst.size() + 1);
    // The namespace name has 36 characters, which gives 37, just as the 3 characters of the prefix
    // xml give 4. Code that uses these constants as a character count has to take one off.
    QCOMPARE(FastInfoseXMLNamespaceNameLengthConst, FastInfoseXMLNamespaceNameConst.size() + 1);
    // Here 5 + 1 gives 6, and the namespace name below gives 29 + 1 = 30.
    QCOMPARE(FastInfoseXMLNSNamespacePrefixLengthConst, FastInfoseXMLNSNamespacePrefixConst.size() + 1);
    QCOMPARE(FastInfoseXMLNSNamespaceNameLengthConst, FastInfoseXMLNSNamespaceNameConst.size() + 1);
}

// Fixes the order of the declarations as well as their text. Entry 0 has neither version nor
// standalone; 1 and 2 add version 1.0 and 1.1; 3 and 4 add standalone no and yes without a
// version; 5 and 6 combine no with the two versions, and 7 and 8 do the same with yes. An
// insertion in the middle would shift the later entries and fail here.
void tst_FastInfosetConstants::declarations()
{
    const QStringList expected = {
        "<?xml encoding='finf'?>",
        "<?xml version='1.0' encoding='finf'?>",
        "<?xml version='1.1' encoding='finf'?>",
        "<?xml encoding='finf' standalone='no'?>",
        "<?xml encoding='finf' standalone='yes'?>",
        "<?xml version='1.0' encoding='finf' standalone='no'?>",
        "<?xml version='1.1' encoding='finf' standalone='no'?>",
        "<?xml version='1.0' encoding='finf' standalone='yes'?>",
        "<?xml version='1.1' encoding='finf' standalone='yes'?>",
    };
    // The bound matches the expected list and must change with it, as at(i) needs an index inside
    // the list.
    for (int i = 0; i < 9; ++i)
        QCOMPARE(cFastInfosetDeclValuesArray[i], expected.at(i));
    // The size counts characters without a terminator: 6 for the opening with its space, 9 for the
    // encoding key with its equals sign, 6 for the quoted name and 2 for the closing mark make 23.
    QCOMPARE(cFastInfosetDeclValuesArray[0].size(), 23);
}

void tst_FastInfosetConstants::header()
{
    // The length 4 is passed because the second byte is zero: without it the constructor would
    // stop there and yield a single byte. The bytes are copied, so the comparisons below work on
    // an independent array.
    const QByteArray header(reinterpret_cast<const char *>(cFastInfosetBinaryHeader), 4);
    QCOMPARE(header, QByteArray::fromHex("e0000001"));
    // QByteArray equality includes the length, so the first three bytes alone do not count as the
    // header, even though they agree as far as they go.
    QVERIFY(header != QByteArray::fromHex("e00000"));
}

// Checks both built-in alphabets character by character and in order. They are reached through the
// index constants 0 and 1, so swapping the two array entries fails although both strings have the
// same length.
void tst_FastInfosetConstants::alphabets()
{
    const QString &numeric = FastInfosetBuiltInRestrictedAlphabets[FastInfosetRestrictedAlphabetNumericCharactersIndex];
    const QString &dateTime
        = FastInfosetBuiltInRestrictedAlphabets[FastInfosetRestrictedAlphabetDateTimeCharactersIndex];
    // Both strings end in a space that belongs to the alphabet; trimming it would leave 14
    // characters.
    QCOMPARE(numeric, QStringLiteral("0123456789-+.E "));
    QCOMPARE(dateTime, QStringLiteral("0123456789-:TZ "));
    // Ten digits and five further characters, the space included, make 15 in either alphabet.
    QCOMPARE(numeric.size(), 15);
    QCOMPARE(dateTime.size(), 15);
}

void tst_FastInfosetConstants::emptyString()
{
    // isNull is stricter than isEmpty: a QString built from an empty literal is empty but not
    // null, and would fail here.
    QVERIFY(emptyXMLString().isNull());
    // Compares addresses and not contents, so both calls have to return a reference to the same
    // object rather than a fresh string.
    QCOMPARE(&emptyXMLString(), &emptyXMLString());
}

// Pairs a local kind number with the code the matching class must carry. A class cannot be a
// column value, so exceptionKinds turns the number into an object in its switch. The numbers 1 to
// 6 are labels of this test, while the codes come from the enum.
void tst_FastInfosetConstants::exceptionKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    QTest::newRow("misc") << 1 << int(FastInfoset::FSIMiscError);
    QTest::newRow("illegal argument") << 2 << int(FastInfoset::FSIIllegalArgumentError);
    QTest::newRow("not implemented") << 3 << int(FastInfoset::FSINotImplementedError);
    QTest::newRow("not supported") << 4 << int(FastInfoset::FSINotSupportedError);
    QTest::newRow("illegal state") << 5 << int(FastInfoset::FSIIllegalStateError);
    QTest::newRow("encoding algorithm") << 6 << int(FastInfoset::FSIEncodingAlgorithmError);
}

// Builds the class chosen by kind and looks at it only through a base pointer, so the code and
// message must be readable from the base part of the object.
void tst_FastInfosetConstants::exceptionKinds()
{
    QFETCH(int, kind);
    QFETCH(int, code);
    const QString text = FastInfosetUnknownErrorString;
    // Owns the object, so it is released also when a failing QCOMPARE returns early. It starts
    // null and is filled by one case of the switch; a new row in exceptionKinds_data therefore
    // needs a case of its own before e is used.
    std::unique_ptr<FastInfosetException> e;
    switch (kind) {
    case 1: e.reset(new FastInfosetMiscError(text)); break;
    case 2: e.reset(new FastInfosetIllegalArgumentError(text)); break;
    // The only class here built without a text; it supplies its own message, which is why the
    // message check below has two branches.
    case 3: e.reset(new FastInfosetNotImplementedError()); break;
    case 4: e.reset(new FastInfosetNotSupportedError(text)); break;
    case 5: e.reset(new FastInfosetIllegalStateError(text)); break;
    case 6: e.reset(new FastInfosetEncodingAlgorithmError(text)); break;
    }
    // No code is passed to the constructors above, so each class has to set its own.
    QCOMPARE(e->code, code);
    if (kind == 3)
        QCOMPARE(e->message, QStringLiteral("Operation is not implemented."));
    else
        QCOMPARE(e->message, text);
    QCOMPARE(int(FastInfoset::FSINoError), 0);
}

// A clone keeps the code and the message but not the derived class. If a clone is thrown, a
// handler for FastInfosetIllegalStateError does not match it; the handler has to name
// FastInfosetException and tell the error by its code, which is 5 in this case.
void tst_FastInfosetConstants::cloneIsPlainException()
{
    const FastInfosetIllegalStateError error(FastInfosetIllegalStateString);
    // clone hands over a new object that the caller must delete, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<FastInfosetException> copy(error.clone());
    // For a polymorphic class, typeid of a dereferenced pointer gives the type of the object
    // itself. It must be exactly the base class here; a clone that kept the derived type would
    // fail.
    QCOMPARE(typeid(*copy), typeid(FastInfosetException));
    // The plain number pins the value of the enum entry, which exceptionKinds compares by name
    // only.
    QCOMPARE(copy->code, 5);
    QCOMPARE(copy->message, FastInfosetIllegalStateString);
}

// Shows that a thrown derived object reaches a handler for the base with its fields intact. The
// handler takes a const reference, so no copy is cut down to the base part.
void tst_FastInfosetConstants::throwAndCatchThroughBase()
{
    try {
        throw FastInfosetMiscError(FastInfosetVectorMaxCapacityErrorString);
    } catch (const FastInfosetException &e) {
        QCOMPARE(e.code, int(FastInfoset::FSIMiscError));
        QCOMPARE(e.message, FastInfosetVectorMaxCapacityErrorString);
        // Leaves the slot on success; without it control would run on from the handler to QFAIL
        // and fail the test.
        return;
    }
    // Reached only if the try block ends without throwing. An exception of an unrelated type would
    // pass the handler by, skip this line and leave the slot.
    QFAIL("not caught through the base class");
}

// Generates a main that runs the slots without creating an application object, which is enough as
// the tests use no event loop. The include after it brings in the moc output, needed because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_APPLESS_MAIN(tst_FastInfosetConstants)
#include "tst_fastinfosetconstants.moc"
