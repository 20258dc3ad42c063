// The constant answers of the capacity and feature table.
#include "util/PolicyLibraryBridge.h"

#include "util/GeneralUtility.h"

PolicyLibraryBridge::PolicyLibraryBridge() { Unload(); }

PolicyLibraryBridge::~PolicyLibraryBridge() { Unload(); }

void PolicyLibraryBridge::Unload() { _grumbleOnly("PolicyLibraryBridge Unload()"); }

int PolicyLibraryBridge::getMaxNumberOfUserLearningRecord() const { return kMaxNumberOfUserLearningRecord; }
int PolicyLibraryBridge::getPermanent_Profile_Limit() const { return kPermanentProfileLimit; }
int PolicyLibraryBridge::getMaxNumberOfUserLearningDB() const { return kMaxNumberOfUserLearningDB; }
int PolicyLibraryBridge::getMaxNumberOfUserEnglishLearningDB() const { return kMaxNumberOfUserEnglishLearningDB; }

bool PolicyLibraryBridge::supportTwoDCandidate() const { return true; }
bool PolicyLibraryBridge::isSupportCandidateSpaceCommit() const { return true; }
bool PolicyLibraryBridge::support_CtrlUp_Candidate2DDataSwitch() const { return true; }
bool PolicyLibraryBridge::supportRadStrokeInquiry() const { return true; }
bool PolicyLibraryBridge::searchEngine_Support_WebSearch() const { return true; }
bool PolicyLibraryBridge::searchEngine_Support_Translate() const { return true; }
bool PolicyLibraryBridge::searchEngine_Support_Education() const { return true; }
bool PolicyLibraryBridge::supportPhraseMode() const { return true; }
bool PolicyLibraryBridge::supportAcronymMode() const { return true; }
bool PolicyLibraryBridge::supportSubSeqMode() const { return true; }
bool PolicyLibraryBridge::supportAddDataToChineseSubSeqMode() const { return true; }
bool PolicyLibraryBridge::supportToleranceSubstituteKeystroke() const { return true; }
bool PolicyLibraryBridge::supportCommitSymbolBufAfterClose() const { return false; }

std::vector<SelectionKeyType> PolicyLibraryBridge::getSelectionKeySets() const { return {}; }

std::map<Map2DDataList, Map2DDataList> PolicyLibraryBridge::getMap2DDataList() const {
    return {
        {NearSound2DData, RadicalStroke2DData},
        {RadicalStroke2DData, Idiom2DData},
        {Idiom2DData, SearchEntry2DData},
        {SearchEntry2DData, Symbol2DData},
        {Symbol2DData, NearSound2DData},
    };
}

bool PolicyLibraryBridge::supportUpKeyFunctionConfig() const { return true; }
bool PolicyLibraryBridge::onlySupportTC2SCOutputFilter() const { return false; }
std::string PolicyLibraryBridge::getInputMethodRadicalBasedSkipList(OVDictionary*) const { return ""; }
bool PolicyLibraryBridge::supportInputMethod(std::string) const { return true; }
bool PolicyLibraryBridge::supportToolbarTTS() const { return true; }
bool PolicyLibraryBridge::supportTypingTTS() const { return true; }
bool PolicyLibraryBridge::supportMappingCode() const { return true; }
bool PolicyLibraryBridge::supportUserDictEditor() const { return true; }
bool PolicyLibraryBridge::supportPresonalPackageBackup() const { return true; }
bool PolicyLibraryBridge::supportSwitchChineseOrEnglishModeByMouse() const { return true; }
