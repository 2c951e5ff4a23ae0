// SPDX-License-Identifier: MIT
#include "fastinfosetconstants.h"

// Strings are built in this order at load; the integers need no initialiser.
const QString FastInfoseXMLNamespacePrefixConst = QString::fromLatin1("xml");
const QString FastInfoseXMLNamespaceNameConst = QString::fromLatin1("http://www.w3.org/XML/1998/namespace");
const QString FastInfoseXMLNSNamespacePrefixConst = QString::fromLatin1("xmlns");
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

const QString UTF8 = QString::fromLatin1("UTF-8");
const QString UTF16BE = QString::fromLatin1("UTF-16BE");

const QString FastInfosetDuplicateAttributeString
    = QString::fromLatin1("FastInfoset::ErrorCode: Duplicate attribute present.");
const QString FastInfosetAlphabetMustContain2orMoreCharsString
    = QString::fromLatin1("FastInfoset::ErrorCode: Restricted Alphabet must contain 2 or more characters.");
const QString FastInfosetUnknownErrorString = QString::fromLatin1("FastInfoset::ErrorCode: Unknown error.");
const QString FastInfosetIllegalStateString
    = QString::fromLatin1("FastInfoset::ErrorCode: Illegal state for decoding of EncodedCharacterString.");
const QString FastInfosetDecodingNonIdentifyingString
    = QString::fromLatin1("FastInfoset::ErrorCode: Illegal state when decoding non identifying string.");
const QString FastInfosetAlphabetNotTerminatedCorrectlyString
    = QString::fromLatin1("FastInfoset::ErrorCode: Restricted alphabet incorrectly terminated.");
const QString FastInfosetUnexpecetedEOFString = QString::fromLatin1("FastInfoset::ErrorCode: Unexpeceted EOF error.");
const QString FastInfosetOptinalValuesString = QString::fromLatin1(
    "FastInfoset::ErrorCode: Optional values (other than initial vocabulary) of DII not supported.");
const QString FastInfosetExternalVocabularyNotRegisteredString
    = QString::fromLatin1("FastInfoset::ErrorCode: External vocabulary referenced by URI is not registered: ");
const QString FastInfosetNoExternalVocabulariesString
    = QString::fromLatin1("FastInfoset::ErrorCode: No external vocabularies registered.");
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
const QString FastInfosetIllegalNamespaceNameString
    = QString::fromLatin1("FastInfoset::ErrorCode: The literal identifying string for the "
                          "'http://www.w3.org/XML/1998/namespace' namespace name is illegal.");
const QString FastInfosetDeliminatorTooSmallString
    = QString::fromLatin1("FastInfoset::ErrorCode: Length deliminator too small.");
const QString FastInfosetMissingNamespaceStringName
    = QString::fromLatin1("FastInfoset::ErrorCode: 'xml' prefix without an XML namespace name.");
const QString FastInfosetWrongNamespaceNameString
    = QString::fromLatin1("FastInfoset::ErrorCode: 'xml' prefix  with a namespace name other than XML namespace name.");
const QString FastInfosetNamespaceXMLNSBoundToPrefixErrorString = QString::fromLatin1(
    "FastInfoset::ErrorCode: The namespace 'http://www.w3.org/2000/xmlns/' cannot be bound to any prefix explicitly.");
const QString FastInfosetPrefixIllegalString
    = QString::fromLatin1("FastInfoset::ErrorCode: The literal identifying string for the 'xml' prefix is illegal.");
const QString FastInfosetNamespaceWithoutPrefixString
    = QString::fromLatin1("FastInfoset::ErrorCode: The XML namespace is not allowed without the XML prefix.");
const QString FastInfosetPrefixXMLNSBoundToNamespaceErrorString
    = QString::fromLatin1("FastInfoset::ErrorCode: The prefix 'xmlns' cannot be bound to any namespace explicitly.");
const QString FastInfosetAlphabetNotPresentErrorString
    = QString::fromLatin1("FastInfoset::ErrorCode: Restricted alphabet not present for identifier: ");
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
const QString FastInfosetCDATAEncodingIsNotSupportedString
    = QString::fromLatin1("FastInfoset::ErrorCode: CDATA encoding is not supported");
const QString FastInfosetCommentIIAlgorithmNotSupportedString
    = QString::fromLatin1("FastInfoset::ErrorCode: Comment II with encoding algorithm decoding not supported.");
