// Learning, reloading and deleting in the English corpus manager: the store's rows and the in-memory user corpus
// kept in step.
#include "english/ZtCorpusMgr.h"

#include "english/EnglishSyllableUtil.h"
#include "util/AVClock.h"

namespace {

std::string lowered(const std::string& text) {
    std::string out = text;
    ZtCorpusDBHelper::toLowerString(out);
    return out;
}

bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

// A first capital and no capital after it.
bool isCapitalised(const std::string& word) {
    // "Hello" passes, while "NASA" and "iPhone" do not. An empty word is refused before its first
    // character is read.
    if (word.empty() || !isCapital(word[0])) return false;
    for (std::size_t i = 1; i < word.size(); ++i)
        if (isCapital(word[i])) return false;
    return true;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool endsInPlainEnding(const std::string& word) {
    const char last = word.empty() ? '\0' : word.back();
    return last == 'd' || last == 'g' || last == 's';
}

}  // namespace

// Looks a single word up before storing it and passes the lookup's syllables on to add_corpus; a
// word that no lookup finds gets them from EnglishSyllableUtil. Phrases skip the lookups. The
// record belongs to the caller and is changed on the way: its word, keystroke, type, code and
// timestamp may differ afterwards. mNoStore is tested just ahead of the last add_corpus, so a word
// found by a lookup is stored without regard to it.
int ZtCorpusMgr::AddCorpus(ZtCandidateInfo& record, const ZtInputCondition* condition) {
    if (record.mWord.size() < 3 || record.mWord[0] == '@') return 0;
    const bool phrase = mHashCodeUtil.IsPhrase(record.mWord);
    std::string syllables;
    bool newWord = false;
    if (!phrase) {
        if (mCorpusDB && mCorpusDB->getOriginalCandidate(record, syllables)) return add_corpus(record, syllables);
        if (isCapitalised(record.mWord)) {
            // The change outlasts the lookups: if neither finds "hello", the new word is stored as
            // "hello" and not as "Hello". A word such as "NASA" keeps its capitals and goes to
            // getWordCandidate as it is.
            record.mWord = lowered(record.mWord);
            if (mCorpusDB &&
                (mCorpusDB->getOriginalCandidate(record, syllables) || mCorpusDB->getWordCandidate(record, syllables)))
                return add_corpus(record, syllables);
        } else if (mCorpusDB && mCorpusDB->getWordCandidate(record, syllables)) {
            return add_corpus(record, syllables);
        }
        syllables = EnglishSyllableUtil::getWordSyllableDBString(lowered(record.mWord));
        newWord = true;
    }

    // mChosenPrediction links separate calls. A new, unlearned word sets it if the latest
    // GetCandidates query had no keys or a single space; the next learned phrase clears it and may
    // first be shortened by getSuitableNGramCandidate.
    if (phrase && (record.mType & kZtTypeLearned) && mChosenPrediction) {
        mChosenPrediction = false;
        const std::string suitable = getSuitableNGramCandidate(record.mWord);
        if (suitable != record.mWord) {
            record.mWord = suitable;
            record.mKeystroke = lowered(suitable);
            record.mType |= kZtTypeUserRow | kZtTypePhrase;
            // The typed form belonged to the longer phrase and does not fit the shortened one.
            record.mUserKeystroke.clear();
            // Stored once here and once more below, as the learned phrase always was.
            add_corpus(record, syllables);
        }
    } else if (!mChosenPrediction && newWord && !(record.mType & kZtTypeLearned) && mPredictOnly) {
        mChosenPrediction = true;
    }

    if (condition && condition->mNoStore) return 0;
    return add_corpus(record, syllables);
}

int ZtCorpusMgr::AddCorpus(const std::string& word, const std::string& keystroke, const std::string& userKeystroke,
                           std::uint32_t type, const ZtInputCondition* condition) {
    // The word hash given here is provisional: add_corpus computes mCode again from the lowered
    // keystroke, with the phrase hash if that is a phrase.
    ZtCandidateInfo record(word, keystroke, userKeystroke, 1, 0, type, mHashCodeUtil.GenerateWordHashCode(keystroke));
    return AddCorpus(record, condition);
}

// Writes to the store first and then brings mUserCorpus into line with the result code: a refused
// record leaves memory as it was, a reload code reads the rows back, an update overwrites the row
// with the same word, and otherwise a row is appended. Without a store it returns before a row is
// touched.
int ZtCorpusMgr::add_corpus(ZtCandidateInfo& record, const std::string& syllables) {
    record.mKeystroke = lowered(record.mKeystroke);
    // The keystroke decides this, not mWord, and it has to be lowered first because the code is
    // made from it. A new phrase can change what follows a context, so cached predictions are
    // dropped.
    if (mHashCodeUtil.IsPhrase(record.mKeystroke)) {
        record.mCode = mHashCodeUtil.GeneratePhraseHashCode(record.mKeystroke);
        mPredictCache.Clean();
        record.mType |= kZtTypePhrase;
    } else {
        record.mCode = mHashCodeUtil.GenerateWordHashCode(record.mKeystroke);
        record.mKeyLength = static_cast<std::uint32_t>(record.mKeystroke.size());
        record.mType |= kZtTypeWord;
    }
    record.mTimestamp = AVClock::now();
    record.mAuxValue = 0;
    record.mType |= kZtTypeUserRow;
    if (!mCorpusDB) return ZtCorpusDBHelper::kAddNoUserDB;

    const int r = mCorpusDB->AddCorpus(record, syllables);
    if (r == ZtCorpusDBHelper::kAddOverCapacity || r == ZtCorpusDBHelper::kAddKeptExplicit) return r;
    if (r == ZtCorpusDBHelper::kAddInsertedReload) {
        LoadUserCorpusToMemory();
        return r;
    }
    if (r == ZtCorpusDBHelper::kAddUpdated) {
        for (ZtCandidateInfo& row : mUserCorpus) {
            if (row.mWord != record.mWord) continue;
            SyllableInfo* const rowSyllables = row.mSyllables;
            const std::uint64_t rowSyllableCount = row.mSyllableCount;
            AVArray<ZtCorpusChild>* const rowChildren = row.mChildren;
            // The assignment copies the record's pointers too, so the row's own syllables and
            // children are saved before it and put back after it. The record then shares them with
            // the row.
            row = record;
            row.mSyllables = rowSyllables;
            row.mSyllableCount = rowSyllableCount;
            row.mChildren = rowChildren;
            record.mSyllables = rowSyllables;
            record.mSyllableCount = rowSyllableCount;
            record.mChildren = rowChildren;
            return r;
        }
        // A deleted or aged row that learning revived has no in-memory row yet: it gets one below.
    }
    // A record copied from an in-memory row points to that row's forms; the new row gets forms of its own.
    record.mChildren = nullptr;
    if (record.mType & kZtTypePattern) {
        std::vector<ZtCandidateInfo> unused;
        mCorpusDB->recoverTenseWord(unused, syllables, record, record.mFreq, false, nullptr, &mPools, false);
    }
    ZtCorpusDBHelper::generateSyllableList(record, syllables, &mPools);
    if (record.mType & kZtTypeWord) record.mType |= kZtTypeSyllables;
    // Appending may move the whole vector, so a pointer or reference to a row must not be kept
    // across add_corpus.
    mUserCorpus.push_back(record);
    return r;
}

// Lengthens head word by word while an unlearned row contains it, which leaves the shortest
// beginning that none of those rows contains. The result starts at the last but one word of head.
// With a row "thank you", the phrase "thank you very much" gives the head "thank you very" and the
// result "you very much". The phrase comes back unchanged if it is blank, if a row contains it
// whole, or if its first word is already unknown.
std::string ZtCorpusMgr::getSuitableNGramCandidate(const std::string& phrase) {
    const std::size_t start = phrase.find_first_not_of(' ');
    if (start == std::string::npos) return phrase;
    std::size_t headEnd = phrase.find(' ', start);
    std::string head = phrase.substr(start, headEnd == std::string::npos ? std::string::npos : headEnd - start);
    for (const ZtCandidateInfo& row : mUserCorpus) {
        if (row.mType & kZtTypeLearned) continue;
        while (row.mWord.find(head) != std::string::npos) {
            if (headEnd == std::string::npos) return phrase;
            headEnd = phrase.find(' ', headEnd + 1);
            head = phrase.substr(start, headEnd == std::string::npos ? std::string::npos : headEnd - start);
        }
    }
    const std::size_t lastSpace = head.rfind(' ');
    if (lastSpace == std::string::npos || lastSpace == 0) return phrase;
    const std::size_t previousSpace = head.rfind(' ', lastSpace - 1);
    const std::size_t from = previousSpace == std::string::npos ? 0 : previousSpace + 1;
    return phrase.substr(start + from);
}

void ZtCorpusMgr::LoadUserCorpusToMemory() {
    if (!mCorpusDB) return;
    // Cleaning comes first because both reads below go into the same mUserCorpus. It also happens
    // with mLoadUserCorpus off, and then nothing is read back.
    cleanCorpusCache();
    if (!mLoadUserCorpus) return;
    mCorpusDB->GetUserCorpus(mUserCorpus);
    mCorpusDB->GetSyncCorpus(mUserCorpus);
}

int ZtCorpusMgr::RemoveCropus(const std::string& text) {
    if (text.empty() || !mCorpusDB) return 0;
    if (mHashCodeUtil.IsPhrase(text) || isInMemoryUserWord(text)) {
        const int marked = mCorpusDB->RemoveCorpus(text);
        // Both files are read back, so that the sync rows stay candidates.
        LoadUserCorpusToMemory();
        return marked > 0 ? 1 : 0;
    }
    if (!mCorpusDB->addLowSystemWord(text)) return 0;
    mPredictCache.Clean();
    return 1;
}

// Goes through AddCorpus and so follows its rules: a word under three bytes after trimming is
// refused with 0, and "Hello" may be stored as "hello".
int ZtCorpusMgr::setShorthand(const std::string& word, const std::string& shorthand) {
    ZtCandidateInfo record;
    record.mWord = trimmed(word);
    record.mKeystroke = lowered(record.mWord);
    record.mShorthand = trimmed(shorthand);
    record.mType = kZtTypeUserRow | kZtTypeWord;
    record.mFreq = 1;
    return AddCorpus(record, nullptr);
}

// A word of six or more bytes ending in d, g or s may be a form held in a pattern row's children.
// Cutting three letters gives a stem to pick such rows by: "making" becomes "mak", which the row
// "make" begins with, and its children are then searched for "making". Other words are compared
// with the rows' own words.
std::string ZtCorpusMgr::getShorthand(const std::string& word) const {
    if (word.size() >= 6 && endsInPlainEnding(word)) {
        const std::string stem = word.substr(0, word.size() - 3);
        for (const ZtCandidateInfo& row : mUserCorpus) {
            if (row.mWord.compare(0, stem.size(), stem) != 0) continue;
            if (row.mWord == word) return row.mShorthand;
            if (!(row.mType & kZtTypePattern) || !row.mChildren) continue;
            for (unsigned long i = 0; i < row.mChildren->count; ++i)
                if (row.mChildren->data[i].mWord == word) return row.mChildren->data[i].mShorthand;
        }
        return std::string();
    }
    for (const ZtCandidateInfo& row : mUserCorpus)
        if (row.mWord == word) return row.mShorthand;
    return std::string();
}

void ZtCorpusMgr::resetSystemDictFreq() {
    if (mCorpusDB) mCorpusDB->deleteSystemDictLowFreqInfo();
}
