// Comparators over the sorted orders of a packed group, for AVAlgorithm's bisection and for sorting.
#pragma once

#include <cstdint>

class ZtCorpusCache;

/// The group the comparators read; set before a search (one at a time, on one thread). With none set, every
/// key compares below every entry, so nothing is found.
void ZtSetSearchGroup(const ZtCorpusCache* group);

/// key: a C string; entry: a text index. The key against the text's keystroke over the key's length.
int CmpKeystrokePrefix(const void* key, const void* entry);
/// key: a C string; entry: a syllable-text index. The key against the syllable text over the key's length.
int CmpSystemKeystrokePrefix(const void* key, const void* entry);
/// key: a C string; entry: a text index. The key against the whole keystroke.
int CmpKeystroke4bSearch(const void* key, const void* entry);
/// Two text indexes by keystroke, byte order.
int CmpKeystroke(const void* a, const void* b);
/// Two syllable-text indexes by syllable text; equal texts by their word's frequency, the higher first.
int CmpCorpusSyllable(const void* a, const void* b);
/// 0 for any pair.
int cmpint(const void* a, const void* b);