const QString FastInfosetInvalidUUIDString = QString::fromLatin1("FastInfoset::ErrorCode: Invalid UUID string: ");
const QString FastInfosetEncodingLengthErrorString
    = QString::fromLatin1("FastInfoset::ErrorCode: Encoding octet length error.");
const QString FastInfosetUnusedBits4String
    = QString::fromLatin1("FastInfoset::ErrorCode: The number of unused bits is too large (should be < 4).");
const QString FastInfosetUnusedBits8String
    = QString::fromLatin1("FastInfoset::ErrorCode: The number of unused bits is too large (should be < 8).");
const QString FastInfosetLengthNotMultipleOfUUIDString = QString::fromLatin1(
    "FastInfoset::ErrorCode: Length is not a corresponding to the size of the 'UUID' primitive type.");
const QString FastInfosetUnsupportedBuiltInAlgorithmString
    = QString::fromLatin1("FastInfoset::ErrorCode: Unsupported built-in encoding algorithm: ");
const QString FastInfosetIdentifiers10to31ReservedString = QString::fromLatin1(
    "FastInfoset::ErrorCode: Encoding algorithm identifiers 10 up to and including 31 are reserved for future use.");
const QString FastInfosetRestrictedAlphabetNotPresentString
    = QString::fromLatin1("FastInfoset::ErrorCode: Restricted alphabet not present in restricted alphabet table.");
const QString FastInfosetNamespaceURINotIndexedString
    = QString::fromLatin1("FastInfoset::ErrorCode: Namespace URI of local name not indexed: ");
const QString FastInfosetPrefixNotIndexedString
    = QString::fromLatin1("FastInfoset::ErrorCode: Prefix of local name not indexed: ");
const QString FastInfosetEncodedIntegerMaxSizeString
    = QString::fromLatin1("FastInfoset::ErrorCode: Encoded integer more than max size: ");
const QString FastInfosetCharacterOutofAlphabetRangeString
    = QString::fromLatin1("FastInfoset::ErrorCode: Character(s) not in restricted alphabet range.");
const QString FastInfosetEncodeCharacterAsUtf8FourByteString
    = QString::fromLatin1("FastInfoset::ErrorCode: Error while encode character as UTF8 4 byte.");
const QString FastInfosetDecodingAIIsString
    = QString::fromLatin1("FastInfoset::ErrorCode: Illegal state when decoding AIIs.");
const QString FastInfosetDecodingEIIString
    = QString::fromLatin1("FastInfoset::ErrorCode: Illegal state when decoding literal qualified name of EII.");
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
const QString FastInfosetSecondOccurenceOfDTDIIString
    = QString::fromLatin1("FastInfoset::ErrorCode: A second occurence of a Document Type Declaration II is present.");
const QString FastInfosetProcessingIIWithEncodingAlgorithmString
    = QString::fromLatin1("FastInfoset::ErrorCode: Processing II with encoding algorithm decoding not supported.");
const QString FastInfosetProcessingInstructionIIsNotTerminatedCorrectlyString = QString::fromLatin1(
    "FastInfoset::ErrorCode: Processing instruction IIs of Document Type Declaraion II not terminated correctly.");
const QString FastInfosetQNameMissingNamespaceNameString
    = QString::fromLatin1("FastInfoset::ErrorCode: Literal qualified name with prefix but no namespace name.");
const QString FastInfosetAlgorithmDataCannotBeReportedString = QString::fromLatin1(
    "FastInfoset::ErrorCode: Document contains application-defined encoding algorithm data that cannot be reported.");
const QString FastInfosetURINotPresentString
    = QString::fromLatin1("FastInfoset::ErrorCode: URI not present for encoding algorithm identifier: ");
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
const QString FastInfosetURIUnboundString
    = QString::fromLatin1("FastInfoset::ErrorCode: URI is unbound for this attribute: ");
const QString FastInfosetVectorMaxCapacityErrorString
    = QString::fromLatin1("FastInfoset::ErrorCode: Array has reached maximum capacity.");
const QString FastInfosetDuplicateNamespaceAttributeString
    = QString::fromLatin1("FastInfoset::ErrorCode: Duplicate namespace attribute entry.");
const QString FastInfosetMaxNumberOfCharactersString
    = QString::fromLatin1("FastInfoset::ErrorCode: Maximum number of characters is reached.");
