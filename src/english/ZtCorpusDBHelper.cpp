// The English corpus store over the system dictionary: opening, the loaders, the system search and the
// inflected forms of pattern words.
#include "english/ZtCorpusDBHelper.h"

#include <algorithm>
#include <filesystem>
#include <cstring>
#include <iostream>

#include "util/AVFile.h"
#include "util/AVFolder.h"
#include "util/AVString.h"

namespace {

// The constructor copies these into mConsonantClusters, a set, so neither their order here nor a
// repeated entry matters.
const char* const kClusters[] = {"bl", "br", "ch", "cl", "cr", "dr", "fl", "fr", "gr", "gl",
                                 "ph", "pl", "pr", "tr", "tw", "wh", "wr", "sh", "th"};

// Changes A to Z alone, without asking the locale, so bytes above 127 pass through untouched and
// the length stays the same.
std::string lowerCopy(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A NULL column is read as a null pointer, and building a std::string from one is undefined; the
// loaders pass nullable columns through here first.
const char* textOr(const char* text, const char* fallback) { return text ? text : fallback; }

// Splits at '^' keeping empty items.
std::vector<std::string> splitCaret(const std::string& text) {
    // An item's place in the list is its meaning (item 0 the base word, item i + 1 form i), so
    // gaps must survive: "a^^b" gives "a", "" and "b", and an empty text gives one empty item.
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('^', start);
        if (end == std::string::npos) {
            items.push_back(text.substr(start));
            return items;
        }
        items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The size test comes first because text.size() - n is unsigned and would wrap for a text shorter
// than the tail.
bool endsWith(const std::string& text, const char* tail) {
    const std::size_t n = std::char_traits<char>::length(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

}  // namespace

ZtCorpusDBHelper::ZtCorpusDBHelper() : mShortWordItems(64), mShortWords(512) {
    prepareNormalModedata();
    for (const char* cluster : kClusters) mConsonantClusters.insert(cluster);
}

// The worker is stopped before the connections close, since a job it is running may still be
// reading through them.
ZtCorpusDBHelper::~ZtCorpusDBHelper() {
    stopWorker();
    Close();
}

void ZtCorpusDBHelper::setConfig(ZtCorpusDBHelperConfig config) { mConfig = config; }

void ZtCorpusDBHelper::Close() {
    // The kept search statement belongs to the system connection, so it is dropped before that
    // connection closes.
    mSystemQuery.reset();
    mSystemDB.close();
    mSyncDB.close();
    mUserDB.close();
}

// Goes further than Close: it also resets what marks the dictionary's data as loaded, so later
// lookups answer nothing instead of using stale lists. The phrase list, the patterns and the id
// ranges are not touched here; a caller that needs the phrases gone clears them itself.
void ZtCorpusDBHelper::closeSystemDict() {
    mSlideMatcher.clear();
    mSystemQuery.reset();
    mSystemDB.close();
    mSysBigram.release();
    mSysBigramLoaded = false;
    mShortWordsLoaded = false;
    mSystemDictPath.clear();
    mPackedReady = false;
}

bool ZtCorpusDBHelper::AddSystemDict(const std::string& path) {
    if (mSystemDB.isOpen) {
        if (path.empty()) closeSystemDict();
        return true;
    }
    // Forgotten before the checks, so each failing return below leaves no path behind.
    mSystemDictPath.clear();
    if (path.empty() || !AVFile::isExist(path.c_str())) return false;
    if (mSystemDB.open(path.c_str(), true) != SQLITE_OK || !mSystemDB.isOpen) {
        mSystemDB.close();
        return false;
    }
    // The file's modification time, cut to 32 bits. loadSystemCorpus hands it to
    // needGenerateFileCache, which decides whether the packed files on disk can be used as they
    // are.
    mDictStamp = static_cast<std::uint32_t>(AVFile::getFileModifiedTime(path.c_str()));
    // This setting belongs to the connection, not to the file, so it is issued again after each
    // reopening.
    mSystemDB.execute("PRAGMA case_sensitive_like = 1"_sql);
    // These are reset before loadData because the loaders may run later on the worker: until they
    // have, IsShortWordInSystemDB answers false and the search uses SQL instead of packed groups
    // of an earlier dictionary.
    mSysBigram.release();
    mShortWordsLoaded = false;
    mSysBigramLoaded = false;
    mPackedReady = false;
    // Set before loadData, because the last loader step reopens the dictionary from this path.
    mSystemDictPath = path;
    loadData();
    return true;
}

void ZtCorpusDBHelper::loadData() {
    // On this branch the call returns before the data is loaded, so a caller can't count on
    // phrases, patterns or short words being there yet.
    if (mConfig.mLoadOnWorker) {
        requestWork(2);
        return;
    }
    loadSystemDictData();
}

// The order matters: the packed build reads the id ranges and the inflection patterns, so both are
// loaded ahead of it. Releasing the cache comes last because it closes the connection that the
// loaders read from.
void ZtCorpusDBHelper::loadSystemDictData() {
    loadKeystrokeIndex();
    loadTensesVec();
    loadSyllableSpecialCase();
    loadSystemPhraseCorpus();
    loadSysBigram();
    loadShortWord();
    loadSystemCorpus();
    releaseSysDictSQLiteCache();
}

void ZtCorpusDBHelper::releaseSysDictSQLiteCache() {
    if (!mSystemDB.isOpen) return;
    // Only a file that opens again is let go of: the loaded phrases and the words must come from one dictionary.
    {
        SQLite3 probe;
        // A cache of its own, or the shared one of the open connection answers for a file that is gone.
        if (probe.open(mSystemDictPath.c_str(), true, true, 0) != SQLITE_OK || !probe.isOpen) {
            std::cerr << "ZtCorpusDBHelper: " << mSystemDictPath << " cannot be opened again; the open one is kept\n";
            return;
        }
    }
    // The statement was prepared on the connection about to close; GetSystemCorpus prepares a new
    // one at its next SQL search.
    mSystemQuery.reset();
    mSystemDB.close();
    if (mSystemDB.open(mSystemDictPath.c_str(), true) != SQLITE_OK || !mSystemDB.isOpen) {
        std::cerr << "ZtCorpusDBHelper: " << mSystemDictPath << " could not be opened again; it is dropped\n";
        // closeSystemDict leaves the phrases alone, so they are cleared here as well; otherwise
        // phrases would remain from a dictionary whose words can no longer be queried.
        closeSystemDict();
        mSystemPhrases.clear();
        mPhraseChars.clean();
        return;
    }
    mSystemDB.execute("PRAGMA case_sensitive_like = 1"_sql);
}

// Rows are stored by their position in key order, not by the key itself: the first row becomes the
// range of a, the second that of b. The table therefore needs one row for each letter, as a gap
// would shift the letters after it. Entries without a row keep their former values, zero at the
// start.
void ZtCorpusDBHelper::loadKeystrokeIndex() {
    auto statement = mSystemDB.prepare("select start, end from keyindex order by key"_sql);
    if (!statement) return;
    int row = 0;
    while (statement->step() == SQLITE_ROW) {
        if (row >= kLetters) {
            std::cerr << "ZtCorpusDBHelper: keyindex holds more than 26 rows; the rest are ignored\n";
            break;
        }
        mKeyIndex[row][0] = statement->column_int(0);
        mKeyIndex[row][1] = statement->column_int(1);
        ++row;
    }
}

void ZtCorpusDBHelper::loadTensesVec() {
    // Zeroed before the query, so a missing table leaves no pattern usable: hasPattern compares
    // tags with this count.
    mPatternCount = 0;
    auto statement = mSystemDB.prepare("select type, typekeystroke from tenses order by idx"_sql);
    if (!statement) return;
    while (statement->step() == SQLITE_ROW) {
        if (mPatternCount >= kMaxPatterns) {
            std::cerr << "ZtCorpusDBHelper: tenses holds more than 32 rows; the rest are ignored\n";
            break;
        }
        // The slot may hold a pattern of an earlier load, so it is set back to an empty one before
        // forms are added. The row's place in idx order is what a tag letter names: a is the first
        // row, b the second.
        ZtTensePattern& pattern = mPatterns[mPatternCount++];
        pattern = ZtTensePattern();
        const std::string endings = textOr(statement->column_text(0), "");
        const std::string keys = textOr(statement->column_text(1), "");
        // The two columns are parallel texts, cut at the same offsets. With "s _ing *ed" in both,
        // offset 0 gives an appended s, offset 2 an ing after dropping the last letter (make,
        // making), and offset 7 an ed after doubling it (stop, stopped).
        for (std::size_t i = 0; i < endings.size();) {
            if (endings[i] == ' ') {
                ++i;
                continue;
            }
            std::size_t end = endings.find(' ', i);
            if (end == std::string::npos) end = endings.size();
            if (pattern.mFormCount >= ZtTensePattern::kMaxForms) {
                std::cerr << "ZtCorpusDBHelper: a tenses row holds more than 8 endings; the rest are ignored\n";
                break;
            }
            std::string ending = endings.substr(i, end - i);
            // substr throws when its start lies past the end, so a key column shorter than the
            // endings yields an empty key here instead.
            std::string key = i < keys.size() ? keys.substr(i, end - i) : std::string();
            int kind = ZtTensePattern::kAppend;
            if (ending[0] == '_' || ending[0] == '*') {
                kind = ending[0] == '_' ? ZtTensePattern::kDropLast : ZtTensePattern::kDoubleLast;
                ending.erase(0, 1);
                // The key text carries a marker in the same column as the ending, so its first
                // character goes too.
                if (!key.empty()) key.erase(0, 1);
            }
            const int f = pattern.mFormCount++;
            pattern.mKinds[f] = kind;
            pattern.mEndings[f] = ending;
            pattern.mEndingKeys[f] = key;
            i = end;
        }
    }
}

// Each character of the highlight column is one position counted from a, so "ad" means positions 0
// and 3. A NULL highlight gives a word without positions, and for a word listed twice emplace
// keeps the first row.
void ZtCorpusDBHelper::loadSyllableSpecialCase() {
    mSyllableSpecial.clear();
    auto statement = mSystemDB.prepare("select word, highlight from syllable"_sql);
    if (!statement) return;
    while (statement->step() == SQLITE_ROW) {
        const char* word = statement->column_text(0);
        if (!word) continue;
        ZudoveDudava::HighlightArray positions;
        for (const char* c = textOr(statement->column_text(1), ""); *c; ++c)
            positions.push_back(static_cast<std::uint64_t>(static_cast<unsigned char>(*c) - 'a'));
        mSyllableSpecial.emplace(word, positions);
    }
}

void ZtCorpusDBHelper::loadSystemPhraseCorpus() {
    mSystemPhrases.clear();
    mPhraseChars.clean();
    auto statement = mSystemDB.prepare("SELECT Word, Keystroke, freq, code FROM EnglishDict where type = ?"_sql);
    if (!statement) return;
    statement->bind_int(1, kZtTypePhrase);
    while (statement->step() == SQLITE_ROW) {
        ZtPhraseCorpus phrase;
        phrase.mWord = mPhraseChars.newString(statement->column_text(0));
        phrase.mKeystroke = mPhraseChars.newString(statement->column_text(1));
        phrase.mFreq = statement->column_int(2);
        // Read as a double because a 32-bit unsigned code can exceed what column_int holds; a
        // double represents each such value exactly.
        phrase.mCode = static_cast<std::uint32_t>(statement->column_double(3));
        // A NULL column reads as 0 too, so rows stored without a code get one computed from their
        // keystroke.
        if (phrase.mCode == 0) phrase.mCode = mHashCodeUtil.GenerateHashCode(phrase.mKeystroke);
        mSystemPhrases.push_back(phrase);
    }
}

// Each row is one master word with its next words in a space-separated list: "the a" adds the
// details "the" and "a". The details must follow their setMaster, and pack closes the group before
// the next row starts. The bound is exclusive, so a word of frequency 15000 itself is left out.
void ZtCorpusDBHelper::loadSysBigram() {
    mSysBigram.release();
    auto statement = mSystemDB.prepare(
        "select Word, ime from EnglishDict where (type = 0 or type = 64) and freq > ? and ime not null"_sql);
    if (!statement) return;
    statement->bind_int(1, kNextWordFreq);
    while (statement->step() == SQLITE_ROW) {
        const char* word = statement->column_text(0);
        if (!word) continue;
        mSysBigram.setMaster(word);
        const std::string next = textOr(statement->column_text(1), "");
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = next.find(' ', start);
            // The last item has no space after it, so it takes the rest of the text; two spaces in
            // a row, or an empty list, add an empty detail.
            mSysBigram.addDetail(next.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        mSysBigram.pack();
    }
    mSysBigramLoaded = true;
}

void ZtCorpusDBHelper::loadShortWord() {
    // The table goes first, because its entries are items whose text lies in the character pool;
    // emptying the pools before it would leave the table pointing at released memory.
    mShortWords.clean();
    mShortWordChars.clean();
    mShortWordItems.releaseAll();
    // SQLite's length counts characters, not bytes, so these are the words of up to three
    // characters. Rows of each type are taken.
    auto statement = mSystemDB.prepare("SELECT Word FROM EnglishDict WHERE length(word) < 4"_sql);
    if (!statement) return;
    while (statement->step() == SQLITE_ROW) {
        const char* word = statement->column_text(0);
        if (!word) continue;
        AVCharPointer* item = mShortWordItems.newItem(1);
        item->text = mShortWordChars.newString(word);
        // The hash is taken from the word's characters; IsShortWordInSystemDB must hash its key
        // the same way or it would miss the entry.
        mShortWords.put(item, AVString::hashcode(item->text));
    }
    // Set after the last row, so a failed query leaves lookups answering false.
    mShortWordsLoaded = true;
}

// Fills one packed group per initial letter, or reuses the files on disk when they fit the
// dictionary's stamp. Until mPackedReady is set again at the end, GetSystemCorpus takes its SQL
// route.
void ZtCorpusDBHelper::loadSystemCorpus() {
    mPackedReady = false;
    mDemotionsApplied = false;
    if (!mConfig.mBuildPacked || !mSystemDB.isOpen) return;
    if (mCacheFolder.empty()) {
        // The installed folder is read-only: the cache files live with the user's data.
        const AVPath folder = AVFolder::getInstance()->userDataDir().addSubPath("EnglishCache");
        mCacheFolder = folder.toU8() + "/";
        // The error is swallowed here: if the folder can't be made, writing a group reports it
        // later, with the file's path.
        std::error_code ignored;
        std::filesystem::create_directories(folder.toU8(), ignored);
    }
    mPackedDict.setFileCacheFolder(mCacheFolder);
    mPackedDict.initGroup(kLetters);
    if (!mPackedDict.needGenerateFileCache(mDictStamp)) {
        mPackedReady = true;
        return;
    }
    // The words are collected completely before the table is built, because the table is given the
    // addresses of the strings and a growing vector would move them.
    std::vector<std::string> demotedWords;
    if (mUserDB.isOpen)
        if (auto words = mUserDB.prepare("select word from systemfreq"_sql))
            while (words->step() == SQLITE_ROW) demotedWords.push_back(textOr(words->column_text(0), ""));
    AVHashTable<std::string> demoted(512);
    for (std::string& word : demotedWords) demoted.put(&word, AVString::hashcode(word.c_str()));
    auto rows = mSystemDB.prepare(
        "SELECT Word, Keystroke, type, tag, freq, code, timestamp, syllable FROM EnglishDict WHERE id >= ? and id <= ?"_sql);
    for (int letter = 0; letter < kLetters; ++letter) {
        ZtCorpusCache& group = mPackedDict.getGroup(letter, false);
        group.preparePack();
        // The pools live for one letter. The entries added to the group point into them, so pack
        // has to run before this scope ends, and the memory of one letter is gone before the next
        // is read.
        DictAllocate pools;
        if (rows) {
            // A statement must be reset before new values can be bound to it.
            rows->reset();
            rows->bind_int(1, mKeyIndex[letter][0]);
            rows->bind_int(2, mKeyIndex[letter][1]);
            while (rows->step() == SQLITE_ROW) {
                ZtCorpusRefData row;
                row.mWord = textOr(rows->column_text(0), "");
                row.mKeystroke = textOr(rows->column_text(1), "");
                row.mTag = textOr(rows->column_text(3), "");
                row.mSyllable = textOr(rows->column_text(7), "");
                // Rewrites a cluster written together with its r so that the r stands outside the
                // brackets: "[shr]ink" becomes "[sh]rink". Both spellings are five characters
                // long, and the new one no longer matches the search, so the inner loop ends.
                for (const char* from : {"[shr]", "[thr]"})
                    for (std::size_t at = row.mSyllable.find(from); at != std::string::npos; at = row.mSyllable.find(from, at))
                        row.mSyllable.replace(at, 5, from[1] == 's' ? "[sh]r" : "[th]r");
                ZtCorpus corpus;
                corpus.mType = static_cast<std::uint32_t>(rows->column_int(2));
                corpus.mFreq = rows->column_int(4);
                recoverZtCorpus(corpus, row, pools);
                group.addCorpus(corpus);
            }
        }
        if (!group.pack(demoted)) std::cerr << "ZtCorpusDBHelper: " << group.filePath() << " could not be written\n";
        group.finishPack();
    }
    mPackedDict.release();
    mPackedReady = true;
}

// Text 0 is the word itself and text i + 1 its form i, in the pattern's order. The entry and its
// texts are taken from the pools, so they last no longer than these do.
void ZtCorpusDBHelper::recoverZtCorpus(ZtCorpus& corpus, ZtCorpusRefData& row, DictAllocate& pools) {
    // hasPattern has to pass before the tag is used as an index: it makes sure that the tag is one
    // letter and names a loaded pattern.
    const bool patterned = (corpus.mType & kZtTypePattern) && hasPattern(row.mTag);
    const ZtTensePattern* pattern = patterned ? &mPatterns[row.mTag[0] - 'a'] : nullptr;
    const int forms = pattern ? pattern->mFormCount : 0;
    corpus.mTextCount = static_cast<std::uint64_t>(forms) + 1;
    corpus.mTexts = pools.mCorpusTexts.newItem(static_cast<unsigned long>(corpus.mTextCount));
    const std::size_t space = row.mSyllable.find(' ');
    // A usable syllable text is a digit, a space, then pieces parted by spaces. The digit says how
    // many pieces each text gets; a text of another shape leaves the entry without syllables.
    const bool syllables = space != std::string::npos && row.mSyllable[0] >= '0' && row.mSyllable[0] <= '9';
    const int perText = syllables ? row.mSyllable[0] - '0' : 0;
    // Kept outside the loop, because the pieces of the texts follow one another: with the digit 2,
    // the word takes pieces one and two, its first form three and four. If the text ends early,
    // the remaining forms get fewer pieces or none.
    std::size_t p = syllables ? space + 1 : std::string::npos;
    for (int t = 0; t <= forms; ++t) {
        std::string word = row.mWord, keys = row.mKeystroke;
        if (t > 0) {
            const int f = t - 1;
            if (pattern->mKinds[f] == ZtTensePattern::kDoubleLast) {
                if (!word.empty()) word += word.back();
                if (!keys.empty()) keys += keys.back();
            } else if (pattern->mKinds[f] == ZtTensePattern::kDropLast) {
                if (!word.empty()) word.pop_back();
                if (!keys.empty()) keys.pop_back();
            }
            word += pattern->mEndings[f];
            keys += pattern->mEndingKeys[f];
        }
        ZtCorpusText& text = corpus.mTexts[t];
        text.mWord = pools.mChars.newString(word.c_str());
        text.mKeystroke = pools.mChars.newString(keys.c_str());
        // Computed from this form's own keys rather than taken from the row, since searchPacked
        // filters each text by its own code.
        text.mCode = mHashCodeUtil.GenerateHashCode(keys);
        if (!syllables) continue;
        text.mSyllables = pools.mSyllableInfos.newItem(static_cast<unsigned long>(perText));
        const std::string ending = keys.size() >= 2 ? keys.substr(keys.size() - 2) : std::string();
        int made = 0;
        for (int g = 0; g < perText && p < row.mSyllable.size(); ++g) {
            std::size_t end = row.mSyllable.find(' ', p);
            if (end == std::string::npos) end = row.mSyllable.size();
            // The character at p is a mark in front of the piece and is skipped: "1 2hl" gives
            // "hl". A mark with nothing after it gives an empty piece.
            const std::string piece = p + 1 < end ? row.mSyllable.substr(p + 1, end - p - 1) : std::string();
            p = end + 1;
            // A refused piece doesn't advance made, so the next one reuses its slot and the
            // accepted records stay contiguous.
            if (text.mSyllables[made].setNoParseSyllableText(piece, row.mKeystroke, ending, pools.mSyllableChars,
                                                             pools.mStrings, pools.mChars))
                ++made;
        }
        text.mSyllableCount = made;
    }
}

void ZtCorpusDBHelper::searchPacked(std::vector<ZtCandidateInfo>& out,
                                    ZudoveDudava::ZudoveDudavaEngine<std::string>& engine, const std::string& keys,
                                    int letter, std::uint32_t k, int limit) {
    ZtCorpusCache& group = mPackedDict.getGroup(letter, true);
    // Here the limit counts entries looked at, before filtering, so a large letter group may be
    // searched only in part.
    const std::uint64_t entries = std::min<std::uint64_t>(static_cast<std::uint64_t>(limit), group.entryCount());
    for (std::uint64_t e = 0; e < entries; ++e) {
        const ZtCorpusCache::Entry& entry = group.entry(e);
        const std::uint64_t first = ZtCorpusCache::firstOf(entry.texts), count = ZtCorpusCache::countOf(entry.texts);
        for (std::uint64_t t = first; t < first + count; ++t) {
            const ZtCorpusCache::Text& text = group.text(t);
            // A cheap test ahead of the matcher: each bit of the stem's code must be set in the
            // text's code. With k = 5, a code of 7 passes, while 6 fails because 6 & 5 is 4.
            if ((text.code & k) != k) continue;
            const char* keystroke = group.string(text.keystroke);
            const char* word = group.string(text.word);
            // The inflected forms are texts of their own here, so the full typed keys are matched
            // directly and no stem engine is needed.
            if (!matchKeys(engine, keystroke, mMatchHighlight)) continue;
            ZtCandidateInfo candidate;
            candidate.mWord = word;
            candidate.mKeystroke = keystroke;
            candidate.mFreq = static_cast<std::int32_t>(entry.freq);
            if (entry.type == kZtTypeExactOnly) {
                // Such a word must be typed in full, except one with an apostrophe, for which the
                // match above is enough. It carries no highlights.
                if (!std::strchr(word, '\'') && keys != keystroke) continue;
                candidate.mType = kZtTypeExactOnly;
            } else {
                candidate.mType = kZtTypeWord;
                candidate.mHighlight = mMatchHighlight;
            }
            out.push_back(candidate);
            // The size includes what the caller already had in out. The search stops once the
            // 501st entry is in.
            if (out.size() > kEnoughResults) return;
        }
    }
}

bool ZtCorpusDBHelper::IsShortWordInSystemDB(const std::string& word) const {
    if (!mShortWordsLoaded) return false;
    AVCharPointer key;
    key.text = word.c_str();
    return mShortWords.exist(&key, AVString::hashcode(word.c_str()));
}

bool ZtCorpusDBHelper::IsAllWordsInSystemDB(const std::vector<std::string>& words) {
    if (!mSystemDB.isOpen) return false;
    // The rows of the words are counted together, so a duplicate word, a word with an apostrophe (never looked
    // up) or a word of two such rows makes the count differ from the number of words.
    std::set<std::string> asked;
    // Skipped words still count in words.size() below, and so does a repeat: for "the", "the" with
    // one matching row, the sum is 1 against 2, and the answer is false.
    for (const std::string& word : words)
        if (word.find('\'') == std::string::npos) asked.insert(word);
    if (asked.empty()) return false;
    auto statement = mSystemDB.prepare(
        "SELECT count(*) FROM EnglishDict WHERE Word = ? AND (type = 64 OR type IS NULL OR type = 0)"_sql);
    if (!statement) return false;
    std::size_t rows = 0;
    for (const std::string& word : asked) {
        statement->reset();
        statement->bind_text(1, word);
        if (statement->step() != SQLITE_ROW) return false;
        rows += static_cast<std::size_t>(statement->column_int64(0));
    }
    return rows == words.size();
}

// A tag is one lower-case letter counting from a, so "c" needs at least three loaded patterns.
// Callers index mPatterns with the letter right after this test.
bool ZtCorpusDBHelper::hasPattern(const std::string& tag) const {
    return tag.size() == 1 && tag[0] >= 'a' && tag[0] - 'a' < mPatternCount;
}

bool ZtCorpusDBHelper::matchKeys(ZudoveDudava::ZudoveDudavaEngine<std::string>& engine, const char* keystroke,
                                 ZudoveDudava::HighlightArray& highlights) {
    const bool matched = engine.isMatchCorpus(engine.mMatcher, highlights, keystroke);
    // The matcher keeps its items from one match to the next, so they are cleared whether or not
    // the keystroke matched; otherwise they would leak into the next candidate's test.
    engine.mMatcher.clearItems();
    return matched;
}

// The ending grows from one letter to two to three, each step tried only if the one before found
// something. "walking" goes g, ng, ing and leaves walk; "carries" goes s, es, ies and leaves carr.
// Unfinished endings are cut as well: "walkin" loses in, but typedEnding stays false because its
// last letter is n.
std::string ZtCorpusDBHelper::splitTypedEnding(const std::string& lowered, bool& typedEnding) {
    std::string ending;
    typedEnding = false;
    const std::size_t n = lowered.size();
    if (n >= 2) {
        const char last = lowered[n - 1];
        if (last == 'd' || last == 'g' || last == 's') {
            ending = lowered.substr(n - 1);
            typedEnding = true;
        } else if (last == 'e' || last == 'i' || last == 'n') {
            ending = lowered.substr(n - 1);
        }
    }
    // The length tests of the three steps keep at least one letter in the stem: "ing" has three
    // letters, so it loses just ng and leaves i.
    if (n > 2 && !ending.empty()) {
        static const char* const kTwo[] = {"ie", "es", "is", "in", "ng", "ig", "ed", "id"};
        for (const char* two : kTwo)
            if (endsWith(lowered, two)) ending = two;
    }
    if (n > 3 && ending.size() == 2) {
        static const char* const kThree[] = {"ies", "ing", "ied"};
        for (const char* three : kThree)
            if (endsWith(lowered, three)) ending = three;
    }
    return lowered.substr(0, n - ending.size());
}

// Turns runn into run. A doubled vowel is left alone, so free gives an empty result, as do stems
// of fewer than three letters.
std::string ZtCorpusDBHelper::undoubledStem(const std::string& stem) {
    const std::size_t n = stem.size();
    if (n < 3 || stem[n - 1] != stem[n - 2] || std::strchr("aeiou", stem[n - 1])) return std::string();
    return stem.substr(0, n - 1);
}

bool ZtCorpusDBHelper::GetSystemCorpus(std::vector<ZtCandidateInfo>& out,
                                       ZudoveDudava::ZudoveDudavaEngine<std::string>& engine, std::string& keys) {
    if (!mSystemDB.isOpen) return false;
    bool typedEnding = false;
    const std::string stem = splitTypedEnding(lowerCopy(keys), typedEnding);
    // The first letter chooses the id range or the packed group, so it must be a to z before it is
    // used as an index.
    if (stem.empty() || stem[0] < 'a' || stem[0] > 'z') return false;

    // The code comes from the stem, not from the whole keys, so a base word isn't filtered out for
    // lacking the typed ending.
    const std::uint32_t k = mHashCodeUtil.GenerateWordHashCode(stem);
    ZudoveDudava::ZudoveDudavaEngine<std::string> stemEngine;
    ZudoveDudava::SearchTokens<std::string> stemTokens;
    stemTokens.ParseFromString(stem);
    stemEngine.SetMatchToken(stemTokens);
    // stopped and running leave stopp and runn, which their base rows stop and run do not match.
    const std::string undoubled = stem.size() < keys.size() ? undoubledStem(stem) : std::string();
    ZudoveDudava::ZudoveDudavaEngine<std::string> undoubledEngine;
    ZudoveDudava::SearchTokens<std::string> undoubledTokens;
    undoubledTokens.ParseFromString(undoubled);
    undoubledEngine.SetMatchToken(undoubledTokens);
    // Short input matches so much that a few rows will do: "is" gets 50. "tied" has four keys but
    // leaves the stem t, so it gets 3000, and "walked" gets 25000.
    const int limit = keys.size() < 3 ? 50 : stem.size() < 3 ? 3000 : 25000;

    if (mPackedReady) {
        searchPacked(out, engine, keys, stem[0] - 'a', k, limit);
        return true;
    }
    // Prepared at the first SQL search and kept for the following ones; whatever closes the
    // connection must drop it first.
    if (!mSystemQuery)
        mSystemQuery = mSystemDB.prepare(
            "SELECT Word, Keystroke, type, tag, freq FROM EnglishDict WHERE id >= ? and id <= ? "
            "and (code & ?) = ? LIMIT ?"_sql);
    // True says that the dictionary was open and the stem usable, not that something was found; a
    // statement that can't be prepared ends here too.
    if (!mSystemQuery) return true;
    SQLite3Statement& query = *mSystemQuery;
    query.reset();
    const int letter = stem[0] - 'a';
    query.bind_int(1, mKeyIndex[letter][0]);
    query.bind_int(2, mKeyIndex[letter][1]);
    // The code is an unsigned 32-bit value, which may not fit bind_int. It is bound twice, once
    // for the mask and once for the comparison.
    query.bind_double(3, static_cast<double>(k));
    query.bind_double(4, static_cast<double>(k));
    // LIMIT applies after the code filter, so on this route it counts rows that passed, unlike the
    // entry limit of searchPacked.
    query.bind_int(5, limit);
    while (query.step() == SQLITE_ROW) {
        const char* word = query.column_text(0);
        const char* keystroke = query.column_text(1);
        if (!word || !keystroke) continue;
        const std::uint32_t type = static_cast<std::uint32_t>(query.column_int(2));
        const std::string tag = textOr(query.column_text(3), "");
        const int freq = query.column_int(4);

        ZtCandidateInfo candidate;
        candidate.mWord = word;
        candidate.mKeystroke = keystroke;
        candidate.mFreq = freq;
        if (type == kZtTypeExactOnly) {
            if (keys != keystroke) continue;
            candidate.mType = kZtTypeExactOnly;
            out.push_back(candidate);
        } else {
            candidate.mType = kZtTypeWord;
            // The dictionary stores the base word alone, so typed "walked" is first matched by its
            // stem against walk, or by the undoubled stem (run for running). Bases that fit
            // neither are skipped before their forms are built. The highlights of this match are
            // discarded.
            if (type == kZtTypePattern && hasPattern(tag)) {
                ZudoveDudava::HighlightArray stemHighlights;
                if (!matchKeys(stemEngine, keystroke, stemHighlights) &&
                    (undoubled.empty() || !matchKeys(undoubledEngine, keystroke, stemHighlights)))
                    continue;
                candidate.mTag = tag;
                // The forms are matched against the full typed keys with the caller's engine, and
                // those that fit are appended. No syllable text or pools are passed, so the forms
                // carry no syllable records.
                recoverTenseWord(out, std::string(), candidate, freq, typedEnding, &engine, nullptr, true);
            }
            // The base word itself is judged by the full keys as well, so it can be dropped
            // although some of its forms were appended.
            if (!matchKeys(engine, keystroke, mMatchHighlight)) continue;
            candidate.mHighlight = mMatchHighlight;
            out.push_back(candidate);
        }
        // Tested once per row, after the row's forms were added, so the result can exceed the
        // limit by more than one entry.
        if (out.size() > kEnoughResults) break;
    }
    // Resetting ends the read, so the kept statement doesn't hold a read lock on the file between
    // searches.
    query.reset();
    return true;
}

// The three modes are chosen at the end of the loop: with an engine, matching forms go to out;
// without one, the forms go to base.mChildren when expand is false and to out unfiltered when it
// is true. A base whose tag names no loaded pattern is returned unchanged.
void ZtCorpusDBHelper::recoverTenseWord(std::vector<ZtCandidateInfo>& out, const std::string& syllableText,
                                        ZtCandidateInfo& base, int freq, bool typedEnding,
                                        ZudoveDudava::ZudoveDudavaEngine<std::string>* engine, DictAllocate* pools,
                                        bool expand) {
    if (!hasPattern(base.mTag)) return;
    const ZtTensePattern& pattern = mPatterns[base.mTag[0] - 'a'];
    const int forms = pattern.mFormCount;
    if (!expand) base.mChildren = new AVArray<ZtCorpusChild>(static_cast<unsigned long>(forms));

    // The full lists are kept because the base's own fields are cut to item 0 below, while each
    // form made for out receives the full list again.
    const std::string userKeystroke = base.mUserKeystroke;
    const std::string shorthand = base.mShorthand;
    std::vector<std::string> userItems = splitCaret(userKeystroke);
    std::vector<std::string> shortItems = splitCaret(shorthand);
    // Padded so that item i + 1 exists for each form: with "x^^y" the base gets x, the first form
    // nothing and the second y. Surplus items are kept.
    userItems.resize(std::max<std::size_t>(userItems.size(), static_cast<std::size_t>(forms) + 1));
    shortItems.resize(std::max<std::size_t>(shortItems.size(), static_cast<std::size_t>(forms) + 1));
    base.mUserKeystroke = userItems[0];
    base.mShorthand = shortItems[0];

    const bool withSyllables = pools && !syllableText.empty() && syllableText[0] >= '0' && syllableText[0] <= '9';
    const int groupsPerForm = withSyllables ? syllableText[0] - '0' : 0;
    std::size_t p = std::string::npos;
    if (withSyllables) {
        // The search starts at index 2, behind the digit and its space, and so steps over the
        // first piece, the base word's. In "1 2hl 3ab" it finds the space at 5, and the first form
        // starts at 6.
        const std::size_t space = syllableText.find(' ', 2);
        if (space != std::string::npos) p = space + 1;
    }
    const std::string baseKeys = base.mKeystroke;
    const std::string baseEnding = baseKeys.size() >= 2 ? baseKeys.substr(baseKeys.size() - 2) : std::string();

    for (int i = 0; i < forms; ++i) {
        std::string word = base.mWord;
        std::string keys = base.mKeystroke;
        if (pattern.mKinds[i] == ZtTensePattern::kDoubleLast) {
            if (!word.empty()) word += word.back();
            if (!keys.empty()) keys += keys.back();
        } else if (pattern.mKinds[i] == ZtTensePattern::kDropLast) {
            if (!word.empty()) word.pop_back();
            if (!keys.empty()) keys.pop_back();
        }
        word += pattern.mEndings[i];
        keys += pattern.mEndingKeys[i];

        // The form starts as a copy of the base, so what belongs to the base alone (children,
        // highlights, syllable records) is cleared before the form's own values are set.
        ZtCandidateInfo form(base);
        form.mChildren = nullptr;
        form.mWord = word;
        form.mKeystroke = keys;
        form.mHighlight.clear();
        form.mSyllables = nullptr;
        form.mSyllableCount = 0;
        if (withSyllables && p != std::string::npos && p < syllableText.size()) {
            // The digit in front of the form's first piece becomes its mark; the loop below then
            // skips one such character before each piece.
            form.mSyllableMark = syllableText[p] - '0';
            form.mSyllables = pools->mSyllableInfos.newItem(static_cast<unsigned long>(groupsPerForm));
            std::uint64_t made = 0;
            for (int g = 0; g < groupsPerForm && p < syllableText.size(); ++g) {
                std::size_t end = syllableText.find(' ', p);
                if (end == std::string::npos) end = syllableText.size();
                const std::string piece = p + 1 < end ? syllableText.substr(p + 1, end - p - 1) : std::string();
                if (form.mSyllables[made].setNoParseSyllableText(piece, baseKeys, baseEnding, pools->mSyllableChars,
                                                                 pools->mStrings, pools->mChars))
                    ++made;
                // Moves on even when the piece was refused, so a bad piece costs one record and
                // doesn't shift those that follow.
                p = end + 1;
            }
            form.mSyllableCount = made;
        }
        // With a completed ending, the forms rank just below the base in pattern order: a
        // frequency of 5000 gives 4999, then 4998. Without one they get 100, 99 and so on,
        // whatever the base has. A user row passes its frequency on unchanged.
        if (!(base.mType & kZtTypeUserRow)) form.mFreq = typedEnding ? freq - 1 - i : 100 - i;
        else form.mFreq = freq;
        // The pattern bit is removed because a form must not be inflected again, and the tag now
        // holds the base word instead of a pattern letter, which leads from the form back to its
        // base.
        form.mType = base.mType & ~static_cast<std::uint32_t>(kZtTypePattern);
        form.mTag = base.mWord;
        form.mUserKeystroke = userKeystroke;
        form.mShorthand = shorthand;

        if (engine) {
            if (matchKeys(*engine, form.mKeystroke.c_str(), form.mHighlight)) out.push_back(form);
        } else if (!expand) {
            base.mChildren->data[i].assign(form.mWord, form.mKeystroke, form.mSyllableCount, form.mSyllables,
                                           userItems[static_cast<std::size_t>(i) + 1],
                                           shortItems[static_cast<std::size_t>(i) + 1]);
            // Raised after the slot is filled, so the count covers just the children already
            // assigned.
            base.mChildren->count = static_cast<unsigned long>(i) + 1;
        } else {
            out.push_back(form);
        }
    }
}
