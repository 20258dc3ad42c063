// The 24-syllable line the Chinese benchmarks type, in typing order.
#pragma once

#include <cstddef>

inline const char* const kBenchSentence[] = {"ㄨㄛˇ", "ㄇㄣ˙", "ㄐㄧㄣ", "ㄊㄧㄢ", "ㄑㄩˋ", "ㄊㄞˊ", "ㄅㄟˇ", "ㄕˋ",
                                             "ㄎㄢˋ", "ㄉㄧㄢˋ", "ㄧㄥˇ", "ㄖㄢˊ", "ㄏㄡˋ", "ㄧ", "ㄑㄧˇ", "ㄔ",
                                             "ㄨㄢˇ", "ㄈㄢˋ", "ㄨㄛˇ", "ㄐㄩㄝˊ", "ㄉㄜ˙", "ㄏㄣˇ", "ㄎㄞ", "ㄒㄧㄣ"};