const QString FastInfosetInvalidXMLCharacterString
    = QString::fromLatin1("FastInfoset::ErrorCode: Character not allowed in XML 1.0: U+");
const QString FastInfosetNoOpenElementString
    = QString::fromLatin1("FastInfoset::ErrorCode: There is no open element to end.");
const QString FastInfosetInvalidXMLNameString = QString::fromLatin1("FastInfoset::ErrorCode: Not an XML name: ");
const QString FastInfosetPrefixUnboundString = QString::fromLatin1("FastInfoset::ErrorCode: Prefix is unbound: ");
const QString FastInfosetPrefixBoundOtherwiseString
    = QString::fromLatin1("FastInfoset::ErrorCode: The element binds the prefix to another namespace: ");
const QString FastInfosetIllegalNamespaceDeclarationString
    = QString::fromLatin1("FastInfoset::ErrorCode: Namespace declaration not allowed: ");
const QString FastInfosetDeviceWriteErrorString
    = QString::fromLatin1("FastInfoset::ErrorCode: The device did not take the octets written.");

const int FastInfoseXMLNamespacePrefixLengthConst = 4;
const int FastInfoseXMLNamespaceNameLengthConst = 37;
const int FastInfoseXMLNSNamespacePrefixLengthConst = 6;
const int FastInfoseXMLNSNamespaceNameLengthConst = 30;

const unsigned char cFastInfosetBinaryHeader[4] = { 0xE0, 0x00, 0x00, 0x01 };

const int FastInfosetRestrictedAlphabetNumericCharactersIndex = 0;
const int FastInfosetRestrictedAlphabetDateTimeCharactersIndex = 1;

const int FastInfosetHashDefaultCapacityConst = 16;
const float FastInfosetHashDefaultLoadFactorConst = 0.75f;
const int FastInfosetHashMaxCapacityConst = 1048576;
const int FastInfosetInvalidHashEntryConst = -1;
const int FastInfosetValueVectorDefaultCapacityConst = 10;
const int FastInfosetValueVectorMaxCapacityConst = 2147483647;

const int FastInfosetEncodingAlgorithmBuiltinEndConst = 9;
const int FastInfosetEncodingAlgorithmApplicationStartConst = 32;
const int FastInfosetEncodingAlgorithmApplicationMaxConst = 255;
const int FastInfosetRestrictedAlphabetBuiltinEndConst = 1;
const int FastInfosetRestrictedAlphabetApplicationStartConst = 32;
const int FastInfosetRestrictedAlphabetApplicationMaxConst = 255;

const int FastInfosetTerminatorFlag = 0xF0;
const int FastInfosetDoubleTerminatorFlag = 0xFF;

const int FastInfosetDocumentVersionFlagConst = 0x01;
const int FastInfosetDocumentStandaloneFlagConst = 0x02;
const int FastInfosetDocumentCharacterEncodingSchemeConst = 0x04;
const int FastInfosetDocumentUnparsedEntitiesFlagConst = 0x08;
const int FastInfosetDocumentNotationsFlagConst = 0x10;
const int FastInfosetDocumentInitialVocabularyFlagConst = 0x20;
const int FastInfosetDocumentAdditionalDataFlagConst = 0x40;

const int FastInfosetInitialVocabularyExternalVocabularyFlagConst = 0x10;
const int FastInfosetInitialVocabularyRestrictedAlphabetsFlagConst = 0x08;
const int FastInfosetInitialVocabularyEncodingAlgorithmsFlagConst = 0x04;
const int FastInfosetInitialVocabularyPrefixesFlagConst = 0x02;
const int FastInfosetInitialVocabularyNamespaceNamesFlagConst = 0x01;
const int FastInfosetInitialVocabularyLocalNamesFlagConst = 0x80;
const int FastInfosetInitialVocabularyOtherNCNamesFlagConst = 0x40;
const int FastInfosetInitialVocabularyOtherUrisFlagConst = 0x20;
const int FastInfosetInitialVocabularyAttributeValuesFlagConst = 0x10;
const int FastInfosetInitialVocabularyContentCharacterChunksFlagConst = 0x08;
const int FastInfosetInitialVocabularyOtherStringsFlagConst = 0x04;
const int FastInfosetInitialVocabularyElementNameSurrogatesFlagConst = 0x02;
const int FastInfosetInitialVocabularyAttributeNameSurrogatesFlagConst = 0x01;

const int FastInfosetElementConst = 0x00;
const int FastInfosetElementAttrFlagConst = 0x40;
const int FastInfosetElementNamespacesFlagConst = 0x38;
const int FastInfosetElementLiteralQNameFlagConst = 0x3C;
const int FastInfosetAttrLiteralQNameFlagConst = 0x78;
const int FastInfosetNamespaceAttrConst = 0xCC;
const int FastInfosetNamespaceAttrMaskConst = 0xFC;
const int FastInfosetNamespaceAttrPrefixConst = 0x02;
const int FastInfosetNamespaceAttrNameConst = 0x01;
const int FastInfosetNamespaceAttrPrefixNameMaskConst = 0x03;
const int FastInfosetLiteralQNamePrefixFlagConst = 0x02;
const int FastInfosetLiteralQNameNamespaceNameFlagConst = 0x01;
const int FastInfosetLiteralQNamePrefixNamespaceNameMaskConst = 0x03;
const int FastInfosetCharacterChunkConst = 0x80;
const int FastInfosetCharacterChunkAddToTableFlagConst = 0x10;
const int FastInfosetCharacterChunkUtf8FlagConst = 0x00;
const int FastInfosetCharacterChunkUtf16FlagConst = 0x04;
const int FastInfosetCharacterChunkRestrictedAlphabetFlagConst = 0x08;
const int FastInfosetCharacterChunkEncodingAlgorithmFlagConst = 0x0C;
const int FastInfosetNIStringAddToTableFlagConst = 0x40;
const int FastInfosetNIStringUtf8FlagConst = 0x00;
const int FastInfosetNIStringUtf16FlagConst = 0x10;
const int FastInfosetNIStringRestrictedAlphabetFlagConst = 0x20;
const int FastInfosetNIStringEncodingAlgorithmFlagConst = 0x30;
const int FastInfosetProcessingInstructionConst = 0xE1;
const int FastInfosetProcessingInstructionMaskConst = 0xFF;
const int FastInfosetCommentConst = 0xE2;
const int FastInfosetCommentMaskConst = 0xFF;
const int FastInfosetDocumentTypeDeclConst = 0xC4;
const int FastInfosetDocumentTypeDeclMaskConst = 0xFC;
const int FastInfosetDocumentTypeSystemIdFlagConst = 0x02;
const int FastInfosetDocumentTypePublicIdFlagConst = 0x01;
const int FastInfosetUnexpandedEntityRefConst = 0xC8;
const int FastInfosetUnexpandedEntityRefMaskConst = 0xFC;
const int FastInfosetUnexpandedEntitySystemIdFlagConst = 0x02;
const int FastInfosetUnexpandedEntityPublicIdFlagConst = 0x01;
const int FastInfosetNotationsConst = 0xC0;
const int FastInfosetNotationsMaskConst = 0xFC;
const int FastInfosetNotationsSystemIdentifierFlagConst = 0x02;
const int FastInfosetNotationsPublicIdentifierFlagConst = 0x01;
const int FastInfosetUnparsedEntitiesConst = 0xD0;
const int FastInfosetUnparsedEntitiesMaskConst = 0xFE;
const int FastInfosetUnparsedEntitiesPublicIdentifierFlagConst = 0x01;
const int FastInfosetNameSurrogatePrefixFlagConst = 0x02;
const int FastInfosetNameSurrogateNameFlagConst = 0x01;

const int FastInfosetOctetInteger2ndBitSmallLimitConst = 64;
const int FastInfosetOctetInteger2ndBitMediumLimitConst = 8256;
const int FastInfosetOctetInteger2ndBitLargeLimitConst = 1048576;
const int FastInfosetOctetInteger2ndBitMediumFlagConst = 0x40;
const int FastInfosetOctetInteger2ndBitLargeFlagConst = 0x60;
const int FastInfosetOctetInteger2ndBitSmallMaskConst = 0x3F;
const int FastInfosetOctetInteger2ndBitMediumMaskConst = 0x1F;
const int FastInfosetOctetInteger2ndBitLargeMaskConst = 0x0F;
const int FastInfosetOctetInteger2ndBitValuesArray[6] = { 64, 8256, 1048576, 64, 96, -1 };
const int FastInfosetOctetInteger3rdBitSmallLimitConst = 32;
const int FastInfosetOctetInteger3rdBitMediumLimitConst = 2080;
const int FastInfosetOctetInteger3rdBitLargeLimitConst = 526368;
const int FastInfosetOctetInteger3rdBitMediumFlagConst = 0x20;
const int FastInfosetOctetInteger3rdBitLargeFlagConst = 0x28;
const int FastInfosetOctetInteger3rdBitLargeLargeFlagConst = 0x30;
const int FastInfosetOctetInteger3thBitSmallMaskConst = 0x1F;
const int FastInfosetOctetInteger3rdBitMediumMaskConst = 0x07;
const int FastInfosetOctetInteger3rdBitLargeMaskConst = 0x07;
const int FastInfosetOctetInteger3rdBitLargeLargeMaskConst = 0x0F;
const int FastInfosetOctetInteger3rdBitValuesArray[6] = { 32, 2080, 526368, 32, 40, 48 };
const int FastInfosetOctetInteger4thBitSmallLimitConst = 16;
const int FastInfosetOctetInteger4thBitMediumLimitConst = 1040;
const int FastInfosetOctetInteger4thBitLargeLimitConst = 263184;
const int FastInfosetOctetInteger4thBitMediumFlagConst = 0x10;
const int FastInfosetOctetInteger4thBitLargeFlagConst = 0x14;
const int FastInfosetOctetInteger4thBitLargeLargeFlagConst = 0x18;
const int FastInfosetOctetInteger4thBitSmallMaskConst = 0x0F;
const int FastInfosetOctetInteger4thBitMediumMaskConst = 0x03;
const int FastInfosetOctetInteger4thBitLargeMaskConst = 0x03;
const int FastInfosetOctetInteger4thBitValuesArray[6] = { 16, 1040, 263184, 16, 20, 24 };
const int FastInfosetOctetIntegerSmallLimitConst = 0;
const int FastInfosetOctetIntegerMediumLimitConst = 1;
const int FastInfosetOctetIntegerLargeLimitConst = 2;
const int FastInfosetOctetIntegerMediumFlagConst = 3;
const int FastInfosetOctetIntegerLargeFlagConst = 4;
const int FastInfosetOctetIntegerLargeLargeFlagConst = 5;
const int FastInfosetOctetIntegerMaxSize = 1048576;

const int FastInfosetOctetStringLength2ndBitSmallLimitConst = 65;
const int FastInfosetOctetStringLength2ndBitMediumLimitConst = 321;
const int FastInfosetOctetStringLength2ndBitMediumFlagConst = 0x40;
const int FastInfosetOctetStringLength2ndBitLargeFlagConst = 0x60;
const int FastInfosetOctetStringLength2ndBitSmallMaskConst = 0x1F;
const int FastInfosetOctetStringLength2ndBitValuesArray[4] = { 65, 321, 64, 96 };
const int FastInfosetOctetStringLength5ndBitSmallLimitConst = 9;
const int FastInfosetOctetStringLength5ndBitMediumLimitConst = 265;
const int FastInfosetOctetStringLength5ndBitMediumFlagConst = 0x08;
const int FastInfosetOctetStringLength5ndBitLargeFlagConst = 0x0C;
const int FastInfosetOctetStringLength5ndBitSmallMaskConst = 0x07;
const int FastInfosetOctetStringLength5ndBitValuesArray[4] = { 9, 265, 8, 12 };
const int FastInfosetOctetStringLength7ndBitSmallLimitConst = 3;
const int FastInfosetOctetStringLength7ndBitMediumLimitConst = 259;
const int FastInfosetOctetStringLength7ndBitMediumFlagConst = 0x02;
const int FastInfosetOctetStringLength7ndBitLargeFlagConst = 0x03;
const int FastInfosetOctetStringLength7ndBitSmallMaskConst = 0x01;
const int FastInfosetOctetStringLength7ndBitValuesArray[4] = { 3, 259, 2, 3 };
const int FastInfosetOctetStringLengthSmallLimitConst = 0;
const int FastInfosetOctetStringLengthMediumLimitConst = 1;
const int FastInfosetOctetStringLengthMediumFlagConst = 2;
const int FastInfosetOctetStringLengthLargeFlagConst = 3;
const qint64 FastInfosetOctetStringMaxLengthConst = Q_INT64_C(4294967296);

const QString &emptyXMLString()
{
    static const QString empty;
    return empty;
}
